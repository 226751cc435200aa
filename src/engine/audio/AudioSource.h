#pragma once
// A 2D (non-positional) sound player on a scene object. Its main voice plays
// `clip` (looped or once) and is replaced by the next Play; PlayOneShot mixes
// short effects over it. Volume scales every voice of the source; mute
// silences them without stopping them, so unmuted music goes on from where
// its playback has reached. Deactivating the object stops the main voice.
// Sound goes to AudioOutput's backend. Template type "AudioSource", fields
// "clip" (resource path), "volume", "mute", "loop", "playOnAwake".

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/audio/IAudioBackend.h"
#include "engine/object/Component.h"
#include "engine/resource/Assets.h"

namespace Engine {

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    AudioSource();

    float volume() const { return _volume; }
    // Clamped to 0..1; playing voices follow at once.
    void SetVolume(float volume);
    bool mute() const { return _mute; }
    void SetMute(bool mute);

    // Starts `clip` from its beginning on the main voice. Refused (logged)
    // without a clip or while the source is not active and enabled.
    void Play();
    void Stop();
    // Plays `oneShot` once at volume() * volumeScale over what already
    // plays; refused (logged) without a clip or while inactive.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1);

    // True while the main voice plays: looped until stopped; once until the
    // clip's length has passed (a clip of unknown length until stopped).
    bool isPlaying() const;
    // Seconds into the main voice's clip (wrapped for a loop of known length).
    double time() const;

    // Id the backend knows this source by.
    std::uint64_t id() const { return _id; }
    // Loads the clip at a resource path ("Audios/bgm_1"); false when none.
    bool SetClip(std::string_view path);

    static void Register();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool ReceivesFrameHooks() const override { return false; }

private:
    AudioVoice Voice(float volumeScale) const;

    std::uint64_t _id;
    float _volume = 1;
    bool _mute = false;
    bool _playing = false;
    bool _playingLoop = false;
    double _startedAt = 0;
    double _length = 0;
};

}  // namespace Engine
