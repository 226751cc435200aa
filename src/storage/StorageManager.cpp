/*
 * Keeps each user's records as plain files in a folder per user, and replaces them so that a
 * stopped run leaves either the old text or the new. A write passes through the same steps in
 * order: check the names, make the folders, finish a journal left by an earlier event, copy the
 * old record to its backup, replace the record. An event of several records first puts all its
 * texts into one journal file, so the set can be completed later. Reads do not look at the
 * journal, so FinishInterruptedEvents has to run before records are loaded for an interrupted
 * event to be seen whole. The root path is shared by all threads without a lock, while built file
 * names are kept per thread.
 */
#include "storage/StorageManager.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "core/KLog.h"
#include "engine/platform/Platform.h"
#include "storage/AtomicFile.h"
#include "storage/JsonText.h"
#include "storage/UserManager.h"

namespace Nimbra {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTag = "KQ[StorageManager]";
constexpr int kMaxDamagedCopies = 1000;
constexpr const char* kBackupSuffix = ".bak";

using AtomicFile::Fd;
using AtomicFile::MakeFolder;
using AtomicFile::ReplaceAtomically;
using AtomicFile::SyncFolder;

// A function-local static is built on first use, so other static initialisers may call this. Until
// a root is set, paths are relative to the working directory.
fs::path& Root() {
    static fs::path s_root = ".";
    return s_root;
}

// A null id and an empty one both count as no user.
bool HasUser(const StorageManager::UserId& userId) {
    return userId && !userId->empty();
}

// Root/Save and Root/Save/<user>.
bool MakeSaveFolders(const fs::path& saveFolder, const fs::path& userFolder, std::string& error) {
    // The error code from creating the root is not examined; the result comes from the two
    // MakeFolder calls, parent before child.
    std::error_code ec;
    if (!fs::exists(Root(), ec)) fs::create_directories(Root(), ec);
    return MakeFolder(saveFolder, error) && MakeFolder(userFolder, error);
}

// The file names of one key, built on its first write and kept per thread.
struct RecordPaths {
    std::string userId;
    std::string key;
    fs::path saveFolder;
    fs::path userFolder;
    std::string record;
    std::string backup;
    // One journal per user folder, so every key of a user has the same path here.
    std::string journal;
};

// The kept names for a user and key that FilePath can name, under the
// current root (a new root drops the names kept for the old one).
const RecordPaths& PathsFor(const std::string& userId, std::string_view key) {
    // The returned reference holds until this thread calls again after a root change, which clears
    // the list. Other threads build their own entries, so no lock is needed for the list.
    thread_local std::string t_root;
    // A deque: a kept entry stays where it is while others are added.
    thread_local std::deque<RecordPaths> t_paths;
    if (t_root != Root().native()) {
        t_root = Root().native();
        t_paths.clear();
    }
    for (const RecordPaths& paths : t_paths)
        if (paths.key == key && paths.userId == userId) return paths;
    // FilePath gives none for a name that CanName refuses, and dereferencing that is undefined
    // behaviour, so callers check CanName first.
    const fs::path record = *StorageManager::FilePath(userId, key);
    RecordPaths paths;
    paths.userId = userId;
    paths.key = std::string(key);
    paths.userFolder = record.parent_path();
    paths.saveFolder = paths.userFolder.parent_path();
    paths.record = record.native();
    paths.backup = StorageManager::FilePath(userId, key, StorageManager::Copy::Backup)->native();
    paths.journal = (paths.userFolder / StorageManager::kJournalName).native();
    t_paths.push_back(std::move(paths));
    return t_paths.back();
}

// The record half of a save: the old record becomes the backup, the new one
// replaces it. The caller has made the folders and finished any journal.
bool WriteOne(const RecordPaths& paths, std::string_view data, bool keepBackup) {
    thread_local std::string t_temp;  // the temp file's name, its buffer reused
    std::string error;
    const std::string& folder = paths.userFolder.native();
    // The backup has to be made before the replacement, while the record's name still leads to the
    // old text. With keepBackup false an existing backup stays as it is.
    if (keepBackup && !AtomicFile::KeepBackup(paths.record, paths.backup, folder,
                                              StorageManager::kMaxFileBytes, t_temp, error)) {
        // The save itself still goes ahead: newer progress beats an older copy.
        KLog::E(kTag, fmt::format("SaveInLocalFile; backup not kept; key={}; error={}", paths.key,
                                  error));
    }
    if (!ReplaceAtomically(paths.record, folder, data, t_temp, error)) {
        KLog::E(kTag,
                fmt::format("SaveInLocalFile; write failed; key={}; error={}", paths.key, error));
        return false;
    }
    Engine::Platform::PersistentDataWritten();  // the browser stores the folder in IndexedDB
    return true;
}

// A journal holds several records of one event; each is at most a record's size.
constexpr std::size_t kMaxJournalBytes = 8 * StorageManager::kMaxFileBytes;

// Completes the event a journal in the user's folder still holds: every
// record of it that the folder does not hold yet is written, then the
// journal goes. Runs before any write to the folder, so no later save can be
// overwritten by an older event. True when no journal is left standing; an
// unreadable journal is kept aside as damaged (logged) and does not stand.
bool FinishJournal(const std::string& userId, const fs::path& userFolder,
                   const std::string& journal) {
    struct stat st {};
    // Having no journal is the usual case and costs this one call. lstat looks at the name itself,
    // so a dangling link is not taken for a missing journal; errors other than ENOENT go on to
    // ReadPath.
    if (::lstat(journal.c_str(), &st) != 0 && errno == ENOENT) return true;
    const auto read = AtomicFile::ReadPath(journal, kMaxJournalBytes);
    if (read.status == StorageManager::ReadStatus::Missing) return true;
    // All records are collected before one is written, so a journal that turns out malformed
    // halfway through changes no record.
    std::vector<std::pair<std::string, std::string>> records;
    std::string event;
    // A journal that is too large or cannot be read is treated like one that does not parse: it is
    // moved aside below.
    bool readable = read.status == StorageManager::ReadStatus::Ok;
    if (readable) {
        try {
            const auto json = nlohmann::ordered_json::parse(read.text);
            event = json.at("event").get<std::string>();
            for (const auto& [key, text] : json.at("records").items())
                records.emplace_back(key, text.get<std::string>());
        } catch (const std::exception&) {
            readable = false;
        }
    }
    std::string error;
    if (!readable) {
        const std::string aside = journal + ".damaged";
        // rename replaces an existing target, so only the latest unreadable journal of a user is
        // kept under this name.
        if (::rename(journal.c_str(), aside.c_str()) != 0) {
            KLog::E(kTag, fmt::format("FinishJournal; unreadable journal cannot be moved aside; "
                                      "error={}",
                                      AtomicFile::Errno()));
            return false;
        }
        SyncFolder(userFolder, error);
        KLog::E(kTag, fmt::format("FinishJournal; journal unreadable, moved aside; user={}; "
                                  "reason={}",
                                  userId, read.error.empty() ? "not an event" : read.error));
        return true;
    }
    for (const auto& [key, text] : records) {
        // The keys come from a file, so they are checked before they become paths; PathsFor relies
        // on it too.
        if (!StorageManager::CanName(userId, key)) {
            KLog::E(kTag, fmt::format("FinishJournal; invalid key skipped; event={}", event));
            continue;
        }
        const RecordPaths& paths = PathsFor(userId, key);
        const auto current = AtomicFile::ReadPath(paths.record, StorageManager::kMaxFileBytes);
        // Skipping records already in place protects their backups. Say an event takes gold from
        // 50 to 40 and items from 3 to 4, and the run stops after gold: gold holds 40 and its
        // backup 50. Finishing skips gold and writes items. Writing gold again would copy 40 over
        // the 50 in the backup.
        if (current.status == StorageManager::ReadStatus::Ok && current.text == text) continue;
        // The journal stays on failure, and the next attempt skips what was written by then.
        if (!WriteOne(paths, text, /*keepBackup=*/true)) return false;
    }
    // The journal goes last, because until every record is in place it is the only full copy of
    // the event.
    if (!AtomicFile::Remove(journal, userFolder.native(), error)) {
        KLog::E(kTag, fmt::format("FinishJournal; journal not removed; event={}; error={}", event,
                                  error));
        return false;
    }
    KLog::W(kTag, fmt::format("FinishJournal; interrupted event completed; user={}; event={}; "
                              "records={}",
                              userId, event, records.size()));
    return true;
}

// FilePath with a log line for a refused name; `op` tells the log which operation asked.
std::optional<fs::path> Resolve(const StorageManager::UserId& userId, std::string_view key,
                                StorageManager::Copy copy, const char* op) {
    auto path = StorageManager::FilePath(userId, key, copy);
    if (!path) KLog::E(kTag, fmt::format("{}; invalid user id or key; key={}", op, key));
    return path;
}

}  // namespace

// Only stores the path; folders are made by the first write. Since Root() has no lock, call this
// while no other thread is saving or loading.
void StorageManager::SetPersistentDataPath(fs::path root) {
    Root() = std::move(root);
}

const fs::path& StorageManager::PersistentDataPath() {
    return Root();
}

// The null test comes first because the next one dereferences the id. The journal's name is
// refused as a key because a record stored there would be read as an event by FinishJournal.
bool StorageManager::CanName(const UserId& userId, std::string_view key) {
    // Keys follow the same rule as user ids: one plain name inside the folder.
    return userId && UserManager::IsValidUserId(*userId) && UserManager::IsValidUserId(key) &&
           key != kJournalName;
}

std::optional<fs::path> StorageManager::FilePath(const UserId& userId, std::string_view key,
                                                 Copy copy) {
    if (!CanName(userId, key)) return std::nullopt;
    fs::path path = Root() / "Save" / *userId / std::string(key);
    // += extends the file name where /= would add a folder: with root /data, user u1 and key gold,
    // the record is /data/Save/u1/gold and the backup /data/Save/u1/gold.bak.
    if (copy == Copy::Backup) path += kBackupSuffix;
    return path;
}

bool StorageManager::Save(const UserId& userId, std::string_view key, std::string_view data) {
    if (!userId) {
        KLog::E(kTag, "SaveLocalDefault; userId == null");
        return false;
    }
    return SaveInLocalFile(userId, key, data);
}

bool StorageManager::SaveInLocalFile(const UserId& userId, std::string_view key,
                                     std::string_view val) {
    if (!HasUser(userId)) {
        KLog::E(kTag, "SaveInLocalFile; userId==null");
        return false;
    }
    return WriteRecord(userId, key, val, /*keepBackup=*/true);
}

// Every single-record save ends up here. The name check has to precede PathsFor, and the folders
// must exist before a journal or record can be written into them.
bool StorageManager::WriteRecord(const UserId& userId, std::string_view key, std::string_view data,
                                 bool keepBackup) {
    if (!CanName(userId, key)) {
        KLog::E(kTag, fmt::format("SaveInLocalFile; invalid user id or key; key={}", key));
        return false;
    }
    const RecordPaths& paths = PathsFor(*userId, key);
    std::string error;
    if (!MakeSaveFolders(paths.saveFolder, paths.userFolder, error)) {
        KLog::E(kTag,
                fmt::format("SaveInLocalFile; cannot create folder; key={}; error={}", key, error));
        return false;
    }
    // A save is refused while an older journal stands. If the journal holds gold 40 and a save of
    // 60 went ahead, finishing the journal afterwards would set gold back to 40.
    if (!FinishJournal(*userId, paths.userFolder, paths.journal)) {
        KLog::E(kTag,
                fmt::format("SaveInLocalFile; an earlier event is not finished; key={}", key));
        return false;
    }
    return WriteOne(paths, data, keepBackup);
}

bool StorageManager::WriteEvent(const UserId& userId, std::string_view event,
                                std::span<const KeyText> records) {
    // No records is a success that touches nothing. A single record needs no journal, since
    // replacing one file is already all or nothing.
    if (records.size() <= 1) {
        return records.empty() || WriteRecord(userId, records[0].key, records[0].text, true);
    }
    // Every key is checked before the journal is written: FinishJournal skips keys it cannot name,
    // so a bad one let through would leave the event partly applied.
    for (const KeyText& record : records) {
        if (!CanName(userId, record.key)) {
            KLog::E(kTag, fmt::format("WriteEvent; invalid user id or key; event={}; key={}", event,
                                      record.key));
            return false;
        }
    }
    // All records belong to one user, so the first one's folders and journal serve the whole
    // event. The reference is still used after the later PathsFor calls, which is why kept entries
    // must not move.
    const RecordPaths& first = PathsFor(*userId, records[0].key);
    const std::string& folder = first.userFolder.native();
    std::string error;
    if (!MakeSaveFolders(first.saveFolder, first.userFolder, error)) {
        KLog::E(kTag,
                fmt::format("WriteEvent; cannot create folder; event={}; error={}", event, error));
        return false;
    }
    if (!FinishJournal(*userId, first.userFolder, first.journal)) {
        KLog::E(kTag, fmt::format("WriteEvent; an earlier event is not finished; event={}", event));
        return false;
    }
    // The journal first: once it is on disk the event counts as done, and a
    // run stopped among the records below completes it at the next start.
    thread_local std::string t_journal;
    thread_local std::string t_temp;
    // The buffer keeps its text from the previous event on this thread; clearing drops the text
    // before the new document is appended.
    t_journal.clear();
    JsonText::Object journal(t_journal);
    journal.Member("event", event);
    journal.Key("records");
    // The inner object has to end before the outer one. The result is what FinishJournal parses:
    // {"event":"buy","records":{"gold":"40","items":"4"}}, each record's JSON held as a string.
    JsonText::Object members(t_journal);
    for (const KeyText& record : records) members.Member(record.key, record.text);
    members.End();
    journal.End();
    if (!ReplaceAtomically(first.journal, folder, t_journal, t_temp, error)) {
        KLog::E(kTag,
                fmt::format("WriteEvent; journal not written; event={}; error={}", event, error));
        return false;
    }
    for (const KeyText& record : records) {
        // Stops at the first failure. False does not mean the event is lost here: its journal is
        // on disk, and the next write for this user completes it before writing anything newer.
        if (!WriteOne(PathsFor(*userId, record.key), record.text, /*keepBackup=*/true)) {
            KLog::E(kTag, fmt::format("WriteEvent; left in its journal, finished before the next "
                                      "save; event={}",
                                      event));
            return false;
        }
    }
    if (!AtomicFile::Remove(first.journal, folder, error)) {
        // Harmless: the records match it, so finishing it writes nothing.
        KLog::E(kTag,
                fmt::format("WriteEvent; journal not removed; event={}; error={}", event, error));
    }
    return true;
}

// Counts the journals that no longer stand, so one moved aside as unreadable is included. Without
// a Save folder the loop has no entries and the result is 0.
int StorageManager::FinishInterruptedEvents() {
    int finished = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Root() / "Save", ec)) {
        // is_directory follows links, so the second test is what keeps a linked folder out.
        if (!entry.is_directory(ec) || entry.is_symlink(ec)) continue;
        const std::string userId = entry.path().filename().string();
        const fs::path journal = entry.path() / kJournalName;
        if (!fs::exists(fs::symlink_status(journal, ec))) continue;
        // The folder's name stands in for the user id, so a folder that could not belong to a user
        // is passed over with its journal untouched.
        if (UserManager::IsValidUserId(userId) && FinishJournal(userId, entry.path(), journal))
            ++finished;
    }
    return finished;
}

StorageManager::FileRead StorageManager::Read(const UserId& userId, std::string_view key,
                                              Copy copy) {
    FileRead result;
    // Without a user or a usable name, a default FileRead goes back and the disk is not touched.
    if (!HasUser(userId)) {
        KLog::E(kTag, "LoadFromLocalFile; userId==null");
        return result;
    }
    auto path = Resolve(userId, key, copy, "LoadFromLocalFile");
    if (!path) return result;
    result = AtomicFile::ReadPath(*path, kMaxFileBytes);
    return result;
}

// An empty string can mean no user, no file, a failed read or an empty file; LoadFromLocalFile
// keeps the empty file apart from the rest, and Read gives the status.
std::string StorageManager::Load(const UserId& userId, std::string_view key) {
    return LoadFromLocalFile(userId, key).value_or(std::string());
}

std::optional<std::string> StorageManager::LoadFromLocalFile(const UserId& userId,
                                                             std::string_view key) {
    FileRead read = Read(userId, key);
    // A missing file returns none without a log line, since a key that was never saved is an
    // ordinary case; only failed reads and oversized files are logged.
    if (read.status == ReadStatus::Ok) return std::move(read.text);
    if (read.status == ReadStatus::Unreadable) {
        KLog::E(kTag,
                fmt::format("LoadFromLocalFile; read failed; key={}; error={}", key, read.error));
    } else if (read.status == ReadStatus::TooLarge) {
        KLog::E(kTag, fmt::format("LoadFromLocalFile; file too large; key={}", key));
    }
    return std::nullopt;
}

void StorageManager::ClearLocalDefault(const UserId& userId, std::string_view key) {
    if (!userId) {
        KLog::E(kTag, "ClearLocalDefault; userId == null");
        return;
    }
    ClearUserLocalStorage(userId, key);
}

void StorageManager::ClearUserLocalStorage(const UserId& userId, std::string_view key) {
    // The backup goes too, or the cleared record could be restored from it. A failed delete is
    // logged and the loop still tries the other copy.
    for (Copy copy : {Copy::Record, Copy::Backup}) {
        auto path = Resolve(userId, key, copy, "ClearUserLocalStorage");
        // Both copies follow the same name rule, so returning here logs a bad name once, not
        // twice.
        if (!path) return;
        std::error_code ec;
        // Removing a file that does not exist sets no error, so clearing a key twice is silent.
        fs::remove(*path, ec);
        if (ec) {
            KLog::E(kTag, fmt::format("ClearUserLocalStorage; delete failed; key={}; error={}", key,
                                      ec.message()));
        }
    }
}

// None means either that there was nothing to move or that the file is still in place; only the
// second is logged.
std::optional<fs::path> StorageManager::MoveAsideDamaged(const UserId& userId, std::string_view key,
                                                         Copy copy) {
    auto path = FilePath(userId, key, copy);
    std::error_code ec;
    if (!path || !fs::exists(fs::symlink_status(*path, ec))) return std::nullopt;
    // Looks for the first free name, since rename would silently replace an older copy. For key
    // gold the names run gold.damaged, gold.damaged.2, up to gold.damaged.1000; a damaged backup
    // starts at gold.bak.damaged.
    for (int i = 1; i <= kMaxDamagedCopies; ++i) {
        fs::path aside = *path;
        aside += i == 1 ? std::string(".damaged") : fmt::format(".damaged.{}", i);
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(*path, aside, ec);
        if (ec) {
            KLog::E(kTag, fmt::format("MoveAsideDamaged; rename failed; key={}; error={}", key,
                                      ec.message()));
            return std::nullopt;
        }
        std::string error;
        // A failed sync does not change the result, because the file already has its new name.
        SyncFolder(aside.parent_path(), error);
        return aside;
    }
    KLog::E(kTag, fmt::format("MoveAsideDamaged; too many damaged copies; key={}", key));
    return std::nullopt;
}

bool StorageManager::IsTempName(std::string_view name) {
    return AtomicFile::IsTempName(name);
}

// Names alone decide what goes, not age, so run this while no save is being written.
int StorageManager::CleanStaleTemps() {
    int removed = 0;
    std::error_code ec;
    const fs::path save = Root() / "Save";
    auto clean = [&removed](const fs::path& folder, bool foldersToo) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            if (!IsTempName(name)) continue;
            const bool isFolder = entry.is_directory(ec) && !entry.is_symlink(ec);
            if (isFolder && !foldersToo) continue;
            // A folder under a temp name (left by hand or an old version) only
            // goes when empty; its contents are not ours to judge.
            if (fs::remove(entry.path(), ec)) {
                ++removed;
                KLog::W(kTag, fmt::format("CleanStaleTemps; removed; file={}", name));
            }
        }
    };
    // Folders directly inside Save belong to users, so here only files are removed, even if a
    // folder's name looks like a temp name. Inside a user's folder, empty folders with such a name
    // go as well.
    clean(save, false);
    for (const auto& entry : fs::directory_iterator(save, ec)) {
        if (entry.is_directory(ec) && !entry.is_symlink(ec)) clean(entry.path(), true);
    }
    return removed;
}

// Tests by really creating a file, in the folder that saves would use, and leaves the folders it
// made in place.
bool StorageManager::CheckWritable(std::string& error) {
    const fs::path save = Root() / "Save";
    std::error_code ec;
    fs::create_directories(Root(), ec);
    if (!fs::is_directory(Root(), ec)) {
        // If the root exists but is a plain file, is_directory returns false without an error, so
        // ENOTDIR supplies the text.
        error = ec ? ec.message() : std::string(std::strerror(ENOTDIR));
        return false;
    }
    if (!MakeFolder(save, error)) return false;
    // Records go into the user's own folder: that is the one that must take a file.
    const auto& userId = UserManager::UserID();
    fs::path folder = save;
    // With no usable current user the probe goes into Save itself.
    if (userId && UserManager::IsValidUserId(*userId)) {
        folder /= *userId;
        if (!MakeFolder(folder, error)) {
            // The relative folder is put in front so the message shows which level failed, for
            // example "Save/u1: Permission denied".
            error = fmt::format("{}: {}", (fs::path("Save") / *userId).string(), error);
            return false;
        }
    }
    std::string probe;
    // CreateTemp fills `probe` with the name it really used, and that is the name to unlink, not
    // the base passed in.
    Fd fd = AtomicFile::CreateTemp((folder / ".probe").native(), probe, error);
    if (fd.get() < 0) return false;
    fd.Close();
    ::unlink(probe.c_str());
    return true;
}

}  // namespace Nimbra
