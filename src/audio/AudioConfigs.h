#pragma once
// The two audio tables: AudioSoundConfigs (effects, played once) and
// AudioMusicConfigs (music, looped), keyed by the integer value of their
// code. Built once on first use and read-only afterwards; AudioManager looks
// its rows up here.

#include <map>

#include "audio/AudioCodes.h"
#include "audio/AudioConfigObject.h"

namespace Nimbra {

struct AudioConfigs {
    static const std::map<int, AudioConfigObject>& AudioSoundConfigs();
    static const std::map<int, AudioConfigObject>& AudioMusicConfigs();
    // The row of a code; null when it has none (None has none).
    static const AudioConfigObject* Find(AudioSoundCode code);
    static const AudioConfigObject* Find(AudioMusicCode code);
};

}  // namespace Nimbra
