// The host's replies, delivered through the message queue as a phone's host
// would deliver them: each handler's effects, its log lines and its failures.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "EventCounter.h"
#include "TestHost.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"
#include "host/KivRequestType.h"
#include "host/KivSdkMgr.h"
#include "storage/StorageHelper.h"
#include "storage/UserManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using Nimbra::KivSdkMgr;
using NimbraTest::TestHost;
namespace Type = Nimbra::KivRequestType;

// Drives the bridge's reply handlers end to end: a test stores a callback or hooks through
// `KivSdkMgr`, posts a handler name with JSON text, and looks at what the drain did.
// `TestHost::Reply` only queues a message, while `ReplyNow` also delivers what is queued. Effects
// are read back from the callback counters, the requests recorded by `host`, the storage and user
// classes, and the captured log. The bridge, storage and user state is static, so the fixture
// resets it on both sides of each test.
class KivSdkMgrReplyTest : public ::testing::Test {
protected:
    void SetUp() override {
        KivSdkMgr::ResetForTests();
        Nimbra::StorageHelper::ResetForTests();
        Nimbra::UserManager::ResetForTests();
        Nimbra::StorageManager::SetPersistentDataPath(dir.path());
        // The bridge refers to the host weakly, so the fixture's `host` pointer is what keeps it
        // connected during a test.
        KivSdkMgr::SetHostChannel(host);
    }
    // Callbacks still waiting here hold references to locals of the finished test, so they must
    // not stay in the static state for a later test to run.
    void TearDown() override {
        KivSdkMgr::ResetForTests();
        Nimbra::StorageHelper::ResetForTests();
        Nimbra::UserManager::ResetForTests();
    }

    // Filters by type because `requests` also holds the Open requests the tests send themselves;
    // each match adds 1 through the bool-to-int conversion.
    int UserInfoRequests() const {
        int n = 0;
        for (const auto& r : host->requests) n += r.type == Type::UserInfo;
        return n;
    }

    // Compares only the start of the line, so a test can name the handler without fixing the
    // wording of the error detail behind it. The level must be Error, so the Info line that echoes
    // a reply does not count.
    bool LoggedError(std::string_view prefix) {
        for (const auto& e : log.sink().Entries()) {
            if (e.level == Engine::LogLevel::Error && e.line.starts_with(prefix)) return true;
        }
        return false;
    }

    NimbraTest::LogCapture log;
    NimbraTest::TempDir dir;
    std::shared_ptr<TestHost> host = std::make_shared<TestHost>();
};

// The four red-packet style requests share one reply shape.
struct RedPacketKind {
    const char* handler;
    int32_t type;
    // The pointer type picks the overload that takes just a callback, not the one with an owner in
    // front.
    void (*open)(KivSdkMgr::Callback);
    // Text logged after the handler name when the reply's `msg` is 2; the float box has a
    // different one from the other three.
    const char* closedLog;
};

const RedPacketKind kRedPackets[] = {
    {"OnOpenMissionRp", Type::MissionRp, &KivSdkMgr::OpenMissionRp, "红包关闭"},
    {"OnOpenLevelupRp", Type::LevelupRp, &KivSdkMgr::OpenLevelupRp, "红包关闭"},
    {"OnOpenEraseRp", Type::EraseRp, &KivSdkMgr::OpenEraseRp, "红包关闭"},
    {"OnOpenFloatBox", Type::FloatBox, &KivSdkMgr::OpenFloatBox, "获取广告失败"},
};

// Writes both values as bare integers, since the handlers refuse quoted ones:
// `Reply(Type::MissionRp, 1)` gives `{"type":10004,"msg":1}`. The tests also search the log for
// this exact text, so its spacing matters.
std::string Reply(int32_t type, int32_t msg) {
    return "{\"type\":" + std::to_string(type) + ",\"msg\":" + std::to_string(msg) + "}";
}

TEST_F(KivSdkMgrReplyTest, RedPacketOpenedCallsItsCallbackAndAsksForUserInfo) {
    for (const RedPacketKind& k : kRedPackets) {
        SCOPED_TRACE(k.handler);
        // Each kind must cause one user-info request of its own; without the clear, the second
        // kind would already count two.
        host->requests.clear();
        int calls = 0;
        k.open([&] { ++calls; });
        const std::string json = Reply(k.type, 1);
        TestHost::ReplyNow(k.handler, json);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(UserInfoRequests(), 1);
        // The entry is used up by the reply, so a repeated reply has no callback left to run.
        EXPECT_FALSE(KivSdkMgr::HasPendingCallback(k.type));
        EXPECT_TRUE(log.Has(Engine::LogLevel::Info,
                            std::string("[KQ]KivSdkMgr: ") + k.handler + "; " + json));
        EXPECT_TRUE(log.Has(std::string("[KQ]KivSdkMgr: ") + k.handler + "; 播放完成"));
    }
}

TEST_F(KivSdkMgrReplyTest, RedPacketClosedOrOtherValueCallsNothingAndClearsTheEntry) {
    for (const RedPacketKind& k : kRedPackets) {
        for (int32_t msg : {2, 0, 3, -1}) {
            SCOPED_TRACE(std::string(k.handler) + " msg=" + std::to_string(msg));
            host->requests.clear();
            // The value 2 comes first and logs the closed line. Left in the log, that line would
            // make the check below fail for 0, 3 and -1, which must not produce it.
            log.sink().Clear();
            int calls = 0;
            k.open([&] { ++calls; });
            TestHost::ReplyNow(k.handler, Reply(k.type, msg));
            EXPECT_EQ(calls, 0);
            EXPECT_EQ(UserInfoRequests(), 0);
            EXPECT_FALSE(KivSdkMgr::HasPendingCallback(k.type));
            const std::string closed =
                std::string("[KQ]KivSdkMgr: ") + k.handler + "; " + k.closedLog;
            // One check covers both directions: the closed line must be there for 2 and must be
            // absent for the other values.
            EXPECT_EQ(log.Has(closed), msg == 2);
        }
    }
}

// A type has one slot, so the second request replaces the first callback. The first reply then
// takes `second` out and runs it, and the second reply finds the slot empty.
TEST_F(KivSdkMgrReplyTest, OnlyTheLatestCallbackOfATypeIsCalledAndOnlyOnce) {
    int first = 0, second = 0;
    KivSdkMgr::OpenMissionRp([&] { ++first; });
    KivSdkMgr::OpenMissionRp([&] { ++second; });
    TestHost::ReplyNow("OnOpenMissionRp", Reply(Type::MissionRp, 1));
    TestHost::ReplyNow("OnOpenMissionRp", Reply(Type::MissionRp, 1));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(UserInfoRequests(), 2);  // a reply without a callback still refreshes the user
}

TEST_F(KivSdkMgrReplyTest, ReplyUsesTheCallbackStoredUnderItsTypeField) {
    int mission = 0, erase = 0;
    KivSdkMgr::OpenMissionRp([&] { ++mission; });
    KivSdkMgr::OpenEraseRp([&] { ++erase; });
    // The handler name says mission but the body carries type 10006, the erase type. The callback
    // is looked up by the body, so the erase one runs and the mission one keeps waiting.
    TestHost::ReplyNow("OnOpenMissionRp", Reply(Type::EraseRp, 1));
    EXPECT_EQ(mission, 0);
    EXPECT_EQ(erase, 1);
    EXPECT_TRUE(KivSdkMgr::HasPendingCallback(Type::MissionRp));
}

TEST_F(KivSdkMgrReplyTest, ACallbackThatRequestsAgainKeepsItsNewCallback) {
    int calls = 0;
    // Captured by reference so that the function can pass itself on; it stores a new request under
    // the type whose reply is just being handled.
    std::function<void()> again = [&] {
        ++calls;
        KivSdkMgr::OpenFloatBox(again);
    };
    KivSdkMgr::OpenFloatBox(again);
    TestHost::ReplyNow("OnOpenFloatBox", Reply(Type::FloatBox, 1));
    EXPECT_EQ(calls, 1);
    // Holds only if the entry is removed before the callback runs. Removing it afterwards would
    // delete the callback that was stored during the call, and the next reply would then reach
    // nobody.
    EXPECT_TRUE(KivSdkMgr::HasPendingCallback(Type::FloatBox));
    TestHost::ReplyNow("OnOpenFloatBox", Reply(Type::FloatBox, 1));
    EXPECT_EQ(calls, 2);
}

TEST_F(KivSdkMgrReplyTest, WithAHostAVideoPaysOnItsWatchedReplyOnly) {
    int calls = 0;
    // Closed early or unavailable: nothing, and a late success finds nothing.
    KivSdkMgr::OpenVideoAd([&] { ++calls; });
    EXPECT_EQ(calls, 0) << "the reward waits for the host";
    // The -1 reply consumes the callback without running it, which is why the success right after
    // it pays nothing.
    TestHost::ReplyNow("OnOpenVideoAd", R"({"msg":-1,"type":20001})");
    TestHost::ReplyNow("OnOpenVideoAd", R"({"msg":1,"type":20001})");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Has("[KQ]KivSdkMgr: OnOpenVideoAd; 广告获取失败"));

    // Watched to the end: paid once, however often the host repeats it.
    KivSdkMgr::OpenVideoAd([&] { ++calls; });
    // Queued without a drain, so the next call delivers two successes in one go against a single
    // stored callback.
    TestHost::Reply("OnOpenVideoAd", R"({"msg":1,"type":20001})");
    TestHost::ReplyNow("OnOpenVideoAd", R"({"msg":1,"type":20001})");
    TestHost::ReplyNow("OnOpenVideoAd", R"({"msg":1,"type":20001})");
    EXPECT_EQ(calls, 1);
    // Four successes have arrived by now, the late one and the three repeats, and each asks for
    // user info whether or not a callback was left. The -1 reply asked for none.
    EXPECT_EQ(UserInfoRequests(), 4);
    EXPECT_TRUE(log.Has("[KQ]KivSdkMgr: OnOpenVideoAd; 广告关闭"));
    EXPECT_TRUE(log.Has(R"([KQ]KivSdkMgr: OnOpenVideoAd; {"msg":1,"type":20001})"));
    EXPECT_FALSE(KivSdkMgr::HasPendingCallback(Type::VideoAd));

    // A second request before the reply: only the latest video pays.
    int first = 0, second = 0;
    KivSdkMgr::OpenVideoAd([&] { ++first; });
    KivSdkMgr::OpenVideoAd([&] { ++second; });
    TestHost::ReplyNow("OnOpenVideoAd", R"({"msg":1,"type":20001})");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(KivSdkMgrReplyTest, WithoutAHostAVideoPaysAtTheRequestAndNeverAgain) {
    // With no channel there is nobody to answer, so `OpenVideoAd` runs the callback before it
    // returns and leaves no entry. The later reply therefore cannot pay a second time.
    KivSdkMgr::SetHostChannel({});
    int calls = 0;
    KivSdkMgr::OpenVideoAd([&] { ++calls; });
    ASSERT_EQ(calls, 1);
    TestHost::ReplyNow("OnOpenVideoAd", R"({"msg":1,"type":20001})");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(KivSdkMgr::HasPendingCallback(Type::VideoAd));
}

TEST_F(KivSdkMgrReplyTest, EveryCallbackRunsOnceThroughLateAndDuplicateReplies) {
    for (const RedPacketKind& k : kRedPackets) {
        SCOPED_TRACE(k.handler);
        int calls = 0;
        k.open([&] { ++calls; });
        // A failed attempt consumes the callback; a late success finds none.
        TestHost::ReplyNow(k.handler, Reply(k.type, 2));
        TestHost::ReplyNow(k.handler, Reply(k.type, 1));
        EXPECT_EQ(calls, 0);
        k.open([&] { ++calls; });
        // Both replies queued for the same frame: one reward.
        TestHost::Reply(k.handler, Reply(k.type, 1));
        // The drain handles the queued reply first, which takes the callback out, and then this
        // one, which finds none. The total stays at 1.
        TestHost::ReplyNow(k.handler, Reply(k.type, 1));
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(KivSdkMgrReplyTest, ACallbackWhoseOwnerIsGoneIsDroppedNotCalled) {
    Engine::Runtime runtime;
    Engine::GameObject* panel = Engine::GameObject::Create("Panel");
    Engine::GameObject* other = Engine::GameObject::Create("Other");
    int panelCalls = 0, otherCalls = 0;
    // The owner overload ties the callback to an object; its life is checked when the reply
    // arrives, not when the request is sent.
    KivSdkMgr::OpenMissionRp(panel, [&] { ++panelCalls; });
    KivSdkMgr::OpenFloatBox(other, [&] { ++otherCalls; });

    // Destroyed but not yet freed (still this frame) already counts as gone.
    Engine::Destroy(panel);
    // No frame has been stepped since `Destroy`, so the object's memory still exists here and the
    // owner check has to rely on its destroyed state.
    TestHost::ReplyNow("OnOpenMissionRp", Reply(Type::MissionRp, 1));
    EXPECT_EQ(panelCalls, 0);
    EXPECT_TRUE(log.Has("[KQ]KivSdkMgr: callback dropped; its owner is gone; type=10004"));
    EXPECT_EQ(UserInfoRequests(), 1);  // the reply's other effects stay

    // Freed at the end of the frame.
    Engine::Destroy(other);
    runtime.Step(1.0 / 60);
    // After the step `other` points at freed memory, so the bridge must learn that the owner is
    // gone without reading through the raw pointer.
    TestHost::ReplyNow("OnOpenFloatBox", Reply(Type::FloatBox, 1));
    EXPECT_EQ(otherCalls, 0);

    // A living owner's callback runs; a video's owner gone before the reply gets nothing.
    Engine::GameObject* alive = Engine::GameObject::Create("Alive");
    KivSdkMgr::OpenEraseRp(alive, [&] { ++panelCalls; });
    TestHost::ReplyNow("OnOpenEraseRp", Reply(Type::EraseRp, 1));
    KivSdkMgr::OpenVideoAd(alive, [&] { ++panelCalls; });
    TestHost::ReplyNow("OnOpenVideoAd", R"({"msg":1,"type":20001})");
    // `panelCalls` was still 0 after the dropped callback, so the 2 comes from the erase reply and
    // the video reply of the living owner.
    EXPECT_EQ(panelCalls, 2);
    KivSdkMgr::OpenVideoAd(alive, [&] { ++panelCalls; });
    Engine::Destroy(alive);
    TestHost::ReplyNow("OnOpenVideoAd", R"({"msg":1,"type":20001})");
    EXPECT_EQ(panelCalls, 2);
}

TEST_F(KivSdkMgrReplyTest, BubbleAndRankReplies) {
    TestHost::ReplyNow("OnOpenBubbleRp", R"({"msg":0})");
    EXPECT_EQ(UserInfoRequests(), 0);
    TestHost::ReplyNow("OnOpenBubbleRp", R"({"msg":1})");
    EXPECT_EQ(UserInfoRequests(), 1);

    // The failing state goes first because the log is not cleared in between; after a 200 the
    // success line would already be there.
    TestHost::ReplyNow("OnOpenRank", R"({"state":500})");
    EXPECT_FALSE(log.Has("[KQ]KivSdkMgr: OnOpenRank; 成功"));
    TestHost::ReplyNow("OnOpenRank", R"({"state":200})");
    EXPECT_TRUE(log.Has("[KQ]KivSdkMgr: OnOpenRank; 成功"));
}

TEST_F(KivSdkMgrReplyTest, SettingRepliesSwitchMusicSoundOrQuit) {
    std::vector<std::string> effects;
    // The hooks record into one list, so a reply that triggers a wrong or an additional effect
    // shows up in the comparison.
    KivSdkMgr::SetHooks({
        .setMusicOn = [&](bool on) { effects.push_back(on ? "music on" : "music off"); },
        .setSoundOn = [&](bool on) { effects.push_back(on ? "sound on" : "sound off"); },
        .quit = [&] { effects.push_back("quit"); },
    });
    // The size of `msg` picks the switch and its sign the direction: 1 and -1 are music on and
    // off, 2 and -2 sound on and off. 0 quits, and 3 stands for a value with no effect.
    const std::pair<int, const char*> cases[] = {{0, "quit"},       {1, "music on"},
                                                 {-1, "music off"}, {2, "sound on"},
                                                 {-2, "sound off"}, {3, nullptr}};
    for (const auto& [msg, effect] : cases) {
        effects.clear();
        TestHost::ReplyNow("OnOpenSetting", "{\"msg\":" + std::to_string(msg) + "}");
        if (effect) {
            EXPECT_EQ(effects, std::vector<std::string>{effect}) << msg;
        } else {
            EXPECT_TRUE(effects.empty()) << msg;
        }
    }
    // Without hooks the switches do nothing and quitting asks the engine to stop.
    KivSdkMgr::SetHooks({});
    // The quit request is static engine state. It is cleared here so that the check after `msg` 1
    // starts from false, and again at the end so that later tests do not see a pending quit.
    Engine::Application::ResetForTests();
    TestHost::ReplyNow("OnOpenSetting", R"({"msg":1})");
    EXPECT_FALSE(Engine::Application::quitRequested());
    TestHost::ReplyNow("OnOpenSetting", R"({"msg":0})");
    EXPECT_TRUE(Engine::Application::quitRequested());
    Engine::Application::ResetForTests();
}

TEST_F(KivSdkMgrReplyTest, UserInfoSetsBalanceAndUserThenAnnouncesIt) {
    // The checks run inside the publish, so they prove the order: balance and user are both set
    // before listeners hear of the change. Publishing earlier would show them the old values, 0
    // and `user1`.
    NimbraTest::EventCounter<KivSdkMgr::DataChangeEvent> changes([] {
        EXPECT_EQ(KivSdkMgr::RpNum(), 35);
        EXPECT_EQ(Nimbra::UserManager::UserID(), "u-9");
    });
    TestHost::ReplyNow("OnRequestUserInfo", R"({"msg":{"coin":35,"user_id":"u-9"}})");
    EXPECT_TRUE(KivSdkMgr::IsUserInfoRequestComplete());
    EXPECT_EQ(KivSdkMgr::RpNum(), 35);
    EXPECT_EQ(Nimbra::UserManager::UserID(), "u-9");
    EXPECT_EQ(changes.count, 1);
}

TEST_F(KivSdkMgrReplyTest, UserInfoWithAnUnsafeUserIdKeepsTheCurrentUser) {
    NimbraTest::EventCounter<KivSdkMgr::DataChangeEvent> changes;
    int replies = 0;
    // These pieces are pasted into JSON text, so escapes are decoded twice. `a\\\\b` in C++
    // becomes `a\\b` in the reply and reaches the bridge as `a\b`; the last two decode to a NUL
    // and a newline inside the id.
    for (const char* id : {"../../etc", "", "..", "a/b", "a\\\\b", "x\\u0000y", "line\\nbreak"}) {
        SCOPED_TRACE(id);
        const std::string json = std::string(R"({"msg":{"coin":7,"user_id":")") + id + "\"}}";
        TestHost::ReplyNow("OnRequestUserInfo", json);
        EXPECT_EQ(Nimbra::UserManager::UserID(), "user1");
        EXPECT_EQ(KivSdkMgr::RpNum(), 7);
        // Refusing the id does not stop the handler: the coin is applied and one event is
        // published per reply, so the counter keeps step with `replies`.
        EXPECT_EQ(changes.count, ++replies);  // the new balance is still announced
    }
}

TEST_F(KivSdkMgrReplyTest, UserInfoStopsAtTheFirstBadValue) {
    struct Case {
        const char* json;
        bool complete;
        int32_t rpNum;
    };
    // The expected values follow the reading order. Text that parses sets the complete flag, then
    // `coin` sets the balance, then `user_id` is read. So a missing or quoted coin leaves 0, while
    // a missing or numeric id comes too late to stop the 35.
    const Case cases[] = {
        {"not json", false, 0},
        {R"({"coin":35})", true, 0},
        {R"({"msg":"35"})", true, 0},
        {R"({"msg":{"user_id":"u-9"}})", true, 0},
        {R"({"msg":{"coin":"35","user_id":"u-9"}})", true, 0},
        {R"({"msg":{"coin":35}})", true, 35},
        {R"({"msg":{"coin":35,"user_id":9}})", true, 35},
    };
    NimbraTest::EventCounter<KivSdkMgr::DataChangeEvent> changes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The last two cases both expect 35, so without this reset the last one could pass on the
        // balance left by the one before it.
        KivSdkMgr::ResetForTests();
        log.sink().Clear();
        TestHost::ReplyNow("OnRequestUserInfo", c.json);
        EXPECT_EQ(KivSdkMgr::IsUserInfoRequestComplete(), c.complete);
        EXPECT_EQ(KivSdkMgr::RpNum(), c.rpNum);
        EXPECT_EQ(Nimbra::UserManager::UserID(), "user1");
        EXPECT_TRUE(LoggedError("[KQ]KivSdkMgr: OnRequestUserInfo; "));
    }
    // The event comes after the last read, so a reply that fails at `user_id` has changed the
    // balance without announcing it. That differs from an id that reads as a string but is refused
    // as a name.
    EXPECT_EQ(changes.count, 0);
}

TEST_F(KivSdkMgrReplyTest, LoadUserDataHandsTheSaveSetToStorage) {
    TestHost::ReplyNow("OnLoadUserData",
                       R"({"type":20005,"msg":{"RedSto":"{\"MissionRpNum\":4}"}})");
    EXPECT_TRUE(KivSdkMgr::IsLoadUserDataComplete());
    // The save set maps a name to a document that is itself JSON kept in a string. Storage must
    // hand it back with one level of escaping removed.
    EXPECT_EQ(Nimbra::StorageHelper::CachedText("RedSto"), R"({"MissionRpNum":4})");
}

TEST_F(KivSdkMgrReplyTest, LoadUserDataThatStorageRefusesKeepsTheCache) {
    // Fills the cache first, so that a refused reply which wiped or replaced it would be noticed.
    Nimbra::StorageHelper::SaveText("Gold", R"({"Fish":1.0})");
    // Three shapes storage refuses: an array instead of an object, a document that is a number
    // instead of a string, and null.
    for (const char* json : {R"({"type":20005,"msg":[1,2]})", R"({"type":20005,"msg":{"Gold":3}})",
                             R"({"type":20005,"msg":null})"}) {
        SCOPED_TRACE(json);
        TestHost::ReplyNow("OnLoadUserData", json);
        EXPECT_EQ(Nimbra::StorageHelper::CachedText("Gold"), R"({"Fish":1.0})");
    }
    // The reply itself was read in full, so the load counts as complete.
    EXPECT_TRUE(KivSdkMgr::IsLoadUserDataComplete());
}

TEST_F(KivSdkMgrReplyTest, SaveAcknowledgementIsOnlyLogged) {
    TestHost::ReplyNow("OnSaveUserData", R"({"msg":1})");
    EXPECT_TRUE(log.Has(R"([KQ]KivSdkMgr: OnSaveUserData; {"msg":1})"));
    EXPECT_EQ(host->requests.size(), 0u);
}

TEST_F(KivSdkMgrReplyTest, StorageUploadsGoOutAsSaveRequests) {
    KivSdkMgr::ConnectStorage();
    Nimbra::StorageHelper::SaveText("Gold", R"({"Fish":2.0})");
    ASSERT_EQ(host->requests.size(), 1u);
    EXPECT_EQ(host->requests[0].type, Type::UserData);
    // The document is wrapped twice, so its quotes are escaped twice: `{"Fish":2.0}` becomes a
    // string inside the `Gold` object, and that object becomes a string under `data`.
    EXPECT_EQ(host->requests[0].text,
              R"({"eval":"KivSdkMgr.OnSaveUserData","data":"{\"Gold\":\"{\\\"Fish\\\":2.0}\"}"})");
}

// Malformed replies: ignored from the failing read on, logged, nothing called,
// the waiting callback left in place.
TEST_F(KivSdkMgrReplyTest, MalformedRepliesChangeNothing) {
    // Close misses matter most here. 4294967297 is 2^32 + 1, so cutting it to 32 bits would give 1
    // and pay out; 1.0 and true are refused although they convert to 1; 1e400 does not fit a
    // double.
    const char* malformed[] = {
        "",
        "{",
        "not json",
        "[1,2]",
        "null",
        R"({"msg":1})",
        R"({"type":10004})",
        R"({"type":"10004","msg":1})",
        R"({"type":10004,"msg":"1"})",
        R"({"type":10004,"msg":1.0})",
        R"({"type":10004,"msg":true})",
        R"({"type":10004,"msg":null})",
        R"({"type":10004,"msg":4294967297})",
        R"({"type":1e400,"msg":1})",
    };
    int calls = 0;
    KivSdkMgr::OpenMissionRp([&] { ++calls; });
    KivSdkMgr::OpenFloatBox([&] { ++calls; });
    for (const char* json : malformed) {
        SCOPED_TRACE(json);
        host->requests.clear();
        // Cleared for each text, so the errors checked below must come from this one.
        log.sink().Clear();
        for (const char* handler :
             {"OnOpenMissionRp", "OnOpenFloatBox", "OnOpenVideoAd", "OnOpenBubbleRp",
              "OnOpenSetting", "OnOpenRank", "OnRequestUserInfo", "OnLoadUserData"}) {
            TestHost::ReplyNow(handler, json);
        }
        // Only the mission and video handlers are checked, as both need `type` and `msg`. Some
        // texts are good enough for others: `{"msg":1}` is a complete reply for the bubble
        // handler.
        EXPECT_TRUE(LoggedError("[KQ]KivSdkMgr: OnOpenMissionRp; "));
        EXPECT_TRUE(LoggedError("[KQ]KivSdkMgr: OnOpenVideoAd; "));
    }
    EXPECT_EQ(calls, 0);
    // Some texts hold a valid type 10004 and fail only at `msg`. The entry must therefore be taken
    // out after both values are read, or the real reply would find nothing.
    EXPECT_TRUE(KivSdkMgr::HasPendingCallback(Type::MissionRp));
    EXPECT_TRUE(KivSdkMgr::HasPendingCallback(Type::FloatBox));
    EXPECT_EQ(KivSdkMgr::RpNum(), 0);
}

TEST_F(KivSdkMgrReplyTest, DeeplyNestedRepliesAreRefusedWithoutExhaustingTheStack) {
    // Deep enough to exhaust the stack of a reader that recurses once per bracket, so the depth
    // has to be checked before such a reader sees the text.
    const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
    TestHost::ReplyNow("OnLoadUserData", R"({"type":20005,"msg":)" + deep + "}");
    EXPECT_FALSE(KivSdkMgr::IsLoadUserDataComplete());
    EXPECT_TRUE(LoggedError("[KQ]KivSdkMgr: OnLoadUserData; reply nests too deep"));

    // Brackets inside strings do not count; 64 levels are still read.
    const std::string deepest = std::string(63, '[') + std::string(63, ']');
    // The string under `x` begins with an escaped quote. A scan that took it for the end of the
    // string would count the brackets after it, and as `msg` already reaches the limit, even one
    // extra level would get the reply refused.
    TestHost::ReplyNow(
        "OnLoadUserData",
        R"({"type":20005,"x":"\"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[","msg":)" +
            deepest + "}");
    EXPECT_TRUE(KivSdkMgr::IsLoadUserDataComplete());
}

TEST_F(KivSdkMgrReplyTest, LoadUserDataLackingItsKeysIsIgnored) {
    Nimbra::StorageHelper::SaveText("Gold", R"({"Fish":1.0})");
    for (const char* json :
         {"{", R"({"msg":{}})", R"({"type":"20005","msg":{}})", R"({"type":20005})"}) {
        SCOPED_TRACE(json);
        TestHost::ReplyNow("OnLoadUserData", json);
        // Here the reply itself cannot be read, so the flag stays false, unlike a readable reply
        // whose content storage turns down.
        EXPECT_FALSE(KivSdkMgr::IsLoadUserDataComplete());
        EXPECT_EQ(Nimbra::StorageHelper::CachedText("Gold"), R"({"Fish":1.0})");
    }
}

TEST_F(KivSdkMgrReplyTest, DeliveryIsByObjectAndMethodNameBetweenFrames) {
    int calls = 0;
    KivSdkMgr::OpenEraseRp([&] { ++calls; });
    TestHost::Reply("OnOpenEraseRp", Reply(Type::EraseRp, 1));
    EXPECT_EQ(calls, 0);  // nothing happens before the drain

    // The first message has a known method but an object nobody listens for, the second a known
    // object but an unknown method. Each is logged and dropped, and the drain goes on to empty the
    // queue.
    KivSdkMgr::Replies().Post({"Yard", "OnOpenEraseRp", Reply(Type::EraseRp, 1)});
    KivSdkMgr::Replies().Post({"KivSdkMgr", "OnNoSuchThing", "{}"});
    KivSdkMgr::DrainReplies();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.HasPart("DrainReplies; no such listener; object=Yard"));
    EXPECT_TRUE(log.HasPart("Deliver; no such reply handler; method=OnNoSuchThing"));
    EXPECT_TRUE(KivSdkMgr::Replies().Empty());
}

TEST_F(KivSdkMgrReplyTest, RepliesPostedFromOtherThreadsArriveInOrderOnTheDrain) {
    std::vector<int> order;
    // The hook runs on the thread that drains, so `order` needs no lock although the replies are
    // posted elsewhere.
    KivSdkMgr::SetHooks({.setMusicOn = [&](bool on) { order.push_back(on ? 1 : -1); }});
    std::thread poster([] {
        for (int i = 0; i < 100; ++i)
            TestHost::Reply("OnOpenSetting", i % 2 ? "{\"msg\":1}" : "{\"msg\":-1}");
    });
    // Joining first guarantees that all 100 replies are queued before the drain; otherwise it
    // could see only part of them.
    poster.join();
    KivSdkMgr::DrainReplies();
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i % 2 ? 1 : -1);
}

TEST_F(KivSdkMgrReplyTest, AReplyQueuedDuringADrainWaitsForTheNext) {
    // The hook posts a new reply while the drain is still delivering. A drain that kept going
    // until the queue was empty would handle it at once, and a reply that always posts another
    // would never let it end.
    KivSdkMgr::SetHooks(
        {.setSoundOn = [](bool) { TestHost::Reply("OnOpenBubbleRp", R"({"msg":1})"); }});
    TestHost::ReplyNow("OnOpenSetting", R"({"msg":2})");
    EXPECT_EQ(UserInfoRequests(), 0);
    KivSdkMgr::DrainReplies();
    EXPECT_EQ(UserInfoRequests(), 1);
}

}  // namespace
