#pragma once
// Save storage as the managers see it: records become JSON (StorageRecord.h),
// every key saved in this run is kept in an in-memory save cache, written to
// the current user's file and, after each save, the whole cache goes to the
// host as the upload document. A save set coming back from the host replaces
// the cache and is announced with DownloadStorageEvent. Static, main thread
// only; nothing here throws.

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/events/GameEvents.h"
#include "storage/StorageManager.h"
#include "storage/StorageRecord.h"
#include "storage/UserManager.h"

namespace Nimbra {

class StorageHelper {
public:
    // Published after a host save set has replaced the save cache.
    using DownloadStorageEvent = Nimbra::DownloadStorageEvent;

    // Receives the upload document after every save that reached the file
    // step. The host bridge installs KivSdkMgr.SaveUserData here; none is
    // installed by default, and the document then goes nowhere.
    using UploadSink = std::function<void(const std::string& document)>;
    static void SetUploadSink(UploadSink sink);

    // Store `data` under `key`: cache, then (with a current user) file and
    // upload. False when the record stayed in the cache only (no user, or the
    // file could not be written: logged).
    template <class T>
    static bool Save(const std::string& key, const T& data);

    // The record under `key`: from the cache if present, else from the user's
    // file; none when there is neither, when there is no current user, or when
    // the text cannot be read as T. An unreadable file is moved aside as
    // damaged (see StorageManager::MoveAsideDamaged) and an error logged, so
    // the owner starts from its default record without losing the old file.
    template <class T>
    static std::optional<T> Load(const std::string& key);

    // The record held in the save cache under `key`, or none (also when the
    // cached text cannot be read as T: logged).
    template <class T>
    static std::optional<T> GetCacheData(const std::string& key);

    // The upload document: one JSON object, key -> the record's JSON as a string,
    // in the order the keys were first cached.
    static std::string GetCacheDataJson();

    // Delete the current user's file for `key`; the cache keeps its entry.
    static void Clear(const std::string& key);

    // Replace the save cache with a save set from the host (a JSON object of
    // key -> record JSON string) and publish DownloadStorageEvent. JSON null or
    // empty text does nothing; text that is not an object of strings is
    // refused (logged) and the cache stays. True when the cache was replaced.
    static bool UpdateServerStorageData(const std::string& data);

    // The non-template halves of Save/Load, usable with ready JSON text.
    static bool SaveText(const std::string& key, const std::string& text);
    static std::optional<std::string> CachedText(const std::string& key);

    // For tests: empty cache, no upload sink.
    static void ResetForTests();

private:
    template <class T>
    struct ReadResult {
        std::optional<T> value;
        bool unreadable = false;
    };

    // Empty text and JSON null read as none; anything else must be a record.
    template <class T>
    static ReadResult<T> Read(std::string_view text) {
        ReadResult<T> result;
        if (text.empty()) return result;
        try {
            auto json = nlohmann::ordered_json::parse(text);
            if (json.is_null()) return result;
            result.value = json.template get<T>();
        } catch (const std::exception&) {
            // Also what an owner's own from_json raises (say std::stoi on a
            // key that is no number): every failure to read is a damaged text.
            result.unreadable = true;
        }
        return result;
    }

    // Logs the failure; a file that cannot be read is moved aside as damaged.
    static void ReportUnreadable(const std::string& key, bool fromFile);
    static void ReportUnwritable(const std::string& key);
};

template <class T>
bool StorageHelper::Save(const std::string& key, const T& data) {
    std::string text;
    try {
        nlohmann::ordered_json json = data;
        text = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception&) {
        ReportUnwritable(key);
        return false;
    }
    return SaveText(key, text);
}

template <class T>
std::optional<T> StorageHelper::Load(const std::string& key) {
    const auto& userId = UserManager::UserID();
    if (!userId) return std::nullopt;
    if (CachedText(key)) return GetCacheData<T>(key);
    auto text = StorageManager::LoadFromLocalFile(userId, key);
    if (!text) return std::nullopt;
    auto result = Read<T>(*text);
    if (result.unreadable) ReportUnreadable(key, true);
    return std::move(result.value);
}

template <class T>
std::optional<T> StorageHelper::GetCacheData(const std::string& key) {
    auto text = CachedText(key);
    if (!text) return std::nullopt;
    auto result = Read<T>(*text);
    if (result.unreadable) ReportUnreadable(key, false);
    return std::move(result.value);
}

}  // namespace Nimbra
