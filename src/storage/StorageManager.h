#pragma once
// The file work of save storage: one file per user and key under
// <persistent data directory>/Save/<user id>/<key>. Only StorageHelper calls
// it; every operation takes the user id explicitly. Writes are atomic (a
// temporary file in the same folder, flushed, renamed over the old one), so a
// crash leaves the old or the new record, never a torn one. Main thread only.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Nimbra {

class StorageManager {
public:
    using UserId = std::optional<std::string>;

    // Root under which "Save" lives. The app sets it from the platform's
    // persistent data directory at start-up, tests from a temporary folder;
    // until then it is the working directory.
    static void SetPersistentDataPath(std::filesystem::path root);
    static const std::filesystem::path& PersistentDataPath();

    // Path of the key's file, or none when the user id or the key cannot name
    // a file inside the user's folder (logged by the callers).
    static std::optional<std::filesystem::path> FilePath(const UserId& userId,
                                                         std::string_view key);

    // Writes `data` to the key's file, creating the user's folder. False (and
    // an error logged) when there is no user, the id or key is unsafe, or the
    // file system fails; the old file is then left as it was.
    static bool Save(const UserId& userId, std::string_view key, std::string_view data);
    static bool SaveInLocalFile(const UserId& userId, std::string_view key, std::string_view val);

    // The file's whole text; empty text when there is no file.
    static std::string Load(const UserId& userId, std::string_view key);
    // The file's whole text, or none when there is no file or it cannot be read.
    static std::optional<std::string> LoadFromLocalFile(const UserId& userId, std::string_view key);

    // Delete the key's file if it exists.
    static void ClearLocalDefault(const UserId& userId, std::string_view key);
    static void ClearUserLocalStorage(const UserId& userId, std::string_view key);

    // Moves the key's file aside as "<key>.damaged" ("<key>.damaged.2", ... when
    // taken), so it is kept and never overwritten by the next save. Returns the
    // new path, or none when there was no file or it could not be moved.
    static std::optional<std::filesystem::path> MoveAsideDamaged(const UserId& userId,
                                                                 std::string_view key);
};

}  // namespace Nimbra
