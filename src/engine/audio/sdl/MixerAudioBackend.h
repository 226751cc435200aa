#pragma once
// Sound through SDL2_mixer behind the engine's audio seam (IAudioBackend).
// Every voice is a mixer channel: a source's main voice (looped music or a
// clip played once) and any number of overlapping one-shots. Mute sets the
// channels' volume to 0 and leaves them playing, so unmuting resumes where
// playback has reached. Clips (WAV or OGG) are decoded once from the bytes
// the resource store read and kept while the backend lives.
// InstallMixerAudio puts one behind AudioOutput, or keeps the silent
// recorder when there is no audio device (logged once). Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/IAudioBackend.h"
#include "engine/window/SdlPtr.h"

namespace Engine {

class MixerAudioBackend : public IAudioBackend {
public:
    // Opens the audio device; null with a reason when there is none.
    static std::unique_ptr<MixerAudioBackend> Create(std::string& error);
    ~MixerAudioBackend() override;

    void Play(const AudioVoice& voice, const std::shared_ptr<const AudioClip>& clip,
              bool loop) override;
    void PlayOneShot(const AudioVoice& voice,
                     const std::shared_ptr<const AudioClip>& clip) override;
    void Stop(std::uint64_t sourceId) override;
    void SetVolume(std::uint64_t sourceId, float volume) override;
    void SetMute(std::uint64_t sourceId, bool muted) override;
    void Release(std::uint64_t sourceId) override;

    // --- for tests and diagnostics ---
    // Channels of the source that are playing now (main voice and one-shots).
    int PlayingVoices(std::uint64_t sourceId) const;
    // Mixer volume (0..MIX_MAX_VOLUME) of the source's main voice; -1 when it has none.
    int MainVoiceVolume(std::uint64_t sourceId) const;
    bool MainVoicePlaying(std::uint64_t sourceId) const;

private:
    MixerAudioBackend() = default;
    struct Source {
        float volume = 1;
        bool muted = false;
        int mainChannel = -1;
    };
    // Who plays on a channel: the source, and the voice's volume relative to the source's.
    struct ChannelUse {
        std::uint64_t source = 0;
        float scale = 1;
        bool main = false;
    };
    Mix_Chunk* Chunk(const AudioClip& clip);
    int Start(const AudioVoice& voice, const AudioClip& clip, bool loop, bool main);
    int FreeChannel();
    void ApplyVolume(int channel);
    Source& SourceOf(const AudioVoice& voice);
    bool Owns(int channel, std::uint64_t source) const;

    Sdl::Subsystem _audio{SDL_INIT_AUDIO};
    bool _open = false;
    std::map<std::string, Sdl::ChunkPtr> _chunks;
    std::map<std::uint64_t, Source> _sources;
    std::vector<ChannelUse> _channels;
};

// Installs the mixer behind AudioOutput; without an audio device logs once
// and leaves the silent recording backend. True when sound is on.
bool InstallMixerAudio();

}  // namespace Engine
