#pragma once
// The game's only way to reach the host application (account, video ads,
// cash-reward pages, cloud copy of the save). Requests go out through a
// HostChannel; replies come back as messages on HostMessageQueue and are
// handed to the handlers below by DrainReplies(), which the component on the
// scene object "KivSdkMgr" calls between frames.
//
// All state is process-wide and main-thread only (the queue alone may be
// filled from another thread). Callbacks of waiting requests are kept by
// request type; a later request of the same type replaces the earlier one.
// Every callback runs at most once: the reply that completes it removes it,
// and a duplicate or late reply finds nothing. A callback given with an owner
// (a panel or a scene object) is dropped, not called, once that owner is
// being destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/events/GameEvents.h"
#include "engine/object/Handle.h"
#include "host/HostChannel.h"
#include "host/HostHooks.h"
#include "host/HostMessageQueue.h"
#include "host/RecentList.h"

namespace Nimbra {

class KivSdkMgr {
public:
    using Callback = std::function<void()>;
    // What a callback belongs to; none means it lives as long as the process.
    using Owner = Engine::Handle<Engine::Object>;
    // A request as it went to the host (kept for the state dump).
    struct SentRequest {
        int32_t type = 0;
        std::string text;
    };
    static constexpr std::size_t kMaxSentRecords = 64;
    using SentRequestLog = RecentList<SentRequest, kMaxSentRecords>;
    // Published after the host's user information has arrived.
    using DataChangeEvent = HostDataChangeEvent;

    static constexpr std::string_view KivSdkClassName =
        "org.cocos2dx.javascript.invoke.common.CCInvoked";
    static constexpr std::string_view KivSdkMethodName = "invoke";
    static constexpr std::string_view KivListenerName = "KivSdkMgr";
    static constexpr std::string_view TAG = "KivSdkMgr";

    // --- Requests: each returns at once. ---
    static void OpenWithdraw();
    static void OpenMissionRp(Callback callback);
    static void OpenMissionRp(Owner owner, Callback callback);
    static void OpenLevelupRp(Callback callback);
    static void OpenLevelupRp(Owner owner, Callback callback);
    static void OpenEraseRp(Callback callback);
    static void OpenEraseRp(Owner owner, Callback callback);
    static void OpenTask();
    static void OpenWheel();
    static void OpenSign();
    static void OpenFreeRp();
    static void OpenTLB();
    static void OpenFloatBox(Callback callback);
    static void OpenFloatBox(Owner owner, Callback callback);
    static void OpenEgg();
    static void OpenCashTask();
    static void OpenDeposit();
    static void OpenSetting(bool isMusicOn, bool isSoundOn);
    static void OpenDp();
    static void OpenBubbleRp();
    static void OpenRank(int32_t rankType);
    // With a connected host `callback` waits for the host's report that the
    // video ran to the end and runs once then; a video closed early or
    // unavailable runs nothing. Without a host the video counts as watched
    // the moment it is requested: `callback` runs before this returns, and a
    // later reply does not run it again.
    static void OpenVideoAd(Callback callback);
    static void OpenVideoAd(Owner owner, Callback callback);
    static void RequestUserInfo();
    static void OpenNewbeeDp();
    // Sends the upload document of save storage; `json` is embedded as a string.
    static void SaveUserData(const std::string& json);
    static void LoadUserData();
    static void ReportTaskAward(int32_t taskId);
    // No request: the device vibrates once when the vibration switch is on.
    static void Vibrate();

    // --- Reply handlers: each takes the reply's JSON text. ---
    static void OnOpenMissionRp(std::string_view json);
    static void OnOpenLevelupRp(std::string_view json);
    static void OnOpenEraseRp(std::string_view json);
    static void OnOpenFloatBox(std::string_view json);
    static void OnOpenSetting(std::string_view json);
    static void OnOpenBubbleRp(std::string_view json);
    static void OnOpenRank(std::string_view json);
    static void OnOpenVideoAd(std::string_view json);
    static void OnRequestUserInfo(std::string_view json);
    static void OnSaveUserData(std::string_view json);
    static void OnLoadUserData(std::string_view json);

    // --- Delivery. ---
    // The queue the host side posts its replies into (any thread).
    static HostMessageQueue& Replies();
    // Main thread, between frames: hands every queued message addressed to
    // "KivSdkMgr" to its handler by method name; others are logged and dropped.
    static void DrainReplies();
    // Calls the handler named `method` with `json`; false (logged) for an unknown name.
    static bool Deliver(std::string_view method, std::string_view json);

    // --- Read-only state. ---
    // The host handle: none while no host is connected (then requests stop at the log).
    static std::shared_ptr<HostChannel> JavaObject();
    static bool IsUserInfoRequestComplete();
    static bool IsLoadUserDataComplete();
    static int32_t RpNum();
    // True when a callback waits under `type`.
    static bool HasPendingCallback(int32_t type);
    // The latest requests sent (at most kMaxSentRecords), oldest first, also
    // while no host is connected; and how many were sent in all.
    static const SentRequestLog& SentRequests();
    static std::size_t SentCount();

    // --- Wiring. ---
    // Connects the host; the bridge keeps a weak handle and notices when it goes.
    static void SetHostChannel(std::weak_ptr<HostChannel> channel);
    static void SetHooks(HostHooks hooks);
    // Makes save storage hand its upload document to SaveUserData after every save.
    static void ConnectStorage();
    // Back to the start state (no host, no hooks, no callbacks, empty queue).
    static void ResetForTests();

private:
    static void CallJavaStaticMethod(int32_t type, const std::string& eval);
    static void StoreCallback(int32_t type, Owner owner, Callback callback);
    static void OnRedPacketReply(std::string_view handler, std::string_view json,
                                 std::string_view closedMessage);
};

}  // namespace Nimbra
