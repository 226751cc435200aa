/*
 * Keeps the JSON text of saved records in a memory cache and passes it on to the save files and
 * the host's upload sink. SaveText caches first, then writes directly, queues on SaveWriter once
 * StartWriter has run, or notes the key for the open event, which WriteOpenEvent hands over as one
 * group. LoadFromFile goes the other way, trying the record, then the backup, and locks a key
 * whose files cannot be read or moved aside. UpdateServerStorageData swaps in a cache sent by the
 * host. One HelperState without a lock is shared throughout, so calls belong on one thread; the
 * writer thread works on its own copies.
 */
#include "storage/StorageHelper.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/KLog.h"
#include "storage/JsonText.h"
#include "storage/SaveWriter.h"

namespace Nimbra {

namespace {

constexpr const char* kTag = "KQ[StorageHelper]";

struct CachedRecord {
    std::string key;
    std::string text;  // the record's JSON text
};

struct HelperState {
    // key -> record JSON text, in the order the keys were first cached; this
    // order is also the member order of the upload document. Texts are
    // assigned in place, so a save of a known key reuses the entry's buffer.
    std::vector<CachedRecord> cache;
    // Lent to one RecordBuffer at a time; recordTextInUse marks the loan.
    std::string recordText;  // the buffer saves write their record into
    bool recordTextInUse = false;
    std::string upload;  // the upload document, rewritten after each save
    StorageHelper::UploadSink uploadSink;
    // "<user id>/<key>" of keys left alone for this run.
    std::set<std::string> locked;
    bool fileSavesDisabled = false;
    // Stays set once raised, so the player is told of the first trouble only, and a sink installed
    // later can still learn of it.
    bool hadTrouble = false;
    StorageHelper::TroubleSink troubleSink;
    std::unique_ptr<SaveWriter> writer;  // set once file writes go off the main thread
    // The open event (SaveEvent): its name, nesting depth, and the keys it
    // saved, written together when the outermost scope closes.
    int eventDepth = 0;
    std::string eventName;
    // Keys only, not texts: the text is looked up in the cache when the event is written, so a key
    // saved three times in one event is written once, with its last text.
    std::vector<std::string> eventKeys;
    std::vector<StorageManager::KeyText> eventRecords;
    bool eventUpload = false;
    // Keys whose records owners read, with the check a text must pass.
    std::vector<std::pair<std::string, bool (*)(std::string_view)>> checks;
    bool holdServerData = false;
    std::optional<std::string> heldServerData;  // the latest set while held
};

// Built on the first call. ResetForTests assigns into the same object, so a reference taken
// earlier still points at the live state.
HelperState& State() {
    static HelperState s_state;
    return s_state;
}

// A linear search over the cached keys. The pointer aims into the vector, so it must not be kept
// across a push_back or a replaced cache.
CachedRecord* FindCached(std::string_view key) {
    for (CachedRecord& record : State().cache)
        if (record.key == key) return &record;
    return nullptr;
}

// User "7" and key "Gold" give "7/Gold". With the user id in the name, a lock set for one user
// does not hold back another user's record of the same key.
std::string LockName(std::string_view userId, std::string_view key) {
    std::string name;
    name.append(userId).append("/").append(key);
    return name;
}

void ReportTrouble() {
    HelperState& state = State();
    if (state.hadTrouble) return;
    // Set before the sink is called, so a sink that causes another report does not come back here
    // in a loop.
    state.hadTrouble = true;
    if (state.troubleSink) state.troubleSink();
}

// Leaves the key alone for this run: logged once, the player told once.
void LockKey(const std::string& key, std::string_view why) {
    const auto& userId = UserManager::UserID();
    if (!userId) return;
    // insert reports false for a name already in the set, which keeps the log line and the report
    // to one per key and user.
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
            // Ok reaches the last line: the file was read, but its text was refused by the
            // caller's check.
            break;
    }
    return "not a readable record";
}

}  // namespace

void StorageHelper::SetUploadSink(UploadSink sink) {
    State().uploadSink = std::move(sink);
}

// Borrows the shared buffer if it is free. A record saved while another is still being written out
// gets its own string instead, so the outer text is not cleared under it.
StorageHelper::RecordBuffer::RecordBuffer()
    : text(State().recordTextInUse ? own : State().recordText) {
    if (&text == &State().recordText) State().recordTextInUse = true;
    text.clear();
}

StorageHelper::RecordBuffer::~RecordBuffer() {
    // Only the borrower of the shared buffer gives it back; a nested buffer using its own string
    // must leave the flag set for the outer one.
    if (&text == &State().recordText) State().recordTextInUse = false;
}

// True means the text was written, queued or joined to the open event, so it does not prove that
// the record is on disk yet. The cache takes the text in each case, even when the file write is
// refused.
bool StorageHelper::SaveText(std::string_view key, std::string_view text) {
    HelperState& state = State();
    if (CachedRecord* cached = FindCached(key))
        cached->text.assign(text);
    else
        state.cache.push_back({std::string(key), std::string(text)});
    const auto& userId = UserManager::UserID();
    // With no user there is no file to name: the text stays in the cache and neither a write nor
    // an upload follows.
    if (!userId) return false;
    // A failed write is logged by StorageManager; the upload still goes out so
    // the host keeps the newest copy even while the local disk refuses it.
    bool written = false;
    const bool inEvent = state.eventDepth > 0;
    if (!state.fileSavesDisabled && !IsKeyLocked(key)) {
        if (inEvent && StorageManager::CanName(userId, key)) {
            // Written with the event's other records when it ends.
            if (std::find(state.eventKeys.begin(), state.eventKeys.end(), key) ==
                state.eventKeys.end())
                state.eventKeys.emplace_back(key);
            written = true;
        } else if (!state.writer) {
            written = StorageManager::Save(userId, key, text);
            if (!written) ReportTrouble();
        } else if (StorageManager::CanName(userId, key)) {
            state.writer->Enqueue(userId, key, text);
            written = true;
        } else {
            written = StorageManager::Save(userId, key, text);  // refused and logged there
        }
    }
    // The writer thread only raises a flag; the sink is called from here. A failed background
    // write therefore shows up at the next save or flush, not at the moment it happens.
    if (state.writer && state.writer->TakeFailure()) ReportTrouble();
    // The host gets an event's records together too.
    if (inEvent)
        state.eventUpload = true;
    else if (state.uploadSink)
        state.uploadSink(UploadDocument());
    return written;
}

void StorageHelper::BeginEvent(std::string_view name) {
    HelperState& state = State();
    // Only the outermost scope names the event and resets its lists. "sale" with another event
    // opened inside brings the depth to 2 and is still written as "sale".
    if (state.eventDepth++ == 0) {
        state.eventName.assign(name);
        state.eventKeys.clear();
        state.eventUpload = false;
    }
}

void StorageHelper::EndEvent() {
    HelperState& state = State();
    // From depth 2 this drops to 1 and returns; from 1 it drops to 0 and goes on to write. A call
    // with no open event returns before the counter could go below zero.
    if (state.eventDepth == 0 || --state.eventDepth > 0) return;
    WriteOpenEvent();
    // One upload for the whole event, however many records it saved, and after the records went to
    // the files or the queue.
    if (state.eventUpload && state.uploadSink) state.uploadSink(UploadDocument());
    state.eventUpload = false;
}

// Writes what the event has saved so far and forgets those keys, without touching the depth or
// eventUpload. FlushWrites can thus call it in mid-event: later saves collect into a second group,
// and the upload still waits for the end.
void StorageHelper::WriteOpenEvent() {
    HelperState& state = State();
    const auto& userId = UserManager::UserID();
    state.eventRecords.clear();
    for (const std::string& key : state.eventKeys) {
        // A key can be gone by now if a host set replaced the cache during the event; it is then
        // left out.
        if (const CachedRecord* cached = FindCached(key))
            state.eventRecords.push_back({cached->key, cached->text});
    }
    if (!state.eventRecords.empty() && userId && !state.fileSavesDisabled) {
        if (state.writer) {
            state.writer->EnqueueEvent(userId, state.eventName, state.eventRecords);
        } else if (!StorageManager::WriteEvent(userId, state.eventName, state.eventRecords)) {
            ReportTrouble();
        }
    }
    state.eventKeys.clear();
    state.eventRecords.clear();
}

std::optional<std::string> StorageHelper::CachedText(const std::string& key) {
    const CachedRecord* cached = FindCached(key);
    if (!cached) return std::nullopt;
    // Returned as a copy, so it stays valid when a later save overwrites the entry.
    return cached->text;
}

std::string StorageHelper::GetCacheDataJson() {
    return UploadDocument();
}

// Each record goes in as a JSON string, not as a nested object: key Gold with text {"n":5} becomes
// {"Gold":"{\"n\":5}"}, the shape UpdateServerStorageData takes back. The reference is to a shared
// buffer that the next call rewrites; GetCacheDataJson returns a copy.
const std::string& StorageHelper::UploadDocument() {
    HelperState& state = State();
    const auto& userId = UserManager::UserID();
    // Locked keys are left out because their files could not be used, so the cached text may lack
    // the player's earlier progress. Testing for an empty set first saves building a lock name per
    // record in the usual case.
    const bool skipLocked = !state.locked.empty() && userId;
    std::string& out = state.upload;
    out.clear();
    JsonText::Object document(out);
    for (const CachedRecord& record : state.cache) {
        if (skipLocked && state.locked.contains(LockName(*userId, record.key))) continue;
        document.Member(record.key, record.text);
    }
    document.End();
    return out;
}

void StorageHelper::Clear(const std::string& key) {
    FlushQueue();  // a queued record must not land after its file is deleted
    // A locked file may still hold progress that could not be read this time, so it is not
    // deleted.
    if (IsKeyLocked(key)) {
        KLog::E(kTag, fmt::format("Clear; file kept, it could not be read this run; key={}", key));
        return;
    }
    StorageManager::ClearLocalDefault(UserManager::UserID(), key);
}

void StorageHelper::HoldServerData() {
    State().holdServerData = true;
}

void StorageHelper::AcceptServerData() {
    HelperState& state = State();
    // Lowered before the held set is applied; otherwise UpdateServerStorageData would just hold it
    // again.
    state.holdServerData = false;
    if (!state.heldServerData) return;
    const std::string data = std::move(*state.heldServerData);
    // Emptied before the set is applied, so a listener that calls back in here does not apply it a
    // second time.
    state.heldServerData.reset();
    KLog::W(kTag, "UpdateServerStorageData; the held save set is applied now");
    UpdateServerStorageData(data);
}

// One check per key: registering a key again replaces its earlier check.
void StorageHelper::RegisterCheck(std::string_view key, TextCheck check) {
    auto& checks = State().checks;
    for (auto& [known, existing] : checks) {
        if (known == key) {
            existing = check;
            return;
        }
    }
    checks.emplace_back(std::string(key), check);
}

// Returns the reason for refusing the text, or nullopt to accept it.
std::optional<std::string> StorageHelper::RefuseHostText(std::string_view key,
                                                         std::string_view text) {
    TextCheck check = nullptr;
    for (const auto& [known, existing] : State().checks)
        if (known == key) check = existing;
    if (!check) return std::nullopt;  // no owner reads it in this run: kept as it came
    std::string squeezed;             // the text without blanks, when it is short
    if (text.size() < 64)
        for (char c : text)
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') squeezed.push_back(c);
    if (squeezed.empty()) return "empty";
    if (squeezed == "null") return "null";
    if (squeezed == "{}") return "an empty record";
    if (!check(text)) return "not a readable record";
    return std::nullopt;
}

// Replaces the cache with the host's set, a JSON object whose values are record texts as strings.
// False means that the cache was not changed: the set was held, empty, null or malformed. True
// means that it was applied, even if single keys were refused.
bool StorageHelper::UpdateServerStorageData(const std::string& data) {
    HelperState& held = State();
    if (held.holdServerData) {
        KLog::W(kTag, "UpdateServerStorageData; held until the records have loaded");
        held.heldServerData = data;
        return false;
    }
    if (data.size() > StorageManager::kMaxFileBytes) {
        KLog::E(kTag, fmt::format("UpdateServerStorageData; too large; bytes={}; cache kept",
                                  data.size()));
        return false;
    }
    // Run on the raw text, before a tree is built from it.
    if (StorageJson::NestsDeeperThan(data, StorageJson::kMaxDepth)) {
        KLog::E(kTag, "UpdateServerStorageData; nests too deep; cache kept");
        return false;
    }
    // The ordered type keeps the host's member order, which becomes the cache order and so the
    // order of the next upload.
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
    // A full pass before anything is built: one value that is not a string, even the last, rejects
    // the whole set instead of applying half of it.
    for (const auto& [key, value] : set.items()) {
        if (!value.is_string()) {
            KLog::E(kTag, fmt::format("UpdateServerStorageData; not an object of strings; "
                                      "key={}; cache kept",
                                      key));
            return false;
        }
    }
    std::vector<CachedRecord> cache;
    cache.reserve(set.size());
    for (const auto& [key, value] : set.items()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (auto why = RefuseHostText(key, text)) {
            // As with a damaged file, the local record stays.
            KLog::E(kTag, fmt::format("UpdateServerStorageData; key refused, local record kept; "
                                      "key={}; reason={}",
                                      key, *why));
            // The local text takes the refused key's place in the new cache. If there is no local
            // text either, the key is left out.
            if (const CachedRecord* local = FindCached(key)) cache.push_back(*local);
            continue;
        }
        cache.push_back({key, text});
    }
    // A replacement, not a merge: a cached key that the set does not name is dropped from the
    // cache. Pointers from FindCached end here.
    State().cache = std::move(cache);
    // Sent after the swap, so listeners that read the cache find the new texts.
    DownloadStorageEvent::NotifyEvent();
    return true;
}

// Returns true once accept has taken a text, from the record or else from the backup. On false the
// owner starts from its default; unless the key was locked, later saves then write as usual.
bool StorageHelper::LoadFromFile(const std::string& key, const Accept& accept) {
    using Copy = StorageManager::Copy;
    using Status = StorageManager::ReadStatus;
    const auto& userId = UserManager::UserID();
    if (IsKeyLocked(key)) return false;
    // FlushQueue rather than FlushWrites, so that loading one key does not split an event that is
    // still open.
    FlushQueue();  // read what the last save of the key left, not an older file
    const auto record = StorageManager::Read(userId, key, Copy::Record);
    // Unreadable is kept apart from damaged: the content may be fine, so the file stays in place
    // and the lock stops saves from replacing it.
    if (record.status == Status::Unreadable) {
        LockKey(key, fmt::format("save file cannot be read; error={}", record.error));
        return false;
    }
    if (record.status == Status::Ok && accept(record.text)) return true;
    // Quiet only if both copies are missing. A missing record with a backup present goes on below
    // and is restored from it.
    if (record.status == Status::Missing &&
        StorageManager::Read(userId, key, Copy::Backup).status == Status::Missing)
        return false;  // a new player

    // The record is unusable: keep it where no save can overwrite it.
    if (record.status != Status::Missing) {
        auto aside = StorageManager::MoveAsideDamaged(userId, key, Copy::Record);
        // If the file cannot be moved, the next save would overwrite it, so the key is locked
        // instead.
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
        // The record is missing or moved aside by now, so there is no older record to keep as a
        // backup.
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

bool StorageHelper::IsKeyLocked(std::string_view key) {
    const auto& userId = UserManager::UserID();
    const auto& locked = State().locked;
    // False when no user is set, as locks are stored per user.
    return userId && !locked.empty() && locked.contains(LockName(*userId, key));
}

void StorageHelper::DisableFileSaves(const std::string& reason) {
    HelperState& state = State();
    // Only the first reason is logged. Saves still reach the cache and the upload sink afterwards;
    // SaveText and WriteOpenEvent just skip the files.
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

void StorageHelper::ReportUnwritable(std::string_view key) {
    KLog::E(kTag, fmt::format("Save; record cannot be written as JSON; key={}", key));
}

void StorageHelper::StartWriter() {
    HelperState& state = State();
    // Until this has run, saves are written on the calling thread. A second call keeps the running
    // writer and its queue.
    if (!state.writer) state.writer = std::make_unique<SaveWriter>();
}

void StorageHelper::FlushWrites() {
    HelperState& state = State();
    // Quitting or going to the background while an event spans frames (a
    // merge waits for its animation): what it saved so far goes now.
    if (state.eventDepth > 0) WriteOpenEvent();
    FlushQueue();
}

void StorageHelper::FlushQueue() {
    HelperState& state = State();
    if (!state.writer) return;
    // Waits until the queue is on disk or, when the disk refuses, until a try made since the call
    // has failed. Returning is therefore no proof of success; the failure flag is read next.
    state.writer->Flush();
    if (state.writer->TakeFailure()) ReportTrouble();
}

void StorageHelper::StopWriter() {
    FlushWrites();
    // Destroying the writer joins its thread. A job that failed during the flush gets one more try
    // on the way out; later saves are written directly again.
    State().writer.reset();
}

void StorageHelper::HoldWriterForTests(bool hold) {
    if (State().writer) State().writer->Hold(hold);
}

void StorageHelper::ResetForTests() {
    // The thread has to be joined before the state is replaced. Trouble found in this last flush
    // still goes to the old sink.
    StopWriter();
    State() = HelperState{};
}

}  // namespace Nimbra
