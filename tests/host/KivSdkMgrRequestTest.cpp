// What the bridge sends: each request's type and exact text, and the rules for
// the callbacks of requests that wait for an answer.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TestHost.h"
#include "engine/platform/Application.h"
#include "host/KivRequestType.h"
#include "host/KivSdkMgr.h"
#include "support/LogCapture.h"

namespace {

using Nimbra::KivSdkMgr;
namespace Type = Nimbra::KivRequestType;

// Checks the sending side of the bridge: tests call its operations and compare what the connected
// `TestHost` recorded in `requests`, or what the log shows when no host is connected. Local
// `Probe` hosts override `Invoke` to see the bridge's state at the moment of the hand-over, which
// shows what is set before and after sending. The bridge is static, so it is reset around each
// test, and it holds the host weakly, so the fixture's pointer keeps the host alive.
class KivSdkMgrRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        KivSdkMgr::ResetForTests();
        KivSdkMgr::SetHostChannel(host);
    }
    void TearDown() override { KivSdkMgr::ResetForTests(); }

    NimbraTest::LogCapture log;
    std::shared_ptr<NimbraTest::TestHost> host = std::make_shared<NimbraTest::TestHost>();
};

TEST_F(KivSdkMgrRequestTest, EachOperationSendsItsTypeAndText) {
    struct Case {
        const char* name;
        std::function<void()> call;
        int32_t type;
        // Compared as a whole string, so key order, spacing and whether a number is quoted are all
        // part of what is tested.
        std::string text;
    };
    // Stands in where an operation wants a callback; no reply is delivered in this test, so it is
    // not run.
    const auto none = [] {};
    // The types are plain numbers, so changing a constant in `KivRequestType` fails here. Saving
    // and loading share 20005 and differ only in `eval` and `data`. The setting flags go out as
    // the numbers 1 and 0, while rank, task and award values go out as quoted strings.
    const Case cases[] = {
        {"OpenWithdraw", [] { KivSdkMgr::OpenWithdraw(); }, 10003, ""},
        {"OpenMissionRp", [&] { KivSdkMgr::OpenMissionRp(none); }, 10004,
         R"({"eval":"KivSdkMgr.OnOpenMissionRp"})"},
        {"OpenLevelupRp", [&] { KivSdkMgr::OpenLevelupRp(none); }, 10005,
         R"({"eval":"KivSdkMgr.OnOpenLevelupRp"})"},
        {"OpenEraseRp", [&] { KivSdkMgr::OpenEraseRp(none); }, 10006,
         R"({"eval":"KivSdkMgr.OnOpenEraseRp"})"},
        {"OpenTask", [] { KivSdkMgr::OpenTask(); }, 10007, R"({"type":"1"})"},
        {"OpenWheel", [] { KivSdkMgr::OpenWheel(); }, 10008, ""},
        {"OpenSign", [] { KivSdkMgr::OpenSign(); }, 10009, ""},
        {"OpenFreeRp", [] { KivSdkMgr::OpenFreeRp(); }, 10011, ""},
        {"OpenTLB", [] { KivSdkMgr::OpenTLB(); }, 10012, ""},
        {"OpenFloatBox", [&] { KivSdkMgr::OpenFloatBox(none); }, 10013,
         R"({"eval":"KivSdkMgr.OnOpenFloatBox"})"},
        {"OpenEgg", [] { KivSdkMgr::OpenEgg(); }, 10014, ""},
        {"OpenCashTask", [] { KivSdkMgr::OpenCashTask(); }, 10015, ""},
        {"OpenDeposit", [] { KivSdkMgr::OpenDeposit(); }, 10016, ""},
        {"OpenSetting(true,false)", [] { KivSdkMgr::OpenSetting(true, false); }, 10017,
         R"({"eval":"KivSdkMgr.OnOpenSetting","music":1,"voice":0})"},
        {"OpenSetting(false,true)", [] { KivSdkMgr::OpenSetting(false, true); }, 10017,
         R"({"eval":"KivSdkMgr.OnOpenSetting","music":0,"voice":1})"},
        {"OpenDp", [] { KivSdkMgr::OpenDp(); }, 10018, ""},
        {"OpenBubbleRp", [] { KivSdkMgr::OpenBubbleRp(); }, 10019,
         R"({"eval":"KivSdkMgr.OnOpenBubbleRp"})"},
        {"OpenRank(3)", [] { KivSdkMgr::OpenRank(3); }, 10023,
         R"({"eval":"KivSdkMgr.OnOpenRank","type":"3"})"},
        {"OpenRank(-12)", [] { KivSdkMgr::OpenRank(-12); }, 10023,
         R"({"eval":"KivSdkMgr.OnOpenRank","type":"-12"})"},
        {"OpenVideoAd", [&] { KivSdkMgr::OpenVideoAd(none); }, 20001,
         R"({"eval":"KivSdkMgr.OnOpenVideoAd"})"},
        {"RequestUserInfo", [] { KivSdkMgr::RequestUserInfo(); }, 20002,
         R"({"eval":"KivSdkMgr.OnRequestUserInfo"})"},
        {"OpenNewbeeDp", [] { KivSdkMgr::OpenNewbeeDp(); }, 20003, ""},
        {"SaveUserData", [] { KivSdkMgr::SaveUserData(R"({"Gold":"{\"Fish\":1}"})"); }, 20005,
         R"({"eval":"KivSdkMgr.OnSaveUserData","data":"{\"Gold\":\"{\\\"Fish\\\":1}\"}"})"},
        {"LoadUserData", [] { KivSdkMgr::LoadUserData(); }, 20005,
         R"({"eval":"KivSdkMgr.OnLoadUserData","data":""})"},
        {"ReportTaskAward(42)", [] { KivSdkMgr::ReportTaskAward(42); }, 30001, R"({"type":"42"})"},
    };
    for (const Case& c : cases) {
        // Lets the size check below prove that each call sends exactly one request.
        host->requests.clear();
        c.call();
        ASSERT_EQ(host->requests.size(), 1u) << c.name;
        EXPECT_EQ(host->requests[0].type, c.type) << c.name;
        EXPECT_EQ(host->requests[0].text, c.text) << c.name;
    }
}

TEST_F(KivSdkMgrRequestTest, EveryRequestIsLoggedEvenWithoutAHost) {
    KivSdkMgr::SetHostChannel({});
    KivSdkMgr::OpenRank(3);
    KivSdkMgr::OpenWithdraw();
    EXPECT_TRUE(log.Has(
        Engine::LogLevel::Info,
        R"([KQ]KivSdkMgr: CallJavaStaticMethod; type=10023; eval={"eval":"KivSdkMgr.OnOpenRank","type":"3"})"));
    EXPECT_TRUE(log.Has("[KQ]KivSdkMgr: CallJavaStaticMethod; type=10003; eval="));
    // The fixture's host is still alive here but no longer connected, so an entry in it would mean
    // the bridge kept using the old channel.
    EXPECT_TRUE(host->requests.empty());
    EXPECT_EQ(KivSdkMgr::JavaObject(), nullptr);
}

TEST_F(KivSdkMgrRequestTest, AHostThatGoesAwayIsNoticed) {
    // Drops the last owning pointer. The bridge's own reference does not keep the host alive, so
    // it must notice the loss on the next request, which is still logged.
    host.reset();
    KivSdkMgr::OpenWithdraw();  // must not reach a destroyed host
    EXPECT_EQ(KivSdkMgr::JavaObject(), nullptr);
    EXPECT_TRUE(log.HasPart("CallJavaStaticMethod; type=10003"));
}

TEST_F(KivSdkMgrRequestTest, SaveDocumentStaysValidJsonWhateverItHolds) {
    // Quotes, backslashes, control characters, non-ASCII and broken UTF-8.
    const std::string document = "{\"k\":\"a\\\"b\\\\c\"}\n\t\x01 猫 \xff\xfe";
    KivSdkMgr::SaveUserData(document);
    ASSERT_EQ(host->requests.size(), 1u);
    // Parsing with exceptions turned off returns a discarded value for bad text, so a failure
    // prints the sent text instead of throwing out of the test.
    auto sent = nlohmann::json::parse(host->requests[0].text, nullptr, false);
    ASSERT_FALSE(sent.is_discarded()) << host->requests[0].text;
    EXPECT_EQ(sent["eval"], "KivSdkMgr.OnSaveUserData");
    const std::string data = sent["data"];
    // The last two bytes, 0xff and 0xfe, are not valid UTF-8 and cannot travel unchanged in JSON,
    // so they are left out of the comparison. Everything before them must arrive byte for byte.
    EXPECT_EQ(data.substr(0, document.size() - 2), document.substr(0, document.size() - 2));
    EXPECT_TRUE(log.HasPart("[KQ]KivSdkMgr: SaveUserData, {\"k\""));
}

TEST_F(KivSdkMgrRequestTest, UserInfoAndLoadFlagsAreTrueAfterTheHandOver) {
    struct Probe : NimbraTest::TestHost {
        // Records both flags while the bridge is still inside its send, then forwards to the base
        // class so that the request is handled as usual.
        void Invoke(int32_t type, const std::string& text) override {
            seenUserInfo.push_back(KivSdkMgr::IsUserInfoRequestComplete());
            seenLoad.push_back(KivSdkMgr::IsLoadUserDataComplete());
            TestHost::Invoke(type, text);
        }
        std::vector<bool> seenUserInfo, seenLoad;
    };
    auto probe = std::make_shared<Probe>();
    KivSdkMgr::SetHostChannel(probe);
    EXPECT_FALSE(KivSdkMgr::IsUserInfoRequestComplete());
    EXPECT_FALSE(KivSdkMgr::IsLoadUserDataComplete());

    KivSdkMgr::RequestUserInfo();
    KivSdkMgr::LoadUserData();

    // The first entry is from `RequestUserInfo`, whose own flag is still false while it sends; the
    // second is from `LoadUserData`, sent after that flag was set.
    EXPECT_EQ(probe->seenUserInfo, (std::vector<bool>{false, true}));
    // The load flag is still false during its own send and true once the call has returned,
    // although no reply was delivered. It is therefore set by the hand-over itself.
    EXPECT_EQ(probe->seenLoad, (std::vector<bool>{false, false}));
    EXPECT_TRUE(KivSdkMgr::IsUserInfoRequestComplete());
    EXPECT_TRUE(KivSdkMgr::IsLoadUserDataComplete());
    EXPECT_TRUE(log.Has("[KQ]KivSdkMgr: LoadUserData"));
}

TEST_F(KivSdkMgrRequestTest, WaitingRequestsStoreTheirCallbackUnderTheirType) {
    const int32_t waiting[] = {Type::MissionRp, Type::LevelupRp, Type::EraseRp, Type::FloatBox,
                               Type::VideoAd};
    for (int32_t type : waiting) EXPECT_FALSE(KivSdkMgr::HasPendingCallback(type));
    KivSdkMgr::OpenMissionRp([] {});
    KivSdkMgr::OpenLevelupRp([] {});
    KivSdkMgr::OpenEraseRp([] {});
    KivSdkMgr::OpenFloatBox([] {});
    KivSdkMgr::OpenVideoAd([] {});
    for (int32_t type : waiting) EXPECT_TRUE(KivSdkMgr::HasPendingCallback(type)) << type;
    // Without a host the video completed at once: nothing is left for a reply to run.
    KivSdkMgr::SetHostChannel({});
    // The video callback stored above is still waiting when the host is disconnected. This request
    // must clear that entry too, or a late reply could still run the old callback.
    KivSdkMgr::OpenVideoAd([] {});
    EXPECT_FALSE(KivSdkMgr::HasPendingCallback(Type::VideoAd));
}

TEST_F(KivSdkMgrRequestTest, CallbackIsStoredBeforeSendingExceptForTheFloatBox) {
    struct Probe : NimbraTest::TestHost {
        void Invoke(int32_t type, const std::string& text) override {
            // Asks about the type being sent, so each entry tells whether that request's callback
            // was already stored at the hand-over.
            storedWhenSent.push_back(KivSdkMgr::HasPendingCallback(type));
            TestHost::Invoke(type, text);
        }
        std::vector<bool> storedWhenSent;
    };
    auto probe = std::make_shared<Probe>();
    KivSdkMgr::SetHostChannel(probe);
    KivSdkMgr::OpenMissionRp([] {});
    KivSdkMgr::OpenEraseRp([] {});
    KivSdkMgr::OpenFloatBox([] {});
    // The float box stores its callback only after the send returns. A reply posted during the
    // send still finds it, because replies wait in the queue until a drain.
    EXPECT_EQ(probe->storedWhenSent, (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(KivSdkMgr::HasPendingCallback(Type::FloatBox));
}

TEST_F(KivSdkMgrRequestTest, SentRequestsAreKeptForTheDumpAlsoWithoutAHost) {
    KivSdkMgr::SetHostChannel({});
    KivSdkMgr::OpenWithdraw();
    KivSdkMgr::OpenRank(2);
    ASSERT_EQ(KivSdkMgr::SentRequests().size(), 2u);
    EXPECT_EQ(KivSdkMgr::SentRequests()[1].type, Type::Rank);
    EXPECT_EQ(KivSdkMgr::SentRequests()[1].text, R"({"eval":"KivSdkMgr.OnOpenRank","type":"2"})");
    // Only the latest are kept; the count goes on.
    for (std::size_t i = 0; i < KivSdkMgr::kMaxSentRecords; ++i) KivSdkMgr::OpenTask();
    EXPECT_EQ(KivSdkMgr::SentRequests().size(), KivSdkMgr::kMaxSentRecords);
    EXPECT_EQ(KivSdkMgr::SentRequests().front().type, Type::Task);
    EXPECT_EQ(KivSdkMgr::SentCount(), KivSdkMgr::kMaxSentRecords + 2);
}

TEST_F(KivSdkMgrRequestTest, VideoAdCompletesAtOnceOnlyWithoutAHost) {
    for (bool connected : {true, false}) {
        // Both branches name the weak pointer type because a conditional needs a common type,
        // which a shared pointer and an empty brace do not have.
        KivSdkMgr::SetHostChannel(connected ? std::weak_ptr<Nimbra::HostChannel>(host)
                                            : std::weak_ptr<Nimbra::HostChannel>());
        int calls = 0;
        KivSdkMgr::OpenVideoAd([&] { ++calls; });
        EXPECT_EQ(calls, connected ? 0 : 1) << "connected=" << connected;
        // Connected, the callback waits in its slot; without a host it has already run, and the
        // entry left by the connected round must be gone as well.
        EXPECT_EQ(KivSdkMgr::HasPendingCallback(Type::VideoAd), connected);
    }
    // A host that went away counts as none.
    {
        auto gone = std::make_shared<NimbraTest::TestHost>();
        KivSdkMgr::SetHostChannel(gone);
        // Releases the only owner, so the bridge holds an expired reference rather than an empty
        // one. Both must lead to the immediate callback.
        gone.reset();
        int calls = 0;
        KivSdkMgr::OpenVideoAd([&] { ++calls; });
        EXPECT_EQ(calls, 1);
    }
    KivSdkMgr::OpenVideoAd(nullptr);  // no callback: nothing to call
    EXPECT_FALSE(KivSdkMgr::HasPendingCallback(Type::VideoAd));
}

TEST_F(KivSdkMgrRequestTest, VibrateFollowsTheVibrationSwitch) {
    int vibrations = 0;
    bool on = true;
    // The hook reads `on` by reference, so flipping the local later acts like the player changing
    // the switch, with no need to set the hooks again.
    KivSdkMgr::SetHooks({.isVibrateOn = [&] { return on; }, .vibrate = [&] { ++vibrations; }});
    KivSdkMgr::Vibrate();
    on = false;
    KivSdkMgr::Vibrate();
    // Only the first call came through, as the switch was off for the second.
    EXPECT_EQ(vibrations, 1);
    EXPECT_TRUE(host->requests.empty());

    // Without a vibrate hook the engine's device vibrates.
    Engine::Application::ResetForTests();
    // The engine's counter is compared with its earlier value, so the check is for exactly one
    // more vibration.
    const int before = Engine::Application::vibrateCount();
    on = true;
    // Setting hooks replaces the whole set, so leaving out `vibrate` removes the earlier one and
    // the call falls through to the engine.
    KivSdkMgr::SetHooks({.isVibrateOn = [&] { return on; }});
    KivSdkMgr::Vibrate();
    EXPECT_EQ(Engine::Application::vibrateCount(), before + 1);

    // A platform's vibrator (the web page's) gets the buzz, with its length.
    std::vector<int> buzzes;
    Engine::Application::SetVibrator([&](int ms) { buzzes.push_back(ms); });
    KivSdkMgr::Vibrate();
    on = false;
    // The switch is asked before the platform's vibrator too, so this call adds nothing and a
    // single buzz of 400 ms remains.
    KivSdkMgr::Vibrate();
    // The vibrator is static engine state and refers to the local `buzzes`, so it has to be
    // removed before the test returns.
    Engine::Application::SetVibrator({});
    EXPECT_EQ(buzzes, std::vector<int>{400});
}

}  // namespace
