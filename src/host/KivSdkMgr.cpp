// Requests to the host and the bridge's state; the reply half is in KivSdkMgrReplies.cpp.
#include "host/KivSdkMgr.h"

#include <iterator>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/KLog.h"
#include "engine/platform/Application.h"
#include "host/HostJson.h"
#include "host/KivRequestType.h"
#include "host/KivSdkState.h"
#include "storage/JsonText.h"

namespace Nimbra {
namespace {

using ordered_json = nlohmann::ordered_json;

// "KivSdkMgr.<method>": where the host sends its answer.
std::string ReplyTarget(std::string_view method) {
    return fmt::format("{}.{}", KivSdkMgr::KivListenerName, method);
}

// {"eval":"KivSdkMgr.<method>"}
ordered_json EvalObject(std::string_view method) {
    // Made an object explicitly because a default-constructed value is JSON null. The ordered
    // variant keeps insertion order, so "eval" stays first when callers add fields after it.
    ordered_json request = ordered_json::object();
    request["eval"] = ReplyTarget(method);
    return request;
}

std::string EvalText(std::string_view method) {
    return HostJson::Dump(EvalObject(method));
}

}  // namespace

// The one state record behind the static methods, shared by requests and reply handlers. It is
// built on the first call, so it does not depend on the initialisation order of other globals.
KivSdkState& KivState() {
    static KivSdkState s_state;
    return s_state;
}

// Runs the callback unless it is empty or its owner is gone. It does not clear the callback, so
// running it at most once is up to the caller.
void PendingCallback::Run(int32_t type) const {
    if (!callback) return;
    if (owned) {
        // A handle can still reach an object that is already being torn down, so both cases are
        // tested before calling code that may use the owner.
        Engine::Object* o = owner.Get();
        if (!o || o->IsDestroying()) {
            KLog::D(KivSdkMgr::TAG,
                    fmt::format("callback dropped; its owner is gone; type={}", type));
            return;
        }
    }
    callback();
}

// Common exit of the requests: log, record, then hand over to the host if one is connected. `eval`
// must not refer to state.logLine, which is cleared before `eval` is read.
void KivSdkMgr::CallJavaStaticMethod(int32_t type, const std::string& eval) {
    KivSdkState& state = KivState();
    state.logLine.clear();
    fmt::format_to(std::back_inserter(state.logLine), "CallJavaStaticMethod; type={}; eval={}",
                   type, eval);
    KLog::D(TAG, state.logLine);
    // Recorded before the host is looked up, so SentRequests and SentCount also cover requests
    // made with no host connected.
    SentRequest& sent = state.sent.PushSlot();
    sent.type = type;
    sent.text.assign(eval);
    ++state.sentCount;
    // The locked pointer keeps the host alive until Invoke returns, even if its owner lets go of
    // it meanwhile.
    std::shared_ptr<HostChannel> host = state.host.lock();
    if (!host) return;
    host->Invoke(type, eval);
}

void KivSdkMgr::StoreCallback(int32_t type, Owner owner, Callback callback) {
    // A handle whose object was already destroyed still counts as owned. Otherwise Run would take
    // the callback for an ownerless one and call it. This must be worked out before `owner` is
    // moved below.
    const bool owned = owner.Get() != nullptr || owner.WasDestroyed();
    // Overwrites whatever waited under this type, so the earlier callback is discarded without
    // being run.
    KivState().callbacks[type] = {std::move(callback), std::move(owner), owned};
}

void KivSdkMgr::OpenWithdraw() {
    CallJavaStaticMethod(KivRequestType::Withdraw, "");
}

void KivSdkMgr::OpenMissionRp(Callback callback) {
    OpenMissionRp(Owner(), std::move(callback));
}
void KivSdkMgr::OpenMissionRp(Owner owner, Callback callback) {
    // Stored before the request goes out, so the callback is in place however soon the reply is
    // handled.
    StoreCallback(KivRequestType::MissionRp, std::move(owner), std::move(callback));
    CallJavaStaticMethod(KivRequestType::MissionRp, EvalText("OnOpenMissionRp"));
}

void KivSdkMgr::OpenLevelupRp(Callback callback) {
    OpenLevelupRp(Owner(), std::move(callback));
}
void KivSdkMgr::OpenLevelupRp(Owner owner, Callback callback) {
    StoreCallback(KivRequestType::LevelupRp, std::move(owner), std::move(callback));
    CallJavaStaticMethod(KivRequestType::LevelupRp, EvalText("OnOpenLevelupRp"));
}

void KivSdkMgr::OpenEraseRp(Callback callback) {
    OpenEraseRp(Owner(), std::move(callback));
}
void KivSdkMgr::OpenEraseRp(Owner owner, Callback callback) {
    StoreCallback(KivRequestType::EraseRp, std::move(owner), std::move(callback));
    CallJavaStaticMethod(KivRequestType::EraseRp, EvalText("OnOpenEraseRp"));
}

void KivSdkMgr::OpenTask() {
    ordered_json request = ordered_json::object();
    // The number travels as a JSON string, as in OpenRank and ReportTaskAward.
    request["type"] = "1";
    CallJavaStaticMethod(KivRequestType::Task, HostJson::Dump(request));
}

void KivSdkMgr::OpenWheel() {
    CallJavaStaticMethod(KivRequestType::Wheel, "");
}
void KivSdkMgr::OpenSign() {
    CallJavaStaticMethod(KivRequestType::Sign, "");
}
void KivSdkMgr::OpenFreeRp() {
    CallJavaStaticMethod(KivRequestType::FreeRp, "");
}
void KivSdkMgr::OpenTLB() {
    CallJavaStaticMethod(KivRequestType::TLB, "");
}

void KivSdkMgr::OpenFloatBox(Callback callback) {
    OpenFloatBox(Owner(), std::move(callback));
}
void KivSdkMgr::OpenFloatBox(Owner owner, Callback callback) {
    // Sent first, stored afterwards: the host's answer always comes later.
    CallJavaStaticMethod(KivRequestType::FloatBox, EvalText("OnOpenFloatBox"));
    StoreCallback(KivRequestType::FloatBox, std::move(owner), std::move(callback));
}

void KivSdkMgr::OpenEgg() {
    CallJavaStaticMethod(KivRequestType::Egg, "");
}
void KivSdkMgr::OpenCashTask() {
    CallJavaStaticMethod(KivRequestType::CashTask, "");
}
void KivSdkMgr::OpenDeposit() {
    CallJavaStaticMethod(KivRequestType::Deposit, "");
}

void KivSdkMgr::OpenSetting(bool isMusicOn, bool isSoundOn) {
    // The switches are sent as 1 or 0, not as JSON booleans: music on and sound off gives
    // {"eval":"KivSdkMgr.OnOpenSetting","music":1,"voice":0}.
    ordered_json request = EvalObject("OnOpenSetting");
    request["music"] = isMusicOn ? 1 : 0;
    request["voice"] = isSoundOn ? 1 : 0;
    CallJavaStaticMethod(KivRequestType::Setting, HostJson::Dump(request));
}

void KivSdkMgr::OpenDp() {
    CallJavaStaticMethod(KivRequestType::Dp, "");
}

void KivSdkMgr::OpenBubbleRp() {
    CallJavaStaticMethod(KivRequestType::BubbleRp, EvalText("OnOpenBubbleRp"));
}

void KivSdkMgr::OpenRank(int32_t rankType) {
    ordered_json request = EvalObject("OnOpenRank");
    // For rankType 2 the text is {"eval":"KivSdkMgr.OnOpenRank","type":"2"}.
    request["type"] = std::to_string(rankType);
    CallJavaStaticMethod(KivRequestType::Rank, HostJson::Dump(request));
}

void KivSdkMgr::OpenVideoAd(Callback callback) {
    OpenVideoAd(Owner(), std::move(callback));
}
void KivSdkMgr::OpenVideoAd(Owner owner, Callback callback) {
    // With a host the reward waits for its report that the video ran to the
    // end ("msg" 1), which runs the stored callback once; a video closed early
    // or unavailable pays nothing. Without a host nobody will report: the
    // video counts as watched once requested and the reward is granted now.
    if (KivState().host.lock()) {
        StoreCallback(KivRequestType::VideoAd, std::move(owner), std::move(callback));
        CallJavaStaticMethod(KivRequestType::VideoAd, EvalText("OnOpenVideoAd"));
        return;
    }
    // An earlier video's callback must not wait for this reply either.
    KivState().callbacks.erase(KivRequestType::VideoAd);
    // Without a host this only logs and records the request, which keeps the sent log complete.
    CallJavaStaticMethod(KivRequestType::VideoAd, EvalText("OnOpenVideoAd"));
    // Same ownership test as StoreCallback, again taken before `owner` is moved. The callback is
    // never put in the map, so a later reply has nothing to run a second time.
    const bool owned = owner.Get() != nullptr || owner.WasDestroyed();
    PendingCallback{std::move(callback), std::move(owner), owned}.Run(KivRequestType::VideoAd);
}

void KivSdkMgr::RequestUserInfo() {
    KivSdkState& state = KivState();
    state.isUserInfoRequestComplete = false;
    CallJavaStaticMethod(KivRequestType::UserInfo, EvalText("OnRequestUserInfo"));
    state.isUserInfoRequestComplete = true;
}

void KivSdkMgr::OpenNewbeeDp() {
    CallJavaStaticMethod(KivRequestType::NewbeeDp, "");
}

void KivSdkMgr::SaveUserData(const std::string& json) {
    KivSdkState& state = KivState();
    // Logged before the request is sent, because CallJavaStaticMethod reuses the same line buffer.
    state.logLine.assign("SaveUserData, ").append(json);
    KLog::D(TAG, state.logLine);
    // Written into a kept buffer, with the bytes of {"eval":...,"data":json}
    // dumped: this runs after every save.
    std::string& request = state.request;
    request.clear();
    JsonText::Object object(request);
    object.Key("eval");
    // The value is appended raw after its key, quotes included; the listener name and method
    // contain no characters that need escaping.
    request.append("\"").append(KivListenerName).append(".OnSaveUserData\"");
    // The document goes in as one JSON string, not as a nested object, so {"a":1} is sent as
    // "{\"a\":1}".
    object.Member("data", json);
    object.End();
    CallJavaStaticMethod(KivRequestType::UserData, request);
}

void KivSdkMgr::LoadUserData() {
    KLog::D(TAG, "LoadUserData");
    KivSdkState& state = KivState();
    state.isLoadUserDataComplete = false;
    // Shares the request type UserData with SaveUserData; the "eval" target is what brings the
    // answer to OnLoadUserData.
    ordered_json request = EvalObject("OnLoadUserData");
    request["data"] = "";
    CallJavaStaticMethod(KivRequestType::UserData, HostJson::Dump(request));
    state.isLoadUserDataComplete = true;
}

void KivSdkMgr::ReportTaskAward(int32_t taskId) {
    ordered_json request = ordered_json::object();
    request["type"] = std::to_string(taskId);
    CallJavaStaticMethod(KivRequestType::TaskAward, HostJson::Dump(request));
}

void KivSdkMgr::Vibrate() {
    const HostHooks& hooks = KivState().hooks;
    // The switch is tested for being set first, since calling an empty std::function throws.
    if (hooks.isVibrateOn && !hooks.isVibrateOn()) return;
    if (hooks.vibrate) {
        hooks.vibrate();
    } else {
        Engine::Application::Vibrate();
    }
}

HostMessageQueue& KivSdkMgr::Replies() {
    return KivState().replies;
}

std::shared_ptr<HostChannel> KivSdkMgr::JavaObject() {
    return KivState().host.lock();
}
bool KivSdkMgr::IsUserInfoRequestComplete() {
    return KivState().isUserInfoRequestComplete;
}
bool KivSdkMgr::IsLoadUserDataComplete() {
    return KivState().isLoadUserDataComplete;
}
// The "coin" value of the latest user information reply that held a valid one; a reply without it
// leaves the number unchanged.
int32_t KivSdkMgr::RpNum() {
    return KivState().rpNum;
}

bool KivSdkMgr::HasPendingCallback(int32_t type) {
    const auto& callbacks = KivState().callbacks;
    auto it = callbacks.find(type);
    // An entry stored with an empty callback does not count as pending. Using find keeps the query
    // from adding an entry.
    return it != callbacks.end() && it->second.callback != nullptr;
}

// Refers to the live log, so its content changes with later requests; copy it to keep a snapshot.
const KivSdkMgr::SentRequestLog& KivSdkMgr::SentRequests() {
    return KivState().sent;
}

// Not limited by the log's size: after 70 requests this is 70, while the log holds at most 64.
std::size_t KivSdkMgr::SentCount() {
    return KivState().sentCount;
}

void KivSdkMgr::SetHostChannel(std::weak_ptr<HostChannel> channel) {
    KivState().host = std::move(channel);
}

void KivSdkMgr::SetHooks(HostHooks hooks) {
    KivState().hooks = std::move(hooks);
}

// The two kept text buffers are left alone, as each is cleared or overwritten before its next use.
void KivSdkMgr::ResetForTests() {
    KivSdkState& state = KivState();
    state.callbacks.clear();
    state.host.reset();
    state.hooks = {};
    state.replies.Clear();
    state.sent.Clear();
    state.sentCount = 0;
    state.isUserInfoRequestComplete = false;
    state.isLoadUserDataComplete = false;
    state.rpNum = 0;
}

}  // namespace Nimbra
