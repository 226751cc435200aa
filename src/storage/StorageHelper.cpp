#include "storage/StorageHelper.h"

#include <memory>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "core/KLog.h"
#include "storage/SaveWriter.h"

namespace Nimbra {

namespace {

constexpr const char* kTag = "KQ[StorageHelper]";

struct HelperState {
    // key -> record JSON text, in the order the keys were first cached; this
    // order is also the member order of the upload document.
    nlohmann::ordered_json cache = nlohmann::ordered_json::object();
    StorageHelper::UploadSink uploadSink;
    // "<user id>/<key>" of keys left alone for this run.
    std::set<std::string> locked;
    bool fileSavesDisabled = false;
    bool hadTrouble = false;
    StorageHelper::TroubleSink troubleSink;
    std::unique_ptr<SaveWriter> writer;  // set once file writes go off the main thread
};

HelperState& State() {
    static HelperState s_state;
    return s_state;
}

std::string LockName(const std::string& userId, const std::string& key) {
    return userId + "/" + key;
}

void ReportTrouble() {
    HelperState& state = State();
    if (state.hadTrouble) return;
    state.hadTrouble = true;
    if (state.troubleSink) state.troubleSink();
}

// Leaves the key alone for this run: logged once, the player told once.
void LockKey(const std::string& key, std::string_view why) {
    const auto& userId = UserManager::UserID();
    if (!userId) return;
    if (!State().locked.insert(LockName(*userId, key)).second) return;
    KLog::E(kTag, fmt::format("Load; {}; key left alone for this run, progress not saved; "
                              "key={}",
                              why, key));
    ReportTrouble();
}

std::string Reason(const StorageManager::FileRead& read) {
    switch (read.status) {
        case StorageManager::ReadStatus::TooLarge:
            return "too large";
        case StorageManager::ReadStatus::Missing:
            return "missing";
        case StorageManager::ReadStatus::Unreadable:
            return "unreadable: " + read.error;
        case StorageManager::ReadStatus::Ok:
            break;
    }
    return "not a readable record";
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
    bool written = false;
    if (!state.fileSavesDisabled && !IsKeyLocked(key)) {
        if (!state.writer) {
            written = StorageManager::Save(userId, key, text);
        } else if (StorageManager::FilePath(userId, key)) {
            state.writer->Enqueue(userId, key, text);
            written = true;
        } else {
            written = StorageManager::Save(userId, key, text);  // refused and logged there
        }
    }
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
    const HelperState& state = State();
    const auto& userId = UserManager::UserID();
    if (state.locked.empty() || !userId)
        return state.cache.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    auto document = nlohmann::ordered_json::object();
    for (const auto& [key, value] : state.cache.items())
        if (!state.locked.contains(LockName(*userId, key))) document[key] = value;
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void StorageHelper::Clear(const std::string& key) {
    FlushWrites();  // a queued record must not land after its file is deleted
    if (IsKeyLocked(key)) {
        KLog::E(kTag, fmt::format("Clear; file kept, it could not be read this run; key={}", key));
        return;
    }
    StorageManager::ClearLocalDefault(UserManager::UserID(), key);
}

bool StorageHelper::UpdateServerStorageData(const std::string& data) {
    if (data.size() > StorageManager::kMaxFileBytes) {
        KLog::E(kTag, fmt::format("UpdateServerStorageData; too large; bytes={}; cache kept",
                                  data.size()));
        return false;
    }
    if (StorageJson::NestsDeeperThan(data, StorageJson::kMaxDepth)) {
        KLog::E(kTag, "UpdateServerStorageData; nests too deep; cache kept");
        return false;
    }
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

bool StorageHelper::LoadFromFile(const std::string& key, const Accept& accept) {
    using Copy = StorageManager::Copy;
    using Status = StorageManager::ReadStatus;
    const auto& userId = UserManager::UserID();
    if (IsKeyLocked(key)) return false;
    FlushWrites();  // read what the last save of the key left, not an older file
    const auto record = StorageManager::Read(userId, key, Copy::Record);
    if (record.status == Status::Unreadable) {
        LockKey(key, fmt::format("save file cannot be read; error={}", record.error));
        return false;
    }
    if (record.status == Status::Ok && accept(record.text)) return true;
    if (record.status == Status::Missing &&
        StorageManager::Read(userId, key, Copy::Backup).status == Status::Missing)
        return false;  // a new player

    // The record is unusable: keep it where no save can overwrite it.
    if (record.status != Status::Missing) {
        auto aside = StorageManager::MoveAsideDamaged(userId, key, Copy::Record);
        if (!aside) {
            LockKey(key, "damaged save file cannot be moved aside");
            return false;
        }
        KLog::E(kTag, fmt::format("Load; save file damaged, moved aside; key={}; reason={}; "
                                  "file={}",
                                  key, Reason(record), aside->filename().string()));
    }
    const auto backup = StorageManager::Read(userId, key, Copy::Backup);
    if (backup.status == Status::Unreadable) {
        LockKey(key, fmt::format("backup cannot be read; error={}", backup.error));
        return false;
    }
    if (backup.status == Status::Ok && accept(backup.text)) {
        StorageManager::WriteRecord(userId, key, backup.text, /*keepBackup=*/false);
        KLog::W(kTag, fmt::format("Load; restored from backup; key={}", key));
        return true;
    }
    if (backup.status != Status::Missing) {
        auto aside = StorageManager::MoveAsideDamaged(userId, key, Copy::Backup);
        if (!aside) {
            LockKey(key, "damaged backup cannot be moved aside");
            return false;
        }
        KLog::E(kTag, fmt::format("Load; backup damaged, moved aside; key={}; reason={}; file={}",
                                  key, Reason(backup), aside->filename().string()));
    }
    KLog::E(kTag,
            fmt::format("Load; no usable record or backup, starting from default; key={}", key));
    return false;
}

void StorageHelper::ReportUnreadableCache(const std::string& key) {
    KLog::E(kTag, fmt::format("Load; cached record unreadable; key={}", key));
}

bool StorageHelper::IsKeyLocked(const std::string& key) {
    const auto& userId = UserManager::UserID();
    return userId && State().locked.contains(LockName(*userId, key));
}

void StorageHelper::DisableFileSaves(const std::string& reason) {
    HelperState& state = State();
    if (state.fileSavesDisabled) return;
    state.fileSavesDisabled = true;
    KLog::E(kTag, fmt::format("Save; data folder cannot be written, progress not saved; "
                              "reason={}",
                              reason));
    ReportTrouble();
}

void StorageHelper::SetTroubleSink(TroubleSink sink) {
    HelperState& state = State();
    state.troubleSink = std::move(sink);
    // Trouble found before the game could show anything is told now.
    if (state.hadTrouble && state.troubleSink) state.troubleSink();
}

bool StorageHelper::HadTrouble() {
    return State().hadTrouble;
}

void StorageHelper::ReportUnwritable(const std::string& key) {
    KLog::E(kTag, fmt::format("Save; record cannot be written as JSON; key={}", key));
}

void StorageHelper::StartWriter() {
    HelperState& state = State();
    if (!state.writer) state.writer = std::make_unique<SaveWriter>();
}

void StorageHelper::FlushWrites() {
    if (State().writer) State().writer->Flush();
}

void StorageHelper::StopWriter() {
    State().writer.reset();
}

void StorageHelper::ResetForTests() {
    StopWriter();
    State() = HelperState{};
}

}  // namespace Nimbra
