// The settings switches and their knobs, written through and kept across a
// restart; the agreement over the settings; the fake advertisement's pause,
// real-time countdown, skip and resume; help rows; the user panel.

#include <gtest/gtest.h>

#include "engine/time/TimeScale.h"

#include <fmt/format.h>

#include "engine/figure/Animator.h"
#include "engine/object/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tables/HelpTableDataItem.h"
#include "ui/GamePanelWorld.h"
#include "ui/info/AgreementUI.h"
#include "ui/info/FakeVideoAdUI.h"
#include "ui/info/SettingUI.h"
#include "ui/info/SimpleHelpUI.h"
#include "ui/info/TemplateTricks.h"

using Nimbra::SettingManager;
using Nimbra::UIManager;
using Nimbra::UINameCode;
using NimbraTest::GamePanelWorld;

namespace {

// The number in each path is the layer of the canvas. The agreement and the advertisement are on
// 7, above the settings on 5.
constexpr const char* kSetting = "UIRoot/UI Canvas/5/SettingUI";
constexpr const char* kAgreement = "UIRoot/UI Canvas/7/AgreementUI";
constexpr const char* kAd = "UIRoot/UI Canvas/7/FakeVideoAdUI";

std::string TextAt(const std::string& path) {
    Engine::GameObject* o = Engine::GameObject::FindAny(path);
    auto* text = o ? o->GetComponent<Engine::Text>() : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
}

// The knob rests at -37 or 37, so 999 for a missing knob can match neither and fails the
// comparison.
float KnobX(const char* row) {
    auto* knob = Engine::GameObject::FindAny(fmt::format("{}/Panel/{}/Switch/Knob", kSetting, row));
    return knob ? knob->rectTransform()->anchoredPosition().x : 999;
}

// The switch's state text and where it sits, "开@37" or "关@-37".
std::string StateOf(const char* row) {
    const std::string path = fmt::format("{}/Panel/{}/Switch/State", kSetting, row);
    auto* o = Engine::GameObject::FindAny(path);
    if (!o) return "<no state>";
    // A whole float is printed without decimals, so -37 comes out as "-37" and the tests can
    // compare plain strings.
    return fmt::format("{}@{}", TextAt(path), o->rectTransform()->anchoredPosition().x);
}

// A missing resource gives an empty string. A test that compares against it should also check that
// the text is not empty, or two missing texts would pass as equal.
std::string Resource(const std::string& path) {
    auto text = Engine::Resources::Load<Engine::TextAsset>(path);
    return text ? text->text : "";
}

// Null while no advertisement is open, which the tests also use to wait for the panel and to see
// it closed.
Nimbra::FakeVideoAdUI* Ad() {
    return dynamic_cast<Nimbra::FakeVideoAdUI*>(UIManager::GetUI(UINameCode::FakeVideoAdUI));
}

struct Switch {
    const char* row;
    int button;
    // A function and not a stored value, so each check reads the setting as it is at that moment.
    bool (*stored)();
};
const Switch kSwitches[] = {{"MusicRow", 1, &SettingManager::IsMusicOn},
                            {"SoundRow", 2, &SettingManager::IsSoundOn},
                            {"VibrationRow", 3, &SettingManager::IsVibrateOn}};

}  // namespace

// On puts the knob at -37 and the state text at 37; off swaps the two sides. Each switch is
// flipped twice, so it ends where it began.
TEST(SettingUI, EachSwitchFlipsItsSettingAndKnobAndTwoFlipsReturnBoth) {
    GamePanelWorld world;
    world.Open(UINameCode::SettingUI);
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.row);
        EXPECT_FLOAT_EQ(KnobX(s.row), -37) << "on: the knob sits left";
        EXPECT_EQ(StateOf(s.row), "开@37") << "on reads on, beside the knob";
        ASSERT_TRUE(world.Click(fmt::format("{}/Panel/{}", kSetting, s.row)));
        EXPECT_FALSE(s.stored());
        EXPECT_FLOAT_EQ(KnobX(s.row), 37);
        EXPECT_EQ(StateOf(s.row), "关@-37");
        // The others must still be on. Earlier switches are, because their second click turned
        // them back on before this pass of the loop.
        for (const Switch& other : kSwitches) {
            if (&other != &s) {
                EXPECT_TRUE(other.stored()) << other.row << " is left alone";
            }
        }
        ASSERT_TRUE(world.Click(fmt::format("{}/Panel/{}", kSetting, s.row)));
        EXPECT_TRUE(s.stored());
        EXPECT_FLOAT_EQ(KnobX(s.row), -37);
    }
}

// Every dialog's plate carries the scale-in; the settings panel stands for them.
TEST(SettingUI, ThePanelScalesInEachTimeItShowsAlsoWithTheGamePaused) {
    GamePanelWorld world;
    // A missing plate gives -1, which fails the lower bound of 0.8 in the first check.
    auto plateScale = [] {
        auto* plate = Engine::GameObject::FindAny(fmt::format("{}/Panel", kSetting));
        return plate ? plate->transform().localScale().x : -1.0f;
    };
    // Set before the panel opens, so the whole animation runs with game time stopped. An animation
    // on game time would stay at its starting scale and fail the check after 20 frames.
    Engine::TimeScale::SetPaused("test", true);  // real time drives it
    world.Open(UINameCode::SettingUI);
    // The two bounds together show an animation in progress: the plate is already on its way and
    // has not yet reached full size.
    EXPECT_GT(plateScale(), 0.8f);
    EXPECT_LT(plateScale(), 1.0f) << "still growing 3 frames after the open";
    world.Frames(20);
    EXPECT_FLOAT_EQ(plateScale(), 1.0f);
    UIManager::CloseUI(UINameCode::SettingUI);
    world.Open(UINameCode::SettingUI);
    EXPECT_LT(plateScale(), 1.0f) << "a reopen scales in again";
    world.Frames(20);
    EXPECT_FLOAT_EQ(plateScale(), 1.0f);
    // The pause is set through a static call and not on the world, so the test releases it under
    // the same key.
    Engine::TimeScale::SetPaused("test", false);
}

// Turns off music and vibration but leaves sound on. A restart that reset everything, or that
// loaded one value for all three, would then be noticed.
TEST(SettingUI, SwitchesTurnedOffAreShownOffAfterARestart) {
    GamePanelWorld world;
    world.Open(UINameCode::SettingUI);
    ASSERT_TRUE(world.Click(fmt::format("{}/Panel/MusicRow", kSetting)));
    ASSERT_TRUE(world.Click(fmt::format("{}/Panel/VibrationRow", kSetting)));

    world.Restart();
    // Checked before the panel is opened, so these values come from what was saved and not from
    // the panel.
    EXPECT_FALSE(SettingManager::IsMusicOn());
    EXPECT_TRUE(SettingManager::IsSoundOn());
    EXPECT_FALSE(SettingManager::IsVibrateOn());
    world.Open(UINameCode::SettingUI);
    // Fetched only after the restart, because a pointer taken earlier would belong to the panel of
    // the previous run.
    auto* panel = dynamic_cast<Nimbra::SettingUI*>(UIManager::GetUI(UINameCode::SettingUI));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsMusicOn());
    EXPECT_FLOAT_EQ(KnobX("MusicRow"), 37);
    EXPECT_FLOAT_EQ(KnobX("SoundRow"), -37);
    EXPECT_FLOAT_EQ(KnobX("VibrationRow"), 37);
}

TEST(SettingUI, LinksOpenTheAgreementAboveTheSettingsWithTheMatchingText) {
    struct Case {
        const char* button;
        const char* title;
        const char* resource;
    };
    for (const Case& c : {Case{"UserAgreementButton", "用户协议", "txt_user"},
                          Case{"PrivacyButton", "隐私政策", "txt_privacy"}}) {
        SCOPED_TRACE(c.button);
        // A new world for each link, so the second case does not start with panels left over from
        // the first.
        GamePanelWorld world;
        world.Open(UINameCode::SettingUI);
        ASSERT_TRUE(world.Click(fmt::format("{}/Panel/{}", kSetting, c.button)));
        world.Frames(3);
        // The codes are compared in order, with the settings first and the agreement opened on top
        // of them last.
        EXPECT_EQ(UIManager::OpenCodes(),
                  (std::vector{UINameCode::SettingUI, UINameCode::AgreementUI}));
        EXPECT_NE(Engine::GameObject::Find(kSetting), nullptr) << "the settings stay open below";
        EXPECT_EQ(TextAt(fmt::format("{}/Panel/Title", kAgreement)), c.title);
        const std::string content = TextAt(fmt::format("{}/Panel/Content", kAgreement));
        // Resource returns an empty string for a missing file, so without this check an empty
        // panel and a missing file would compare as equal.
        EXPECT_FALSE(content.empty());
        EXPECT_EQ(content, Resource(c.resource));

        ASSERT_TRUE(world.Click(fmt::format("{}/Panel/OkButton", kAgreement)));
        world.Frames(2);
        EXPECT_EQ(UIManager::OpenCodes(), (std::vector{UINameCode::SettingUI}));
    }
}

// Opens the panel directly with a type that neither link uses. The panel must still open, and show
// empty texts instead of those of one of the known types.
TEST(AgreementUI, AnUnknownTypeShowsAnEmptyTitleAndText) {
    GamePanelWorld world;
    auto param = Nimbra::UIExtraParam::GetInstance();
    param->PutExtra(Nimbra::AgreementUI::kTypeKey, 3);
    // The parameter object is handed over to OpenUI, so it is filled in before this line and not
    // touched after it.
    UIManager::OpenUI(UINameCode::AgreementUI, std::move(param));
    world.Frames(3);
    EXPECT_EQ(TextAt(fmt::format("{}/Panel/Title", kAgreement)), "");
    EXPECT_EQ(TextAt(fmt::format("{}/Panel/Content", kAgreement)), "");
}

TEST(FakeVideoAdUI, PausesTheGameWhileItsCountdownRunsInRealTimeThenOffersTheSkip) {
    GamePanelWorld world;
    world.Frames(1);
    Nimbra::FakeVideoAdUI::Open(7);
    // Steps one frame at a time and stops as soon as the panel exists, at most 5 frames, so that
    // hardly any of the countdown is gone when "30s" is checked.
    for (int i = 0; i < 5 && !Ad(); ++i) world.Frames(1);
    ASSERT_NE(Ad(), nullptr);
    EXPECT_EQ(Ad()->VideoType(), 7);
    EXPECT_EQ(TextAt(fmt::format("{}/TimeBadge/TimeText", kAd)), "30s");
    EXPECT_FALSE(Engine::GameObject::Find(fmt::format("{}/SkipButton", kAd)));
    // Taken once the panel is up, as the mark that game time must not pass until the advertisement
    // closes.
    const double gameTime = Engine::Time::time;

    // Ten steps of a whole second bring the countdown from 30 to 20. Game time is stopped, so only
    // a countdown on real time can get there.
    world.Frames(10, 1.0);
    EXPECT_EQ(Engine::Time::timeScale, 0);
    EXPECT_EQ(Engine::Time::time, gameTime) << "game time stands still";
    EXPECT_EQ(Ad()->LeftSeconds(), 20);
    EXPECT_EQ(TextAt(fmt::format("{}/TimeBadge/TimeText", kAd)), "20s");

    // Twenty seconds more, 30 in all, land exactly on zero. The skip button needs the time to have
    // run past zero, which the 0.1 s step below does.
    world.Frames(20, 1.0);
    EXPECT_EQ(TextAt(fmt::format("{}/TimeBadge/TimeText", kAd)), "0s");
    EXPECT_FALSE(Engine::GameObject::Find(fmt::format("{}/SkipButton", kAd)))
        << "no skip at 0 s, only once the time has run out";
    world.Frames(1, 0.1);
    EXPECT_TRUE(Engine::GameObject::Find(fmt::format("{}/SkipButton", kAd)));
    EXPECT_FALSE(Engine::GameObject::Find(fmt::format("{}/TimeBadge/TimeText", kAd)));

    ASSERT_TRUE(world.Click(fmt::format("{}/SkipButton", kAd)));
    world.Frames(2);
    EXPECT_EQ(Ad(), nullptr);
    EXPECT_EQ(Engine::Time::timeScale, 1);
    // The two frames after the click are enough to show that game time runs again and is not
    // merely set to a scale of 1.
    EXPECT_GT(Engine::Time::time, gameTime);
}

// What counts after closing is the speed asked for at that moment, not the one from before the
// advertisement. In the third case the speed is 2 before and 1 while it is open, so the game must
// go on at 1.
TEST(FakeVideoAdUI, ClosingEarlyResumesAtTheSpeedTheBoosterAsksForThen) {
    struct Case {
        const char* name;
        float speedBefore;
        float speedWhileOpen;  // the booster may end (or start) under the ad
        bool openTwice;
    };
    for (const Case& c : {Case{"normal speed", 1, 1, false}, Case{"booster", 2, 2, false},
                          Case{"booster ends under the ad", 2, 1, false},
                          Case{"opened twice in a row", 2, 2, true}}) {
        SCOPED_TRACE(c.name);
        GamePanelWorld world;
        Engine::TimeScale::SetSpeed(c.speedBefore);
        world.Frames(1);
        Nimbra::FakeVideoAdUI::Open(1);
        // A second open while the first is still showing must not add a pause of its own that
        // outlasts it: a single click on the close button has to bring the game back.
        if (c.openTwice) {
            world.Frames(1);
            Nimbra::FakeVideoAdUI::Open(1);
        }
        world.Frames(3);
        EXPECT_EQ(Engine::Time::timeScale, 0);
        // Changed while the game is paused. The new speed must be remembered but must not show
        // until the pause ends.
        Engine::TimeScale::SetSpeed(c.speedWhileOpen);
        world.Frames(5, 1.0);
        EXPECT_EQ(Engine::Time::timeScale, 0) << "the pause wins over the booster";
        // Only a few of the 30 seconds have passed, so this closes the panel long before a skip is
        // offered.
        ASSERT_TRUE(world.Click(fmt::format("{}/CloseButton", kAd)));
        world.Frames(2);
        EXPECT_EQ(Ad(), nullptr);
        EXPECT_EQ(Engine::Time::timeScale, c.speedWhileOpen);
    }
}

// The number is drawn anew on each open, so the check is repeated six times. If words and picture
// were drawn separately they would sooner or later differ, while a single open could match by
// luck.
TEST(FakeVideoAdUI, WordsAndPictureComeFromTheSameDraw) {
    GamePanelWorld world;
    for (int open = 0; open < 6; ++open) {
        Nimbra::FakeVideoAdUI::Open(1);
        world.Frames(3);
        ASSERT_NE(Ad(), nullptr);
        const int n = Ad()->AdNumber();
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 20);
        // Both the text and the sprite are loaded under the same path, art/ followed by the number
        // the panel reports, so each is checked against that one number.
        EXPECT_EQ(TextAt(fmt::format("{}/Content", kAd)), Resource(fmt::format("art/{}", n)));
        auto* picture =
            Engine::GameObject::Find(fmt::format("{}/Picture", kAd))->GetComponent<Engine::Image>();
        EXPECT_EQ(picture->sprite,
                  Engine::Resources::Load<Engine::Sprite>(fmt::format("art/{}", n)));
        ASSERT_TRUE(world.Click(fmt::format("{}/CloseButton", kAd)));
        world.Frames(2);
    }
}

TEST(SimpleHelpUI, ShowsTheHelpRowOrKeepsTheTemplateTextsWithoutOne) {
    GamePanelWorld world;
    Nimbra::SimpleHelpUI::OpenHelpPanel(Nimbra::SimpleHelpUI::HelpIdEnum::Rank);
    world.Frames(3);
    // Row 2 is the one that the Rank help shows. The texts are read from the table and not written
    // out here, so editing the help does not break the test.
    auto row = Nimbra::TableManager::GetTableItem<Nimbra::HelpTableDataItem>(2);
    ASSERT_TRUE(row);
    const std::string panel = "UIRoot/UI Canvas/5/SimpleHelpUI/Panel";
    EXPECT_EQ(TextAt(panel + "/Title"), row->Title);
    EXPECT_EQ(TextAt(panel + "/Content"), row->Content);
    ASSERT_TRUE(world.Click(panel + "/OkButton"));
    world.Frames(2);
    EXPECT_TRUE(UIManager::OpenCodes().empty());

    auto param = Nimbra::UIExtraParam::GetInstance();
    // No help row has the id 99, so the title must stay as the template has it.
    param->PutExtra(Nimbra::SimpleHelpUI::kHelpIdKey, 99);
    UIManager::OpenUI(UINameCode::SimpleHelpUI, std::move(param));
    world.Frames(3);
    EXPECT_EQ(TextAt(panel + "/Title"), "说明");
}

TEST(UserCenterUI, ShowsTheUserAndClosesWithButtonZero) {
    GamePanelWorld world;
    // Set before the panel opens, so the id is there when the panel fills in its texts.
    ASSERT_TRUE(Nimbra::UserManager::SetUserID("player42"));
    world.Open(UINameCode::UserCenterUI);
    const std::string panel = "UIRoot/UI Canvas/5/UserCenterUI/Panel";
    EXPECT_EQ(TextAt(panel + "/IdValue"), "player42");
    EXPECT_EQ(TextAt(panel + "/NameValue"), Nimbra::UserManager::UserName());
    ASSERT_TRUE(world.Click(panel + "/CloseButton"));
    world.Frames(2);
    EXPECT_TRUE(UIManager::OpenCodes().empty());
}

// The object is put together detached and then attached, because attaching is what wakes its
// components.
TEST(TrickButtonBreath, EnablesTheAnimatorOfItsObjectWhenItWakes) {
    GamePanelWorld world;
    auto detached = Engine::GameObject::CreateDetached({.name = "Button", .rect = true});
    auto* animator = detached->AddComponent<Engine::Animator>();
    // Switched off first, so that finding it on after the attach proves the trick component did
    // it.
    animator->SetEnabled(false);
    auto* trick = detached->AddComponent<Nimbra::TrickButtonBreath>();
    // Ownership moves to the scene here. The two raw pointers stay usable because the object
    // itself lives on.
    Engine::GameObject::Attach(std::move(detached), nullptr);
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(trick->IsTrickOn());
}
