/*
 * Turns two short lists of code and clip name pairs into the rows that say how a sound or a piece
 * of music is played. The same pairs feed both the rows and the text form of a code, so a clip
 * name and the name printed in an error cannot drift apart. A lookup converts the code to its
 * integer, builds the map if this is its first use, and hands back a pointer into it.
 */
#include "audio/AudioConfigs.h"

#include <array>
#include <string>
#include <utility>

namespace Nimbra {

namespace {

constexpr const char* kAudioUrl = "Audios/";

// The size is written out, so a new pair needs a larger count. A count above the number of pairs
// would leave one with a null name, from which no string can be built.
constexpr std::array<std::pair<AudioSoundCode, const char*>, 13> kSounds{{
    {AudioSoundCode::click_1, "click_1"},
    {AudioSoundCode::lottery_tick, "lottery_tick"},
    {AudioSoundCode::merge_1, "merge_1"},
    {AudioSoundCode::level_up_1, "level_up_1"},
    {AudioSoundCode::lucky_cat_1, "lucky_cat_1"},
    {AudioSoundCode::wild_cat_1, "wild_cat_1"},
    {AudioSoundCode::red_coming, "red_coming"},
    {AudioSoundCode::wheel_1, "wheel_1"},
    {AudioSoundCode::wrong_1, "wrong_1"},
    {AudioSoundCode::point_get, "point_get"},
    {AudioSoundCode::buy_1, "buy_1"},
    {AudioSoundCode::coin_1, "coin_1"},
    {AudioSoundCode::sell_1, "sell_1"},
}};

constexpr std::array<std::pair<AudioMusicCode, const char*>, 1> kMusic{{
    {AudioMusicCode::bgm_1, "bgm_1"},
}};

template <class Code, std::size_t N>
std::string NameOf(const std::array<std::pair<Code, const char*>, N>& names, Code code) {
    // None has no pair, so without this test it would print as "0".
    if (code == Code::None) return "None";
    for (const auto& [c, name] : names)
        if (c == code) return name;
    return std::to_string(static_cast<int>(code));
}

}  // namespace

std::string ToString(AudioSoundCode code) {
    return NameOf(kSounds, code);
}
std::string ToString(AudioMusicCode code) {
    return NameOf(kMusic, code);
}

const std::map<int, AudioConfigObject>& AudioConfigs::AudioSoundConfigs() {
    static const std::map<int, AudioConfigObject> s_rows = [] {
        std::map<int, AudioConfigObject> rows;
        for (const auto& [code, name] : kSounds)
            rows[static_cast<int>(code)] = AudioConfigObject{.AudioName = name,
                                                             .BundleName = "",
                                                             .Url = kAudioUrl,
                                                             .IsMusic = false,
                                                             .Volume = 1.0f};
        return rows;
    }();
    return s_rows;
}

const std::map<int, AudioConfigObject>& AudioConfigs::AudioMusicConfigs() {
    // Music needs a map of its own because the integer values overlap: click_1 and bgm_1 are both
    // 1.
    static const std::map<int, AudioConfigObject> s_rows = [] {
        std::map<int, AudioConfigObject> rows;
        for (const auto& [code, name] : kMusic)
            rows[static_cast<int>(code)] = AudioConfigObject{.AudioName = name,
                                                             .BundleName = "",
                                                             .Url = kAudioUrl,
                                                             .IsMusic = true,
                                                             .Volume = 1.0f};
        return rows;
    }();
    return s_rows;
}

const AudioConfigObject* AudioConfigs::Find(AudioSoundCode code) {
    // merge_1 looks up key 3. The returned pointer stays good because the map is not changed once
    // built.
    const auto& rows = AudioSoundConfigs();
    auto it = rows.find(static_cast<int>(code));
    return it == rows.end() ? nullptr : &it->second;
}

const AudioConfigObject* AudioConfigs::Find(AudioMusicCode code) {
    const auto& rows = AudioMusicConfigs();
    auto it = rows.find(static_cast<int>(code));
    return it == rows.end() ? nullptr : &it->second;
}

}  // namespace Nimbra
