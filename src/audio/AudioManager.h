#pragma once
// Plays the game's sound effects and its music by code. A clip is loaded
// asynchronously the first time its code plays, then kept in a cache by clip
// name; effects play once on the effect source (they overlap), music loops
// on the music source. While a clip is loading, further requests for it are
// dropped (no sound), so a burst of requests in one frame sounds once.
// Both sources live on the persistent "AudioRoot" object, made from its
// template on first use. Static; main thread only. Callers: buttons (click),
// the field controller (merge), dialogs, the boot (music), SettingManager
// (mute, and the hook that mutes a root made again).

#include <memory>
#include <string>

#include "audio/AudioCodes.h"
#include "audio/AudioConfigObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Routine.h"

namespace Nimbra {

class AudioManager {
public:
    static constexpr const char* kTag = "AudioManager";

    // Start playing the code's clip (at once when cached, else once loaded).
    // A code without a row logs "未配置的audio; code = " + its name.
    static void PlaySound(AudioSoundCode code);
    static void PlayMusic(AudioMusicCode code);
    // Like PlaySound, but dropped when the same code was played through this
    // call less than `minGapSeconds` (unscaled) ago: a sound that many
    // events may ask for at once (arriving coins) stays a tick, not a roar.
    // Returns whether it was played.
    static bool PlaySoundThrottled(AudioSoundCode code, double minGapSeconds);
    // Releases the code's cached clip: a built-in clip from memory, a
    // package clip with its whole package. Nothing when it is not cached.
    static void Unload(AudioSoundCode code);
    static void Unload(AudioMusicCode code);

    // The persistent audio object; made from the template "AudioRoot" when
    // absent (null, logged, when the template cannot be built).
    static Engine::GameObject* AudioRoot();
    // Called each time the audio root is made, once its sources are known
    // (null: nothing is called). The settings set it, so a root made again
    // starts with the player's switches; audio itself knows no settings.
    static void SetOnRootMade(void (*onRootMade)());
    // The sources on its children "SoundSource2D" and "MusicSource2D"; null without them.
    static Engine::AudioSource* SoundSouce2D();
    static Engine::AudioSource* MusicSource2D();

    // The routine behind PlaySound / PlayMusic, for one row.
    static Engine::Routine PlayAudioAsync(AudioConfigObject config);

    static bool IsCached(const std::string& audioName);
    static bool IsLoading(const std::string& audioName);
    // For tests: empty cache and loading set, scene references forgotten.
    static void ResetForTests();

private:
    static void Play(const std::string& codeName, const AudioConfigObject* row);
    static void PlayClip(const AudioConfigObject& config,
                         const std::shared_ptr<const Engine::AudioClip>& clip);
    static void UnloadRow(const AudioConfigObject* row);
};

}  // namespace Nimbra
