#include "storage/StorageHelper.h"

#include <utility>

#include <fmt/format.h>

#include "core/KLog.h"

namespace Nimbra {

namespace {

constexpr const char* kTag = "KQ[StorageHelper]";

struct HelperState {
    // key -> record JSON text, in the order the keys were first cached; this
    // order is also the member order of the upload document.
    nlohmann::ordered_json cache = nlohmann::ordered_json::object();
    StorageHelper::UploadSink uploadSink;
};

HelperState& State() {
    static HelperState s_state;
    return s_state;
}

}  // namespace

void StorageHelper::SetUploadSink(UploadSink sink) {
    State().uploadSink = std::move(sink);
}

bool StorageHelper::SaveText(const std::string& key, const std::string& text) {
    HelperState& state = State();
    state.cache[key] = text;
    const auto& userId = UserManager::UserID();
    if (!userId) return false;
    // A failed write is logged by StorageManager; the upload still goes out so
    // the host keeps the newest copy even while the local disk refuses it.
    bool written = StorageManager::Save(userId, key, text);
    if (state.uploadSink) state.uploadSink(GetCacheDataJson());
    return written;
}

std::optional<std::string> StorageHelper::CachedText(const std::string& key) {
    const auto& cache = State().cache;
    auto it = cache.find(key);
    if (it == cache.end()) return std::nullopt;
    return it->get<std::string>();
}

std::string StorageHelper::GetCacheDataJson() {
    return State().cache.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void StorageHelper::Clear(const std::string& key) {
    StorageManager::ClearLocalDefault(UserManager::UserID(), key);
}

bool StorageHelper::UpdateServerStorageData(const std::string& data) {
    nlohmann::ordered_json set;
    try {
        set = data.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json::parse(data);
    } catch (const nlohmann::json::exception& e) {
        KLog::E(kTag, fmt::format("UpdateServerStorageData; not JSON; error={}", e.what()));
        return false;
    }
    if (set.is_null()) return false;
    if (!set.is_object()) {
        KLog::E(kTag, "UpdateServerStorageData; not an object of strings; cache kept");
        return false;
    }
    for (const auto& [key, value] : set.items()) {
        if (!value.is_string()) {
            KLog::E(kTag, fmt::format("UpdateServerStorageData; not an object of strings; "
                                      "key={}; cache kept",
                                      key));
            return false;
        }
    }
    State().cache = std::move(set);
    DownloadStorageEvent::NotifyEvent();
    return true;
}

void StorageHelper::ReportUnreadable(const std::string& key, bool fromFile) {
    if (!fromFile) {
        KLog::E(kTag, fmt::format("Load; cached record unreadable; key={}", key));
        return;
    }
    auto aside = StorageManager::MoveAsideDamaged(UserManager::UserID(), key);
    if (aside) {
        KLog::E(kTag, fmt::format("Load; save file damaged, moved aside; key={}; file={}", key,
                                  aside->filename().string()));
    } else {
        KLog::E(kTag, fmt::format("Load; save file damaged and not moved; key={}", key));
    }
}

void StorageHelper::ReportUnwritable(const std::string& key) {
    KLog::E(kTag, fmt::format("Save; record cannot be written as JSON; key={}", key));
}

void StorageHelper::ResetForTests() {
    State().cache = nlohmann::ordered_json::object();
    State().uploadSink = nullptr;
}

}  // namespace Nimbra
