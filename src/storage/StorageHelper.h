#pragma once
// Save storage as the managers see it: records become JSON (StorageRecord.h),
// every key saved in this run is kept in an in-memory save cache, written to
// the current user's file and, after each save, the whole cache goes to the
// host as the upload document. A save set coming back from the host replaces
// the cache and is announced with DownloadStorageEvent. Once the game starts
// the writer (StartWriter), the file step runs on the save writer thread and
// a save costs the main thread its serialisation only. Records with a
// WriteJson write their text into a kept buffer, and the cache entry and the
// upload document are rewritten in place, so a steady save allocates nothing.
// Static, main thread only; nothing here throws.

#include <concepts>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/events/GameEvents.h"
#include "storage/StorageJson.h"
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
    // file could not be written: logged). With the writer running the file is
    // queued for it and true means queued; a failed write is logged there.
    template <class T>
    static bool Save(std::string_view key, const T& data);

    // The record under `key`: from the cache if present, else from the user's
    // file; none when there is neither (a new player) or no current user.
    // Every text read is checked field by field (CheckRecord). A file that is
    // damaged (not JSON for T, empty, null, too large, too deep, or refused by
    // its check) is moved aside and the key's backup is tried: a good backup
    // becomes the record again (logged); when both are unusable both are kept
    // aside and none is returned, so the owner starts from its default. A
    // file that exists but cannot be read leaves the key alone for this run:
    // none is returned and nothing is written over it (see IsKeyLocked).
    template <class T>
    static std::optional<T> Load(const std::string& key);

    // The record held in the save cache under `key`, or none (also when the
    // cached text cannot be read as T: logged).
    template <class T>
    static std::optional<T> GetCacheData(const std::string& key);

    // The upload document: one JSON object, key -> the record's JSON as a string,
    // in the order the keys were first cached. Keys locked for the current
    // user are left out, so a default record never replaces the host's copy.
    static std::string GetCacheDataJson();

    // Delete the current user's file for `key` and its backup; the cache keeps
    // its entry. A locked key's files are left alone (logged).
    static void Clear(const std::string& key);

    // Replace the save cache with a save set from the host (a JSON object of
    // key -> record JSON string) and publish DownloadStorageEvent. JSON null or
    // empty text does nothing; text that is not an object of strings, or
    // larger than StorageManager::kMaxFileBytes, or nested deeper than
    // StorageJson::kMaxDepth, is refused (logged) and the cache stays. A key
    // whose record an owner has read in this run (Load, GetCacheData) is
    // judged as its file would be: a text that is empty, null, {}, not
    // readable as the record or refused by its field check is refused
    // (logged) and the key keeps its local record. While held (HoldServerData)
    // the latest set waits and is applied by AcceptServerData. True when the
    // cache was replaced.
    static bool UpdateServerStorageData(const std::string& data);
    // The game holds host save sets from its start until its records have
    // loaded, so a set arriving during start-up cannot stand in for them.
    static void HoldServerData();
    static void AcceptServerData();

    // The non-template halves of Save/Load, usable with ready JSON text.
    static bool SaveText(std::string_view key, std::string_view text);
    static std::optional<std::string> CachedText(const std::string& key);

    // True when `key` of the current user is left alone for this run because
    // its file could not be read or kept aside: saves of it stay in the cache.
    static bool IsKeyLocked(std::string_view key);

    // Stops every file write for this run (the data folder cannot be
    // written); saves stay in the cache and still go to the host.
    static void DisableFileSaves(const std::string& reason);

    // Called once per run, the first time progress cannot be saved (a key
    // locked, file saves disabled, or a write failed: a full disk), or at once when that happened
    // before the sink was set: the game shows kCannotSaveTip.
    using TroubleSink = std::function<void()>;
    static void SetTroubleSink(TroubleSink sink);
    static bool HadTrouble();
    static constexpr const char* kCannotSaveTip = "存档出了点问题，本次进度无法保存";

    // Moves file writes to the save writer thread from now on (the game calls
    // it at start). Without it every save writes its file before returning.
    static void StartWriter();
    // Waits until every queued record is on disk (or has been tried once
    // since the call, on a failing disk); an open event's records so far are
    // written first. Quit, going to the background and the quit signals call it.
    static void FlushWrites();
    // Flushes, then stops the thread: later saves write directly again.
    static void StopWriter();

    // The scope of one economic event (SaveEvent): saves made while it is
    // open are cached at once and written together, all or none, when the
    // outermost scope ends (StorageManager::WriteEvent); the upload goes out
    // once then. Scopes nest.
    static void BeginEvent(std::string_view name);
    static void EndEvent();

    // For tests: holds the writer's thread (SaveWriter::Hold) until the next flush.
    static void HoldWriterForTests(bool hold);

    // For tests: empty cache, no upload sink, no locked key, no trouble, no
    // writer thread (queued records are written first).
    static void ResetForTests();

private:
    enum class TextState { Absent, Record, Damaged };

    // The text buffer a save writes its record into: a kept one, or a fresh
    // one while another save is still using it (a save from inside a save).
    struct RecordBuffer {
        RecordBuffer();
        ~RecordBuffer();
        RecordBuffer(const RecordBuffer&) = delete;
        RecordBuffer& operator=(const RecordBuffer&) = delete;
        std::string own;
        std::string& text;
    };
    // Writes the upload document into a kept buffer (see GetCacheDataJson).
    static const std::string& UploadDocument();

    // Reads `text` into `out` and checks its fields. Empty text and JSON null
    // are Absent where `nullIsAbsent` (cached texts), else Damaged (a file).
    template <class T>
    static TextState Read(std::string_view text, bool nullIsAbsent, T& out) {
        if (text.empty()) return nullIsAbsent ? TextState::Absent : TextState::Damaged;
        if (text.size() > StorageManager::kMaxFileBytes ||
            StorageJson::NestsDeeperThan(text, StorageJson::kMaxDepth))
            return TextState::Damaged;
        try {
            auto json = nlohmann::ordered_json::parse(text);
            if (json.is_null()) return nullIsAbsent ? TextState::Absent : TextState::Damaged;
            out = json.template get<T>();
        } catch (const std::exception&) {
            // Also what an owner's own from_json raises (say std::stoi on a
            // key that is no number): every failure to read is a damaged text.
            return TextState::Damaged;
        }
        if constexpr (requires {
                          { CheckRecord(out) } -> std::convertible_to<bool>;
                      }) {
            if (!CheckRecord(out)) return TextState::Damaged;
        }
        return TextState::Record;
    }

    // Whether `text` is usable as the record an owner reads under a key.
    using TextCheck = bool (*)(std::string_view text);
    template <class T>
    static bool CheckText(std::string_view text) {
        T record{};
        return Read<T>(text, /*nullIsAbsent=*/false, record) == TextState::Record;
    }
    static void RegisterCheck(std::string_view key, TextCheck check);
    // The reason a host text for `key` is refused, or none when it is usable.
    static std::optional<std::string> RefuseHostText(std::string_view key, std::string_view text);

    // The file half of Load: `accept` reads a text into the caller's record
    // and returns true when it is usable. True when a record was accepted.
    using Accept = std::function<bool(std::string_view text)>;
    static bool LoadFromFile(const std::string& key, const Accept& accept);
    static void ReportUnreadableCache(const std::string& key);
    static void ReportUnwritable(std::string_view key);
    // Writes the records the open event saved so far as one event.
    static void WriteOpenEvent();
    // Waits for the writer's queue (FlushWrites without the open event).
    static void FlushQueue();
};

template <class T>
bool StorageHelper::Save(std::string_view key, const T& data) {
    if constexpr (requires(std::string & out) { WriteJson(out, data); }) {
        // The record writes its text straight into a kept buffer: no JSON tree.
        RecordBuffer buffer;
        WriteJson(buffer.text, data);
        return SaveText(key, buffer.text);
    } else {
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
}

template <class T>
std::optional<T> StorageHelper::Load(const std::string& key) {
    RegisterCheck(key, &CheckText<T>);
    if (!UserManager::UserID()) return std::nullopt;
    if (CachedText(key)) return GetCacheData<T>(key);
    std::optional<T> value;
    LoadFromFile(key, [&value](std::string_view text) {
        T record{};
        if (Read<T>(text, /*nullIsAbsent=*/false, record) != TextState::Record) return false;
        value = std::move(record);
        return true;
    });
    return value;
}

template <class T>
std::optional<T> StorageHelper::GetCacheData(const std::string& key) {
    RegisterCheck(key, &CheckText<T>);
    auto text = CachedText(key);
    if (!text) return std::nullopt;
    T record{};
    switch (Read<T>(*text, /*nullIsAbsent=*/true, record)) {
        case TextState::Record:
            return record;
        case TextState::Damaged:
            ReportUnreadableCache(key);
            break;
        case TextState::Absent:
            break;
    }
    return std::nullopt;
}

}  // namespace Nimbra
