// The three switches: defaults before a record, mute on write, saving, the
// next start, shelving and the host's save set.

#include <gtest/gtest.h>

#include "audio/AudioTestWorld.h"
#include "support/LogCapture.h"

using Nimbra::AudioManager;
using Nimbra::SettingManager;
using Nimbra::SettingStoData;
using Nimbra::StorageHelper;

namespace {

// Reads the current user's record from storage instead of asking SettingManager, so a check on it
// proves what was saved. Gives nullopt when there is no record; malformed text throws and fails
// the test.
std::optional<SettingStoData> Stored() {
    auto text = Nimbra::StorageManager::LoadFromLocalFile(Nimbra::UserManager::UserID(), "Setting");
    if (!text) return std::nullopt;
    return nlohmann::ordered_json::parse(*text).get<SettingStoData>();
}

// Looks at the audio source itself, so a switch that changed without reaching its source would be
// noticed.
bool SoundMuted() {
    return AudioManager::SoundSouce2D()->mute();
}
bool MusicMuted() {
    return AudioManager::MusicSource2D()->mute();
}

}  // namespace

TEST(SettingManager, BeforeInitSwitchesReadOnAndWritesAreIgnored) {
    NimbraTest::AudioTestWorld world;
    SettingManager::SetIsVibrateOn(false);
    SettingManager::SetIsMusicOn(false);
    EXPECT_TRUE(SettingManager::IsVibrateOn());
    EXPECT_TRUE(SettingManager::IsMusicOn());
    EXPECT_FALSE(Stored()) << "nothing is saved without a record";

    // The capture starts before Init so that it sees the load message. The expected text fixes the
    // key order too: music, sound, vibrate.
    NimbraTest::LogCapture capture;
    SettingManager::Init();
    EXPECT_TRUE(capture.Has(
        R"([KQ]KQ[SettingManager]: LoadData = {"IsMusicOn":true,"IsSoundOn":true,"IsVibrateOn":true})"));
    ASSERT_TRUE(Stored()) << "a new record is saved at once";
    EXPECT_TRUE(Stored()->IsMusicOn && Stored()->IsSoundOn && Stored()->IsVibrateOn);
    EXPECT_FALSE(SoundMuted());
    EXPECT_FALSE(MusicMuted());
}

TEST(SettingManager, SwitchesMuteTheirSourceSaveAndComeBackAtTheNextStart) {
    NimbraTest::AudioTestWorld world;
    SettingManager::Init();
    // Music has to be playing before it is muted, so that the later isPlaying check can tell
    // muting from stopping.
    AudioManager::PlayMusic(Nimbra::AudioMusicCode::bgm_1);
    world.Frames(2);

    SettingManager::SetIsSoundOn(false);
    EXPECT_TRUE(SoundMuted());
    EXPECT_FALSE(MusicMuted());
    EXPECT_FALSE(SettingManager::IsAllAudioMute()) << "only one of the two is off";
    AudioManager::PlaySound(Nimbra::AudioSoundCode::click_1);
    world.Frames(2);
    ASSERT_EQ(world.recorder().CountPlays("click_1"), 1)
        << "the effect source still receives the click";
    // The click is the latest play recorded, after the music started above, so back() is its
    // record.
    EXPECT_TRUE(world.recorder().records().back().muted);

    SettingManager::SetIsMusicOn(false);
    SettingManager::SetIsVibrateOn(false);
    EXPECT_TRUE(SettingManager::IsAllAudioMute());
    EXPECT_TRUE(AudioManager::MusicSource2D()->isPlaying()) << "muted music plays on";
    ASSERT_TRUE(Stored());
    // The negated "or" holds only if all three switches were stored as off.
    EXPECT_FALSE(Stored()->IsSoundOn || Stored()->IsMusicOn || Stored()->IsVibrateOn);

    world.Restart();
    SettingManager::Init();
    EXPECT_FALSE(SettingManager::IsSoundOn());
    EXPECT_FALSE(SettingManager::IsMusicOn());
    EXPECT_FALSE(SettingManager::IsVibrateOn());
    EXPECT_TRUE(SoundMuted()) << "the stored switches are applied at the next start";
    EXPECT_TRUE(MusicMuted());

    // One call turns both sources back on, although each was switched off separately.
    SettingManager::SetIsAllAudioMute(false);
    EXPECT_FALSE(SoundMuted());
    EXPECT_FALSE(MusicMuted());
}

TEST(SettingManager, ShelvingMutesBothAndUnshelvingRestoresTheRememberedSwitches) {
    NimbraTest::AudioTestWorld world;
    SettingManager::Init();
    // Sound off and music on gives the two switches different values, so restoring must bring back
    // each one and not simply unmute everything.
    SettingManager::SetIsSoundOn(false);
    SettingManager::ShelveAudioSettingsAndMute();
    EXPECT_TRUE(SettingManager::IsAllAudioMute());
    EXPECT_TRUE(MusicMuted());
    SettingManager::UnShelveAudioSettings();
    EXPECT_TRUE(SettingManager::IsMusicOn());
    EXPECT_FALSE(SettingManager::IsSoundOn());
    EXPECT_FALSE(MusicMuted());
    EXPECT_TRUE(SoundMuted());
    // The mute made by shelving must not stay in the saved record as if the player had turned
    // music off.
    EXPECT_TRUE(Stored()->IsMusicOn);
}

TEST(SettingManager, AHostSaveSetReplacesTheRecordAndTakesEffect) {
    NimbraTest::AudioTestWorld world;
    SettingManager::Init();
    // The value under "Setting" is itself JSON text inside a string, hence the escaped quotes.
    // Sound stays on in it, so the checks can tell adopting the record from muting everything.
    ASSERT_TRUE(StorageHelper::UpdateServerStorageData(
        R"({"Setting": "{\"IsMusicOn\":false,\"IsSoundOn\":true,\"IsVibrateOn\":false}"})"));
    EXPECT_FALSE(SettingManager::IsMusicOn());
    EXPECT_FALSE(SettingManager::IsVibrateOn());
    EXPECT_TRUE(MusicMuted()) << "music the host turned off is silenced at once";
    EXPECT_FALSE(SoundMuted());
    ASSERT_TRUE(Stored());
    EXPECT_FALSE(Stored()->IsMusicOn) << "and the adopted record is saved";

    // The update still succeeds. Music reading off shows the record was not reset, since a fresh
    // one has it on.
    ASSERT_TRUE(StorageHelper::UpdateServerStorageData(R"({"Gold": "{}"})"));
    EXPECT_FALSE(SettingManager::IsMusicOn()) << "a set without the key leaves the record";
}

TEST(SettingManager, AnAudioRootMadeAgainStartsWithThePlayersSwitches) {
    NimbraTest::AudioTestWorld world;
    SettingManager::Init();
    SettingManager::SetIsMusicOn(false);
    // With music off and sound on, the sources made after this must differ: defaults would leave
    // music audible, and muting everything would silence sound.
    Engine::Destroy(AudioManager::AudioRoot());
    world.Frames(1);
    EXPECT_TRUE(MusicMuted()) << "the new music source is muted as the switch says";
    EXPECT_FALSE(SoundMuted());
}
