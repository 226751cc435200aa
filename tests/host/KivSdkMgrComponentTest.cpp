// The scene side of the bridge: replies reach KivSdkMgr in the frame after
// they were queued, only while the listener object "KivSdkMgr" is active.
#include <memory>

#include <gtest/gtest.h>

#include "TestHost.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "host/KivSdkMgr.h"
#include "host/KivSdkMgrComponent.h"
#include "storage/StorageHelper.h"
#include "storage/StorageManager.h"
#include "storage/UserManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using Nimbra::KivSdkMgr;
using Nimbra::KivSdkMgrComponent;
using NimbraTest::TestHost;

// Replies are queued by the test host and handed to KivSdkMgr when the runtime steps a frame with
// an active listener. The bridge's state is static, so it is reset on both sides of each test. The
// runtime is declared last and so is destroyed first, before the folder and the log capture.
class KivSdkMgrComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        KivSdkMgr::ResetForTests();
        Nimbra::StorageHelper::ResetForTests();
        Nimbra::UserManager::ResetForTests();
        Nimbra::StorageManager::SetPersistentDataPath(dir.path());
    }
    void TearDown() override {
        KivSdkMgr::ResetForTests();
        Nimbra::StorageHelper::ResetForTests();
    }

    NimbraTest::LogCapture log;
    NimbraTest::TempDir dir;
    Engine::Runtime runtime;
};

TEST_F(KivSdkMgrComponentTest, RepliesArriveOnTheNextFrameWhileTheListenerIsActive) {
    KivSdkMgrComponent* listener = KivSdkMgrComponent::CreateListener();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->gameObject().name(), "KivSdkMgr");
    EXPECT_EQ(KivSdkMgrComponent::CreateListener(), listener);  // one listener only

    int calls = 0;
    KivSdkMgr::OpenEraseRp([&] { ++calls; });
    TestHost::Reply("OnOpenEraseRp", R"({"type":10006,"msg":1})");
    EXPECT_EQ(calls, 0);
    runtime.Step(0.016);
    EXPECT_EQ(calls, 1);

    // Switching the object off stops delivery, not queueing: the second reply waits through the
    // step at 1 call and arrives in the first frame after the object is active again.
    listener->gameObject().SetActive(false);
    KivSdkMgr::OpenEraseRp([&] { ++calls; });
    TestHost::Reply("OnOpenEraseRp", R"({"type":10006,"msg":1})");
    runtime.Step(0.016);
    EXPECT_EQ(calls, 1);  // kept in the queue for an active listener
    listener->gameObject().SetActive(true);
    runtime.Step(0.016);
    EXPECT_EQ(calls, 2);
}

TEST_F(KivSdkMgrComponentTest, WithoutTheListenerNothingIsDelivered) {
    KivSdkMgrComponent* listener = KivSdkMgrComponent::CreateListener();
    // Destroying takes effect at the end of a frame, so one step is run before the reply is
    // queued.
    Engine::Destroy(&listener->gameObject());
    runtime.Step(0.016);
    int calls = 0;
    KivSdkMgr::OpenMissionRp([&] { ++calls; });
    TestHost::Reply("OnOpenMissionRp", R"({"type":10004,"msg":1})");
    runtime.Step(0.016);
    EXPECT_EQ(calls, 0);
    // The reply is still waiting in the queue; having no listener does not discard it.
    EXPECT_FALSE(KivSdkMgr::Replies().Empty());
}

TEST_F(KivSdkMgrComponentTest, TheListenerSendsSaveStorageUploadsToTheHost) {
    auto host = std::make_shared<TestHost>();
    KivSdkMgr::SetHostChannel(host);
    // Creating the listener is enough to connect storage to the host: the save below goes out as
    // one request without a call of ConnectStorage.
    KivSdkMgrComponent::CreateListener();
    Nimbra::StorageHelper::SaveText("Setting", "{}");
    ASSERT_EQ(host->requests.size(), 1u);
    EXPECT_EQ(host->requests[0].type, 20005);
}

}  // namespace
