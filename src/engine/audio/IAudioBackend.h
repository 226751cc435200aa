#pragma once
// The seam between AudioSource and whatever makes sound: the headless
// recorder (HeadlessAudioBackend.h) by default, a sound device later. A
// source is named by an id the backend never reuses. Every call comes from
// AudioSource on the main thread; a backend must accept calls for sources it
// has not seen (a source is announced by its first call) and ignore calls
// after Release.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/resource/Assets.h"

namespace Engine {

struct AudioVoice {
    std::uint64_t sourceId = 0;
    std::string sourceName;  // the source's object name, for records
    float volume = 1;        // 0..1, the source's volume times the play's scale
    bool muted = false;      // a muted source keeps playing silently
};

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // Starts `clip` as the source's main voice from its beginning, replacing
    // what that voice played; looped when `loop`.
    virtual void Play(const AudioVoice& voice, const std::shared_ptr<const AudioClip>& clip,
                      bool loop) = 0;
    // Plays `clip` once over whatever the source already plays (effects overlap).
    virtual void PlayOneShot(const AudioVoice& voice,
                             const std::shared_ptr<const AudioClip>& clip) = 0;
    // Stops the source's main voice (one-shots ring out).
    virtual void Stop(std::uint64_t sourceId) = 0;
    // The source's volume or mute changed; voices keep their positions.
    virtual void SetVolume(std::uint64_t sourceId, float volume) = 0;
    virtual void SetMute(std::uint64_t sourceId, bool muted) = 0;
    // The source is gone: stop all its voices.
    virtual void Release(std::uint64_t sourceId) = 0;
};

}  // namespace Engine
