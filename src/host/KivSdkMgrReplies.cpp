// The host's replies: delivery from the queue and one handler per reply method.
// Reply texts come from outside; every read is checked (HostJson), and a reply
// that fails a read is ignored from that point on.
#include <array>
#include <utility>

#include <fmt/format.h>

#include "core/KLog.h"
#include "engine/platform/Application.h"
#include "host/HostJson.h"
#include "host/KivSdkMgr.h"
#include "host/KivSdkState.h"

namespace Nimbra {
namespace {

// Logs "<handler>; <json>" and parses the reply; none (logged) when it is not JSON.
std::optional<nlohmann::json> Begin(std::string_view handler, std::string_view json) {
    // Logged before parsing, so that malformed text shows up in the log too.
    KLog::D(KivSdkMgr::TAG, fmt::format("{}; {}", handler, json));
    return HostJson::Parse(handler, json);
}

// Removes the callback waiting under `type` and hands it over, so that a
// callback which sends a new request of the same type keeps that new one.
PendingCallback TakeCallback(int32_t type) {
    auto& callbacks = KivState().callbacks;
    auto it = callbacks.find(type);
    // A duplicate or late reply ends here with an entry whose function is empty and which has no
    // owner.
    if (it == callbacks.end()) return {};
    PendingCallback callback = std::move(it->second);
    callbacks.erase(it);
    return callback;
}

void CallHook(const std::function<void(bool)>& hook, bool value) {
    // A hook that was not set is an empty std::function, and calling one throws
    // std::bad_function_call.
    if (hook) hook(value);
}

}  // namespace

// Shared by four handlers. The callback is found by the `type` number inside the reply, not by the
// handler's name, which serves only the log. Both numbers are read before anything is taken, so a
// reply lacking either one leaves its callback waiting.
void KivSdkMgr::OnRedPacketReply(std::string_view handler, std::string_view json,
                                 std::string_view closedMessage) {
    auto reply = Begin(handler, json);
    if (!reply) return;
    auto type = HostJson::Int(handler, *reply, "type");
    if (!type) return;
    auto msg = HostJson::Int(handler, *reply, "msg");
    if (!msg) return;
    // Taken whatever `msg` says, so an unsuccessful reply also ends the wait. For example,
    // {"type":3,"msg":2} removes the callback under 3, logs `closedMessage`, and lets the callback
    // go without running it or asking for user information.
    PendingCallback callback = TakeCallback(*type);
    if (*msg == 1) {
        KLog::D(TAG, fmt::format("{}; 播放完成", handler));
        callback.Run(*type);
        // Only sends the request; the new balance is stored when OnRequestUserInfo handles the
        // reply, so the callback above still sees the old RpNum().
        RequestUserInfo();
    } else if (*msg == 2) {
        KLog::D(TAG, fmt::format("{}; {}", handler, closedMessage));
    }
}

void KivSdkMgr::OnOpenMissionRp(std::string_view json) {
    OnRedPacketReply("OnOpenMissionRp", json, "红包关闭");
}

void KivSdkMgr::OnOpenLevelupRp(std::string_view json) {
    OnRedPacketReply("OnOpenLevelupRp", json, "红包关闭");
}

void KivSdkMgr::OnOpenEraseRp(std::string_view json) {
    OnRedPacketReply("OnOpenEraseRp", json, "红包关闭");
}

void KivSdkMgr::OnOpenFloatBox(std::string_view json) {
    OnRedPacketReply("OnOpenFloatBox", json, "获取广告失败");
}

void KivSdkMgr::OnOpenVideoAd(std::string_view json) {
    constexpr std::string_view handler = "OnOpenVideoAd";
    auto reply = Begin(handler, json);
    if (!reply) return;
    auto msg = HostJson::Int(handler, *reply, "msg");
    if (!msg) return;
    auto type = HostJson::Int(handler, *reply, "type");
    if (!type) return;
    // Codes differ from OnRedPacketReply: failure is -1 here, and a 2 does nothing further. The
    // waiting entry is removed in every case.
    PendingCallback callback = TakeCallback(*type);
    if (*msg == 1) {
        KLog::D(TAG, "OnOpenVideoAd; 广告关闭");
        callback.Run(*type);
        RequestUserInfo();
    } else if (*msg == -1) {
        KLog::D(TAG, "OnOpenVideoAd; 广告获取失败");
    }
}

void KivSdkMgr::OnOpenBubbleRp(std::string_view json) {
    constexpr std::string_view handler = "OnOpenBubbleRp";
    auto reply = Begin(handler, json);
    if (!reply) return;
    auto msg = HostJson::Int(handler, *reply, "msg");
    // No callback is looked up for this reply; a 1 just refreshes the user information, and other
    // codes are ignored.
    if (msg && *msg == 1) RequestUserInfo();
}

void KivSdkMgr::OnOpenSetting(std::string_view json) {
    constexpr std::string_view handler = "OnOpenSetting";
    auto reply = Begin(handler, json);
    if (!reply) return;
    auto msg = HostJson::Int(handler, *reply, "msg");
    if (!msg) return;
    const HostHooks& hooks = KivState().hooks;
    // The size of the code picks the switch and its sign the state: 1 and -1 turn music on and
    // off, 2 and -2 sound. So -2 calls setSoundOn(false). Zero means quit.
    switch (*msg) {
        case 0:
            // A quit hook replaces the engine's own quit; the two are not both called.
            if (hooks.quit) {
                hooks.quit();
            } else {
                Engine::Application::Quit();
            }
            break;
        case 1:
            CallHook(hooks.setMusicOn, true);
            break;
        case -1:
            CallHook(hooks.setMusicOn, false);
            break;
        case 2:
            CallHook(hooks.setSoundOn, true);
            break;
        case -2:
            CallHook(hooks.setSoundOn, false);
            break;
        default:
            break;
    }
}

void KivSdkMgr::OnOpenRank(std::string_view json) {
    constexpr std::string_view handler = "OnOpenRank";
    auto reply = Begin(handler, json);
    if (!reply) return;
    auto state = HostJson::Int(handler, *reply, "state");
    if (state && *state == 200) KLog::D(TAG, "OnOpenRank; 成功");
}

void KivSdkMgr::OnSaveUserData(std::string_view json) {
    KLog::D(TAG, fmt::format("OnSaveUserData; {}", json));
}

// True means that a handler with this name was called, not that it accepted the JSON: a handler
// that gives up on a bad reply still counts as delivered.
bool KivSdkMgr::Deliver(std::string_view method, std::string_view json) {
    using Handler = void (*)(std::string_view);
    // Keep the count equal to the number of rows. Too small does not compile; too large adds pairs
    // with an empty name and a null handler, which an empty `method` would match and call.
    static constexpr std::array<std::pair<std::string_view, Handler>, 11> kHandlers{{
        {"OnOpenMissionRp", &KivSdkMgr::OnOpenMissionRp},
        {"OnOpenLevelupRp", &KivSdkMgr::OnOpenLevelupRp},
        {"OnOpenEraseRp", &KivSdkMgr::OnOpenEraseRp},
        {"OnOpenFloatBox", &KivSdkMgr::OnOpenFloatBox},
        {"OnOpenSetting", &KivSdkMgr::OnOpenSetting},
        {"OnOpenBubbleRp", &KivSdkMgr::OnOpenBubbleRp},
        {"OnOpenRank", &KivSdkMgr::OnOpenRank},
        {"OnOpenVideoAd", &KivSdkMgr::OnOpenVideoAd},
        {"OnRequestUserInfo", &KivSdkMgr::OnRequestUserInfo},
        {"OnSaveUserData", &KivSdkMgr::OnSaveUserData},
        {"OnLoadUserData", &KivSdkMgr::OnLoadUserData},
    }};
    for (const auto& [name, handler] : kHandlers) {
        if (name == method) {
            handler(json);
            return true;
        }
    }
    KLog::E(TAG, fmt::format("Deliver; no such reply handler; method={}", method));
    return false;
}

void KivSdkMgr::DrainReplies() {
    KivSdkState& state = KivState();
    // A handler that drains again would swap the buffer being walked; its
    // messages wait for the next drain instead.
    if (state.isDraining) return;
    // Set before the queue is taken, so a nested call from any handler in the loop returns at
    // once.
    state.isDraining = true;
    state.replies.TakeAll(state.draining);
    for (const HostMessage& message : state.draining) {
        if (message.objectName != KivListenerName) {
            KLog::E(TAG, fmt::format("DrainReplies; no such listener; object={}; method={}",
                                     message.objectName, message.methodName));
            continue;
        }
        // The result is ignored: an unknown method is logged by Deliver, and the messages after it
        // are still handled.
        Deliver(message.methodName, message.text);
    }
    // Clearing destroys the handled messages but keeps the vector's capacity for the next drain.
    state.draining.clear();
    state.isDraining = false;
}

}  // namespace Nimbra
