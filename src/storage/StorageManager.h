#pragma once
// The file work of save storage: one file per user and key under
// <persistent data directory>/Save/<user id>/<key>, and beside it one backup
// generation "<key>.bak" holding the record as it was before the latest save.
// Only StorageHelper calls it; every operation takes the user id explicitly.
// Writes are atomic (AtomicFile: a uniquely named temporary file in the same
// folder, flushed, renamed over the old one, the folder flushed after each rename),
// so a crash or power loss leaves the old or the new record, never a torn
// one, and the backup is always a completed earlier save. All writes go
// through WriteRecord, which the save writer thread calls as well. Main
// thread only, but for WriteRecord.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "storage/AtomicFile.h"

namespace Nimbra {

class StorageManager {
public:
    using UserId = std::optional<std::string>;

    // Save files larger than this are refused as damaged before being parsed.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    // Which generation of a key's record a call is about.
    enum class Copy { Record, Backup };

    // Ok, Missing, TooLarge (over kMaxFileBytes) or Unreadable, with the text.
    using ReadStatus = AtomicFile::ReadStatus;
    using FileRead = AtomicFile::FileRead;

    // Root under which "Save" lives. The app sets it from the platform's
    // persistent data directory at start-up, tests from a temporary folder;
    // until then it is the working directory.
    static void SetPersistentDataPath(std::filesystem::path root);
    static const std::filesystem::path& PersistentDataPath();

    // Path of the key's file (or its backup), or none when the user id or the
    // key cannot name a file inside the user's folder (logged by the callers).
    static std::optional<std::filesystem::path> FilePath(const UserId& userId, std::string_view key,
                                                         Copy copy = Copy::Record);
    // True when FilePath names a file for the user and key (builds no path).
    static bool CanName(const UserId& userId, std::string_view key);

    // Writes `data` to the key's file, creating the user's folder; the record
    // it replaces becomes the backup. False (and an error logged) when there
    // is no user, the id or key is unsafe, or the file system fails; the old
    // file is then left as it was.
    static bool Save(const UserId& userId, std::string_view key, std::string_view data);
    static bool SaveInLocalFile(const UserId& userId, std::string_view key, std::string_view val);
    // The single write path of one record (WriteEvent writes several). It
    // first completes an event a journal of the folder still holds. With `keepBackup` false the
    // backup is left as it is (used when a record is restored from that very backup). Each thread
    // keeps the file names of the keys it wrote, so a steady save builds no
    // path and allocates nothing.
    static bool WriteRecord(const UserId& userId, std::string_view key, std::string_view data,
                            bool keepBackup);

    // One record of an event: the key and its JSON text.
    struct KeyText {
        std::string_view key;
        std::string_view text;
    };
    // Name of the file in a user's folder that holds the records of the
    // event being written; never a key.
    static constexpr const char* kJournalName = ".event";

    // Writes the records of one event so that a crash at any moment leaves
    // all of them or none: the records go into the user's journal first
    // (written atomically and flushed), then each record is saved as by
    // WriteRecord, then the journal is removed. A journal left by a run that
    // stopped is completed before the next write to the folder, and at start
    // (FinishInterruptedEvents). One record is a plain WriteRecord. False
    // (logged) when the records could not all be written; what was on disk
    // then still agrees, through the journal.
    static bool WriteEvent(const UserId& userId, std::string_view event,
                           std::span<const KeyText> records);
    // Completes the events that journals in every user's folder still hold.
    // Call once at start, before the first save, holding the data folder's
    // lock. Returns how many were completed.
    static int FinishInterruptedEvents();

    // Reads one generation of the key's file, telling a missing file from one
    // that cannot be read and from one that is too large.
    static FileRead Read(const UserId& userId, std::string_view key, Copy copy = Copy::Record);

    // The file's whole text; empty text when there is no file.
    static std::string Load(const UserId& userId, std::string_view key);
    // The file's whole text, or none when there is no file or it cannot be read.
    static std::optional<std::string> LoadFromLocalFile(const UserId& userId, std::string_view key);

    // Delete the key's file and its backup if they exist.
    static void ClearLocalDefault(const UserId& userId, std::string_view key);
    static void ClearUserLocalStorage(const UserId& userId, std::string_view key);

    // Moves one generation aside as "<name>.damaged" ("<name>.damaged.2", ...
    // when taken), so it is kept and never overwritten by the next save.
    // Returns the new path, or none when there was no file or it could not be
    // moved.
    static std::optional<std::filesystem::path> MoveAsideDamaged(const UserId& userId,
                                                                 std::string_view key,
                                                                 Copy copy = Copy::Record);

    // True for names of temporary files (ours, and the fixed "<key>.tmp" of
    // earlier versions), which are never records.
    static bool IsTempName(std::string_view fileName);

    // Removes temporary files left in every user's folder by a run that was
    // killed. Call once at start, while holding the data folder's lock.
    // Returns how many were removed.
    static int CleanStaleTemps();

    // Makes sure "Save" and the current user's folder in it exist under the
    // root and a file can be created in the user's folder. False with the
    // reason in `error` when it cannot be written.
    static bool CheckWritable(std::string& error);
};

}  // namespace Nimbra
