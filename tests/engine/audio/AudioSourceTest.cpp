// The engine's audio source over the recording backend: looped and one-shot
// voices, mute that keeps playback running, and the template type.

#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/resource/Assets.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Instantiate.h"
#include "support/LogCapture.h"

using namespace Engine;

namespace {

// Builds a clip in memory with just a name and a length, which is all these tests look at; no
// sound file is loaded.
std::shared_ptr<const AudioClip> Clip(const char* name, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->lengthSeconds = seconds;
    return clip;
}

// Each test gets its own fixture and so its own Runtime, which is constructed before SetUp runs.
// recorder() dereferences without a check and relies on SetUp having selected the recording
// backend.
class AudioSourceTest : public ::testing::Test {
protected:
    // The backend is shared by the whole process. The exact play counts checked below need a
    // record that does not include another test's plays.
    void SetUp() override { AudioOutput::SetBackend(nullptr); }
    HeadlessAudioBackend& recorder() { return *AudioOutput::Recorder(); }

    Runtime rt;
};

}  // namespace

TEST_F(AudioSourceTest, MutedMusicKeepsPlayingAndEffectsOverlapOnTop) {
    AudioSource* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    music->clip = Clip("bgm", 30);
    music->loop = true;
    music->Play();
    rt.Step(10);
    // Muted 10 s into the clip. Had muting paused it, the time checked below would still be 10;
    // had unmuting restarted it, 0. Running on gives (10 + 25) - 30 = 5.
    music->SetMute(true);
    music->PlayOneShot(Clip("click", 0.2), 0.5f);
    music->PlayOneShot(Clip("click", 0.2));
    rt.Step(25);

    EXPECT_TRUE(music->isPlaying()) << "a muted source plays on silently";
    EXPECT_TRUE(recorder().IsPlaying(music->id()));
    EXPECT_TRUE(recorder().IsMuted(music->id()));
    EXPECT_NEAR(music->time(), 5.0, 1e-6) << "35 s into a 30 s loop";
    music->SetMute(false);
    EXPECT_NEAR(music->time(), 5.0, 1e-6) << "unmuting does not restart it";
    EXPECT_FALSE(recorder().IsMuted(music->id()));

    const auto& plays = recorder().records();
    // Stops the test here if a play is missing, because the lines below index into the list.
    ASSERT_EQ(plays.size(), 3u) << "one play of the music, two overlapping one-shots";
    EXPECT_EQ(plays[0].clip, "bgm");
    EXPECT_TRUE(plays[0].loop);
    // A record keeps the state at the moment of the play: the music began before the mute, the
    // clicks after it.
    EXPECT_FALSE(plays[0].muted);
    EXPECT_EQ(plays[1].clip, "click");
    EXPECT_TRUE(plays[1].oneShot);
    EXPECT_TRUE(plays[1].muted) << "a muted source still receives its effects";
    EXPECT_FLOAT_EQ(plays[1].volume, 0.5f);
    EXPECT_EQ(plays[1].source, "Music");
}

TEST_F(AudioSourceTest, AOnceClipEndsAndAnInactiveSourceRefusesToPlay) {
    GameObject* object = GameObject::Create("Sound");
    AudioSource* source = object->AddComponent<AudioSource>();
    source->clip = Clip("chime", 1.0);
    source->Play();
    rt.Step(0.5);
    EXPECT_TRUE(source->isPlaying());
    // 0.5 + 0.6 = 1.1 s, just past the clip's length of 1 s.
    rt.Step(0.6);
    EXPECT_FALSE(source->isPlaying()) << "a clip played once ends after its length";

    // Looping rules out the clip simply running out, so the stop below can only come from the
    // deactivation.
    source->loop = true;
    source->Play();
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying()) << "deactivation stops the main voice";
    EXPECT_FALSE(recorder().IsPlaying(source->id()));

    NimbraTest::LogCapture capture;
    source->Play();
    source->PlayOneShot(source->clip);
    // The two plays are the chime played once and then looped; the two calls made while inactive
    // add none.
    EXPECT_EQ(recorder().totalPlays(), 2u) << "nothing plays on an inactive source";
    EXPECT_TRUE(capture.HasPart("Play on an inactive source"));
    // Active again, so that the missing clip is the only reason left to refuse.
    object->SetActive(true);
    source->clip = nullptr;
    source->Play();
    EXPECT_TRUE(capture.HasPart("Play without a clip"));
}

// The template is parsed from text in the test, so it needs no asset file. Its volume of 1.5 lies
// outside the range on purpose, to show that template fields are clamped.
TEST_F(AudioSourceTest, TemplatesSetVolumeMuteAndLoop) {
    Template tpl("Audio", nlohmann::json::parse(R"({
        "name": "AudioRoot",
        "children": [ { "name": "MusicSource2D", "components": [
            { "type": "AudioSource", "volume": 1.5, "mute": true, "loop": true } ] } ] })"));
    GameObject* root = Instantiate(tpl);
    ASSERT_NE(root, nullptr);
    auto* source = root->FindChild("MusicSource2D")->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f) << "volume is clamped to 0..1";
    EXPECT_TRUE(source->mute());
    EXPECT_TRUE(source->loop);

    NimbraTest::LogCapture capture;
    // The failing clip is the component's only other field, and it is enough to make the whole
    // instantiation return null.
    Template bad("Bad",
                 nlohmann::json::parse(
                     R"({ "components": [ { "type": "AudioSource", "clip": "Audios/none" } ] })"));
    EXPECT_EQ(Instantiate(bad), nullptr) << "a clip that does not exist fails the template";
}
