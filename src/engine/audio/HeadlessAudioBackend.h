#pragma once
// The backend of headless runs and tests: no device, every play is recorded
// instead (which source, which clip, at what volume, looped or one-shot,
// muted or not, at which real time). The records feed tests and the state
// dump's "audio" section. Keeps the latest kMaxRecords plays, so a long run
// stays bounded. Main thread only.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/audio/IAudioBackend.h"

namespace Engine {

struct AudioPlayRecord {
    std::string source;
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool oneShot = false;
    bool muted = false;
    double realtime = 0;  // Time::realtimeSinceStartup when it started
};

class HeadlessAudioBackend : public IAudioBackend {
public:
    static constexpr std::size_t kMaxRecords = 1024;

    void Play(const AudioVoice& voice, const std::shared_ptr<const AudioClip>& clip,
              bool loop) override;
    void PlayOneShot(const AudioVoice& voice,
                     const std::shared_ptr<const AudioClip>& clip) override;
    void Stop(std::uint64_t sourceId) override;
    void SetVolume(std::uint64_t sourceId, float volume) override;
    void SetMute(std::uint64_t sourceId, bool muted) override;
    void Release(std::uint64_t sourceId) override;

    // Plays in the order they started (the latest kMaxRecords).
    const std::deque<AudioPlayRecord>& records() const { return _records; }
    // Every play since the start or the last Clear, also the dropped ones.
    std::size_t totalPlays() const { return _total; }
    // Plays of `clip` among the kept records.
    int CountPlays(const std::string& clip) const;
    // Whether the source's main voice plays now, and whether it is muted.
    bool IsPlaying(std::uint64_t sourceId) const;
    bool IsMuted(std::uint64_t sourceId) const;
    void Clear();

    // {"plays": [...], "total": n}
    nlohmann::json ToJson() const;

private:
    struct Voice {
        bool playing = false;
        bool muted = false;
    };
    void Record(const AudioVoice& voice, const AudioClip& clip, bool loop, bool oneShot);

    std::deque<AudioPlayRecord> _records;
    std::size_t _total = 0;
    std::unordered_map<std::uint64_t, Voice> _voices;
};

}  // namespace Engine
