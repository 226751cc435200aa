// The replies that reach save storage: the user information (user id) and the
// host's copy of the save set.
#include <fmt/format.h>

#include "core/KLog.h"
#include "host/HostJson.h"
#include "host/KivSdkMgr.h"
#include "host/KivSdkState.h"
#include "storage/StorageHelper.h"
#include "storage/UserManager.h"

namespace Nimbra {

void KivSdkMgr::ConnectStorage() {
    StorageHelper::SetUploadSink([](const std::string& document) { SaveUserData(document); });
}

void KivSdkMgr::OnRequestUserInfo(std::string_view json) {
    constexpr std::string_view handler = "OnRequestUserInfo";
    KLog::D(TAG, fmt::format("{}; {}", handler, json));
    auto reply = HostJson::Parse(handler, json);
    if (!reply) return;
    KivSdkState& state = KivState();
    state.isUserInfoRequestComplete = true;
    const nlohmann::json* msg = HostJson::Member(handler, *reply, "msg");
    if (!msg) return;
    auto coin = HostJson::Int(handler, *msg, "coin");
    if (!coin) return;
    state.rpNum = *coin;
    auto userId = HostJson::String(handler, *msg, "user_id");
    if (!userId) return;
    // The id names the user's save directory: an unsafe one is refused (logged
    // by UserManager) and the current user stays; the new balance still counts.
    UserManager::SetUserID(*userId);
    DataChangeEvent::NotifyEvent();
}

void KivSdkMgr::OnLoadUserData(std::string_view json) {
    constexpr std::string_view handler = "OnLoadUserData";
    KLog::D(TAG, fmt::format("{}; {}", handler, json));
    auto reply = HostJson::Parse(handler, json);
    if (!reply) return;
    if (!HostJson::Int(handler, *reply, "type")) return;
    const nlohmann::json* msg = HostJson::Member(handler, *reply, "msg");
    if (!msg) return;
    StorageHelper::UpdateServerStorageData(HostJson::Dump(*msg));
    KivState().isLoadUserDataComplete = true;
}

}  // namespace Nimbra
