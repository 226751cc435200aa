#pragma once
// One row of the audio tables: which clip a sound or music code plays, where
// the clip is found and how it is played. Rows are built once by
// AudioConfigs.h and read by AudioManager.

#include <string>

namespace Nimbra {

struct AudioConfigObject {
    std::string AudioName;   // clip name, also the key of the clip cache
    std::string BundleName;  // asset package holding the clip; empty: a built-in resource
    std::string Url;         // resource folder of the clip, or the folder of the package
    bool IsMusic = false;    // looped on the music source instead of once on the effect source
    float Volume = 1.0f;     // 0..1
};

}  // namespace Nimbra
