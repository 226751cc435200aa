#pragma once
// The codes callers name sounds and music by. Member names are the clip
// names; the error of an unknown code prints them.

#include <string>

namespace Nimbra {

enum class AudioSoundCode {
    None = 0,
    click_1 = 1,
    lottery_tick = 2,
    merge_1 = 3,
    level_up_1 = 4,
    lucky_cat_1 = 5,
    wild_cat_1 = 6,
    red_coming = 7,
    wheel_1 = 8,
    wrong_1 = 9,
    point_get = 10,
    buy_1 = 11,   // a cat bought
    coin_1 = 12,  // a produced fish arrives at the cattery
    sell_1 = 13,  // a cat sold
};

enum class AudioMusicCode {
    None = 0,
    bgm_1 = 1,
};

// The member's name, or the number for a value without one ("42").
std::string ToString(AudioSoundCode code);
std::string ToString(AudioMusicCode code);

}  // namespace Nimbra
