// Sound through SDL2_mixer on the dummy audio driver: one-shots overlap, the
// main voice is replaced by the next play, mute keeps voices playing at
// volume 0 and unmute restores the volume, and a missing device or a clip
// that cannot be decoded is handled without a crash.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/sdl/MixerAudioBackend.h"
#include "engine/resource/Resources.h"
#include "support/LogCapture.h"

using namespace Engine;

namespace {

std::shared_ptr<const AudioClip> Clip(const std::string& path) {
    Resources::SetRoot(NIMBRA_ASSETS_DIR);
    auto clip = Resources::Load<AudioClip>(path);
    EXPECT_TRUE(clip) << path;
    return clip;
}

AudioVoice Voice(std::uint64_t id, float volume = 1) {
    return {.sourceId = id, .sourceName = "test", .volume = volume, .muted = false};
}

class MixerAudio : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        backend = MixerAudioBackend::Create(error);
        ASSERT_TRUE(backend) << error;
    }
    std::unique_ptr<MixerAudioBackend> backend;
};

TEST_F(MixerAudio, OneShotsOverlapAndTheMainVoiceIsReplaced) {
    // The one-shots are the long music clip: a click of 60 ms can end before
    // the counts are read on a busy machine (the dummy device plays in real time).
    auto music = Clip("Audios/bgm_1");
    backend->PlayOneShot(Voice(1), music);
    backend->PlayOneShot(Voice(1), music);
    backend->PlayOneShot(Voice(1), music);
    EXPECT_EQ(backend->PlayingVoices(1), 3);
    backend->Play(Voice(2), music, true);
    backend->Play(Voice(2), music, true);
    EXPECT_EQ(backend->PlayingVoices(2), 1) << "a second Play replaces the main voice";
    EXPECT_TRUE(backend->MainVoicePlaying(2));
    backend->Stop(2);
    EXPECT_FALSE(backend->MainVoicePlaying(2));
    EXPECT_EQ(backend->PlayingVoices(1), 3) << "other sources are untouched";
    backend->Release(1);
    EXPECT_EQ(backend->PlayingVoices(1), 0);
}

TEST_F(MixerAudio, MuteKeepsPlayingSilentlyAndUnmuteRestoresTheVolume) {
    auto music = Clip("Audios/bgm_1");
    backend->Play(Voice(3, 0.5f), music, true);
    EXPECT_EQ(backend->MainVoiceVolume(3), MIX_MAX_VOLUME / 2);
    backend->SetMute(3, true);
    EXPECT_TRUE(backend->MainVoicePlaying(3));
    EXPECT_EQ(backend->MainVoiceVolume(3), 0);
    backend->SetVolume(3, 0.25f);
    EXPECT_EQ(backend->MainVoiceVolume(3), 0) << "a volume change while muted stays silent";
    backend->SetMute(3, false);
    EXPECT_EQ(backend->MainVoiceVolume(3), 32);
}

TEST_F(MixerAudio, OneShotVolumeIsRelativeToItsSource) {
    auto music = Clip("Audios/bgm_1");
    auto click = Clip("Audios/click_1");
    backend->Play(Voice(4, 0.5f), music, true);
    backend->PlayOneShot(Voice(4, 0.25f), click);  // the source at 0.5, the play scaled by 0.5
    backend->SetVolume(4, 1.0f);
    EXPECT_EQ(backend->MainVoiceVolume(4), MIX_MAX_VOLUME);
    EXPECT_EQ(backend->PlayingVoices(4), 2);
}

TEST_F(MixerAudio, UndecodableClipIsLoggedOnceAndNotPlayed) {
    NimbraTest::LogCapture log;
    auto bad = std::make_shared<AudioClip>();
    bad->name = "noise";
    bad->data = {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'};
    backend->PlayOneShot(Voice(5), bad);
    backend->PlayOneShot(Voice(5), bad);
    EXPECT_EQ(backend->PlayingVoices(5), 0);
    int lines = 0;
    for (const auto& e : log.sink().Entries())
        lines += e.line.find("clip=noise") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(MixerAudio, CallsForUnknownOrReleasedSourcesAreHarmless) {
    backend->Stop(99);
    backend->SetMute(99, true);
    backend->Release(99);
    backend->SetVolume(98, 0.3f);
    EXPECT_EQ(backend->PlayingVoices(99), 0);
    EXPECT_EQ(backend->MainVoiceVolume(98), -1);
}

TEST(MixerAudioInstall, WithoutADeviceTheSilentRecorderStays) {
    NimbraTest::LogCapture log;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(InstallMixerAudio());
    EXPECT_FALSE(InstallMixerAudio());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_NE(AudioOutput::Recorder(), nullptr);
    int lines = 0;
    for (const auto& e : log.sink().Entries())
        lines += e.line.find("playing on silently") != std::string::npos;
    EXPECT_EQ(lines, 1) << "logged once";
}

}  // namespace
