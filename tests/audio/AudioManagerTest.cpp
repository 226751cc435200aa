// Effects and music by code: loading once per clip, the cache, the music
// loop, mute that keeps playing, and codes without a row.

#include <gtest/gtest.h>

#include "AudioTestWorld.h"
#include "audio/AudioConfigs.h"
#include "support/LogCapture.h"

using Nimbra::AudioManager;
using Nimbra::AudioMusicCode;
using Nimbra::AudioSoundCode;

// Clips load over some frames. Until a clip is cached, a second request for it adds no second
// sound; afterwards each request plays in the frame it is made.
TEST(AudioManager, RequestsDuringTheFirstLoadAreDroppedThenEveryRequestSoundsAtOnce) {
    NimbraTest::AudioTestWorld world;
    AudioManager::PlaySound(AudioSoundCode::merge_1);
    AudioManager::PlaySound(AudioSoundCode::merge_1);
    EXPECT_TRUE(AudioManager::IsLoading("merge_1"));
    EXPECT_EQ(world.recorder().CountPlays("merge_1"), 0) << "nothing plays before the load";
    world.Frames(3);
    EXPECT_EQ(world.recorder().CountPlays("merge_1"), 1) << "two merges in one frame, one sound";
    EXPECT_TRUE(AudioManager::IsCached("merge_1"));
    EXPECT_FALSE(AudioManager::IsLoading("merge_1"));

    AudioManager::PlaySound(AudioSoundCode::merge_1);
    AudioManager::PlaySound(AudioSoundCode::merge_1);
    // One play from the load plus two from the cache makes three.
    EXPECT_EQ(world.recorder().CountPlays("merge_1"), 3) << "a cached clip plays in the same frame";
    const auto& last = world.recorder().records().back();
    EXPECT_TRUE(last.oneShot);
    EXPECT_EQ(last.source, "SoundSource2D");

    AudioManager::Unload(AudioSoundCode::merge_1);
    EXPECT_FALSE(AudioManager::IsCached("merge_1"));
    AudioManager::PlaySound(AudioSoundCode::merge_1);
    EXPECT_TRUE(AudioManager::IsLoading("merge_1")) << "an unloaded clip loads again";
}

TEST(AudioManager, AThrottledSoundPlaysAtMostOncePerGapAndEachCodeHasItsOwnGap) {
    NimbraTest::AudioTestWorld world;
    world.Frames(1);
    struct Step {
        int framesBefore;  // at 60 per second
        AudioSoundCode code;
        bool played;
    };
    // The gap of 0.12 s is 7.2 frames. Coin plays at frame 0, is refused at 0 and 3 (0.05 s), and
    // plays at 8 (0.133 s). That is only 5 frames after the last refusal, so a refused request
    // does not restart the gap. Buy plays in between because it has its own.
    const Step steps[] = {
        {0, AudioSoundCode::coin_1, true},  {0, AudioSoundCode::coin_1, false},
        {3, AudioSoundCode::coin_1, false}, {0, AudioSoundCode::buy_1, true},
        {5, AudioSoundCode::coin_1, true},  {1, AudioSoundCode::coin_1, false},
    };
    int i = 0;
    for (const Step& s : steps) {
        world.Frames(s.framesBefore);
        EXPECT_EQ(AudioManager::PlaySoundThrottled(s.code, 0.12), s.played) << "step " << i++;
    }
}

TEST(AudioManager, EveryRowHasItsClipAmongTheAssets) {
    NimbraTest::AudioTestWorld world;
    // Sound and music rows share one table type, so a single loop over two pointers covers both.
    for (const auto* table :
         {&Nimbra::AudioConfigs::AudioSoundConfigs(), &Nimbra::AudioConfigs::AudioMusicConfigs()})
        for (const auto& [code, row] : *table)
            EXPECT_NE(Engine::Resources::Load<Engine::AudioClip>(row.Url + row.AudioName), nullptr)
                << row.AudioName;
    // Pins the number of sound rows, so adding or dropping one means changing this number too.
    EXPECT_EQ(Nimbra::AudioConfigs::AudioSoundConfigs().size(), 13u);
}

TEST(AudioManager, MusicLoopsOnTheMusicSourceAndMuteLetsItPlayOnSilently) {
    NimbraTest::AudioTestWorld world;
    AudioManager::PlayMusic(AudioMusicCode::bgm_1);
    world.Frames(2);
    Engine::AudioSource* music = AudioManager::MusicSource2D();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop);
    ASSERT_EQ(world.recorder().CountPlays("bgm_1"), 1);
    EXPECT_TRUE(world.recorder().records().back().loop);

    music->SetMute(true);
    // 120 frames at 1/60 s make 2 s of playing; the bound of 1.9 below leaves a little room.
    world.Frames(120);
    // Read while still muted, so the position shows what happened during the mute. No frame runs
    // before it is compared again, which is why the two must be equal.
    const double before = music->time();
    music->SetMute(false);
    EXPECT_TRUE(music->isPlaying()) << "muted music kept playing";
    EXPECT_GT(before, 1.9) << "and its position moved on while muted";
    EXPECT_DOUBLE_EQ(music->time(), before) << "unmuting resumes where playback has reached";
    EXPECT_EQ(world.recorder().CountPlays("bgm_1"), 1) << "not restarted";
}

TEST(AudioManager, CodesWithoutARowLogTheirNameOrNumber) {
    NimbraTest::AudioTestWorld world;
    struct Case {
        AudioSoundCode code;
        const char* line;
    };
    // None has a name and is logged by it; 42 matches no enumerator, so its number is logged.
    for (const Case& c :
         {Case{AudioSoundCode::None, "[KQ]AudioManager: 未配置的audio; code = None"},
          Case{static_cast<AudioSoundCode>(42), "[KQ]AudioManager: 未配置的audio; code = 42"}}) {
        // A new capture for each case, so a line logged by an earlier one can't satisfy a later
        // check.
        NimbraTest::LogCapture capture;
        AudioManager::PlaySound(c.code);
        EXPECT_TRUE(capture.Has(Engine::LogLevel::Error, c.line)) << c.line;
    }
    NimbraTest::LogCapture capture;
    AudioManager::PlayMusic(AudioMusicCode::None);
    EXPECT_TRUE(capture.Has("[KQ]AudioManager: 未配置的audio; code = None"));
    // Gives a load that was wrongly started time to finish and play before the count is checked.
    world.Frames(2);
    EXPECT_EQ(world.recorder().totalPlays(), 0u);
}
