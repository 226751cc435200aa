// The red-packet entry buttons on the shipped home screen: who shows, whose
// red point is lit and which request a click sends; the receive and lucky
// buttons against the red-packet counters; the sky red packet's flight.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/ClientDataManager.h"
#include "host/KivSdkMgr.h"
#include "ui/effects/SimpleTipsUI.h"
#include "ui/home/HomeTestWorld.h"
#include "ui/home/red/RedReceiveRPButton.h"
#include "ui/home/red/RedSkyRPRegion.h"

using namespace Nimbra;

namespace NimbraTest {
namespace {

// Ends in a slash, so a button name can be appended directly.
constexpr const char* kRow = "Top/RedRow/";

class RedButtonsTest : public HomeTest {
protected:
    void SetUp() override {
        // The base sets the save folder, the asset root and the runtime, and LoadEconomy needs
        // them in place.
        HomeTest::SetUp();
        LoadEconomy();
    }
    ClientDataManager& Red() { return ClientDataManager::Instance(); }
    // Expects a child named exactly "redpoint" under the button. If it is missing, Home fails the
    // test and this returns false.
    bool RedPointLit(const std::string& button) {
        Engine::GameObject* point = Home(kRow + button + "/redpoint");
        return point && point->activeSelf();
    }
};

// Runs one table over the whole row. Hidden buttons are clicked as well, since Click calls the
// button directly whether or not it is active, and they must send nothing.
TEST_F(RedButtonsTest, EachEntryButtonShowsItsRedPointAndSendsItsOneRequest) {
    struct Case {
        const char* name;
        bool shown;
        bool redPoint;
        int request;  // 0: the click only plays the sound
    };
    // The numbers are not unique: CashLottery and CashTask both send 10015. TrialTask is shown but
    // sends no request, and Dividend and Rank are hidden.
    const Case cases[] = {
        {"Sign", true, true, 10009},
        {"LuckyWheel", true, false, 10008},
        {"GameTask", true, false, 10007},
        {"GoldEgg", true, false, 10014},
        {"CashLottery", true, true, 10015},
        {"TimeLimitBonus", true, true, 10012},
        {"CashTask", true, false, 10015},
        {"Deposit", true, false, 10016},
        {"ReceiveDrawPoint", true, false, 10018},
        {"TrialTask", true, false, 0},
        {"Dividend", false, false, 0},
        {"Rank", false, false, 0},
    };
    OpenHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject* button = Home(std::string(kRow) + c.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->activeSelf(), c.shown);
        EXPECT_EQ(RedPointLit(c.name), c.redPoint);
        // Clears what opening the screen and earlier cases have sent. Comparing the whole list
        // afterwards then proves exactly one request, not merely that the right one is among them.
        host->types.clear();
        Click(std::string(kRow) + c.name);
        if (c.request)
            EXPECT_EQ(host->types, std::vector<int32_t>{c.request});
        else
            EXPECT_TRUE(host->types.empty());
    }
}

// Ten taps fill the bar and send nothing; the eleventh sends the claim and empties it, so one
// claim costs 11 taps.
TEST_F(RedButtonsTest, TheEleventhTapClaimsAndCountsTheClaimUntilTheDayIsUsedUp) {
    OpenHome();
    const std::string button = std::string(kRow) + "ReceiveRP";
    auto* receive = Home(button)->GetComponent<RedReceiveRPButton>();
    EXPECT_TRUE(RedPointLit("ReceiveRP"));
    for (int tap = 1; tap <= 10; ++tap) Click(button);
    EXPECT_EQ(host->Count(10011), 0);
    EXPECT_TRUE(Home(button + "/Full")->activeSelf()) << "the bar is full";
    Click(button);
    EXPECT_EQ(host->Count(10011), 1);
    EXPECT_EQ(receive->currentNum(), 0);
    EXPECT_FALSE(Home(button + "/Full")->activeSelf());
    // No answer from the host has been delivered at this point. The loop below depends on that: if
    // claims counted only when answered, the number left would never fall and the loop would not
    // end.
    EXPECT_EQ(Red().ReceiveRpNum(), 1) << "a claim counts when it is sent";

    // The day's last claims: then the red point goes out and taps only tell why.
    while (Red().LeftReceiveRpNum() > 0)
        for (int tap = 0; tap < 11; ++tap) Click(button);
    // The first claim and those of the loop together make up the limit for the day.
    EXPECT_EQ(host->Count(10011), ClientDataManager::DailyReceiveRpLimit);
    EXPECT_FALSE(RedPointLit("ReceiveRP"));
    Click(button);
    EXPECT_EQ(host->Count(10011), ClientDataManager::DailyReceiveRpLimit);
    // The tip is looked for after two frames, not directly after the tap.
    Frames(2);
    ASSERT_FALSE(SimpleTipsUI::ShownTips().empty());
    EXPECT_EQ(SimpleTipsUI::ShownTips().back().text, RedReceiveRPButton::kNoneLeftTip);
}

TEST_F(RedButtonsTest, TheLuckyButtonOpensOneMissionRedPacketPerRequest) {
    // Raised before the screen opens, so the label has to pick up the 3 when it starts.
    for (int i = 0; i < 3; ++i) Red().IncMissionRpNum();
    OpenHome();
    const std::string button = std::string(kRow) + "LuckyRP";
    auto* count = Home(button + "/Count/Text")->GetComponent<Engine::Text>();
    EXPECT_EQ(count->text(), "3");
    Click(button);
    EXPECT_EQ(host->Count(10004), 1);
    EXPECT_EQ(count->text(), "3") << "nothing is taken before the host answers";
    KivSdkMgr::Deliver("OnOpenMissionRp", R"({"type":10004,"msg":1})");
    KivSdkMgr::Deliver("OnOpenMissionRp", R"({"type":10004,"msg":1})");
    // One request was sent but two equal answers arrived. Only the first may take a packet, so 3
    // becomes 2 and not 1.
    EXPECT_EQ(Red().MissionRpNum(), 2);
    EXPECT_EQ(count->text(), "2");
}

TEST_F(RedButtonsTest, TheSkyPacketHeadsForPointsOfItsRegionAtItsSpeed) {
    OpenHome();
    Engine::GameObject* regionObject = Home("SkyRPRegion");
    ASSERT_NE(regionObject, nullptr);
    auto* region = regionObject->GetComponent<RedSkyRPRegion>();
    // Axis 0 is the width and axis 1 the height. Measured from the centre, an 800 by 400 region
    // allows x from -400 to 400 and y from -200 to 200.
    regionObject->rectTransform()->SetSizeWithCurrentAnchors(0, 800);
    regionObject->rectTransform()->SetSizeWithCurrentAnchors(1, 400);
    // The targets are random, so a single draw would prove little; 200 draws give a target outside
    // the region a good chance to show up.
    for (int i = 0; i < 200; ++i) {
        region->ChooseTarget();
        const Engine::Vector2 t = region->target();
        ASSERT_LE(std::abs(t.x), 400);
        ASSERT_LE(std::abs(t.y), 200);
        const Engine::Vector2 v = region->velocity();
        const float speed = std::sqrt(v.x * v.x + v.y * v.y);
        // A target drawn on the very spot where the packet is gives no direction, so a velocity of
        // zero is let through. Any other must have a length of 100.
        if (speed > 0) {
            ASSERT_NEAR(speed, 100, 0.01);
        }
    }
    EXPECT_TRUE(Home("SkyRPRegion/Packet")->activeSelf()) << "sky red packets are left today";
}

TEST_F(RedButtonsTest, LongFramesDoNotCarryTheSkyPacketOutOfItsRegion) {
    OpenHome();
    Engine::GameObject* regionObject = Home("SkyRPRegion");
    ASSERT_NE(regionObject, nullptr);
    // A flat region, 400 by 60, so the packet may go 200 to each side but only 30 up or down. At
    // 20 units a step, two steps straight up from the centre would already leave it.
    regionObject->rectTransform()->SetSizeWithCurrentAnchors(0, 400);
    regionObject->rectTransform()->SetSizeWithCurrentAnchors(1, 60);
    auto* packet = Home("SkyRPRegion/Packet")->rectTransform();
    packet->SetAnchoredPosition({0, 0});
    // The target chosen on opening may lie outside the region as it is sized now, so a new one is
    // drawn after the size and the position are set.
    regionObject->GetComponent<RedSkyRPRegion>()->ChooseTarget();
    // A slow page: a fifth of a second a frame, 20 units a step, far past the reach.
    for (int i = 0; i < 300; ++i) {
        Frames(1, 0.2);
        const Engine::Vector2 p = packet->anchoredPosition();
        // The extra 0.01 allows for float rounding when the packet sits right on the edge.
        ASSERT_LE(std::abs(p.x), 200.01f) << "frame " << i;
        ASSERT_LE(std::abs(p.y), 30.01f) << "frame " << i;
    }
}

TEST_F(RedButtonsTest, WithTheDaysSkyPacketsUsedTheSkyPacketStaysHidden) {
    // Used up before the screen opens, so this covers the packet staying hidden from the start,
    // not its disappearing later.
    for (int i = 0; i < ClientDataManager::DailySkyRpLimit; ++i) Red().IncSkyRpNum();
    OpenHome();
    EXPECT_FALSE(Home("SkyRPRegion/Packet")->activeSelf());
}

}  // namespace
}  // namespace NimbraTest
