#include "storage/StorageManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "core/KLog.h"
#include "storage/UserManager.h"

namespace Nimbra {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTag = "KQ[StorageManager]";
constexpr int kMaxDamagedCopies = 1000;
constexpr const char* kBackupSuffix = ".bak";
constexpr const char* kTempMark = ".tmp";

fs::path& Root() {
    static fs::path s_root = ".";
    return s_root;
}

bool HasUser(const StorageManager::UserId& userId) {
    return userId && !userId->empty();
}

std::string Errno() {
    return std::strerror(errno);
}

// Closes a descriptor on every path out of a scope.
class Fd {
public:
    explicit Fd(int fd) : _fd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (_fd >= 0) ::close(_fd);
    }
    int get() const { return _fd; }
    // Closes now, reporting the failure (a write error may only show here).
    bool Close() {
        int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

// A rename or a new entry is durable only once its folder is flushed too; on
// file systems that do not order metadata a power cut could otherwise lose a
// completed save.
bool SyncFolder(const char* folder, std::string& error) {
    Fd fd(::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0 || ::fsync(fd.get()) != 0) {
        error = Errno();
        return false;
    }
    return true;
}

bool SyncFolder(const fs::path& folder, std::string& error) {
    return SyncFolder(folder.c_str(), error);
}

// Creates `folder` when missing and flushes its parent so the entry survives.
bool MakeFolder(const fs::path& folder, std::string& error) {
    if (::mkdir(folder.c_str(), 0755) == 0) return SyncFolder(folder.parent_path(), error);
    if (errno == EEXIST) {
        struct stat st {};
        if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
        error = std::strerror(ENOTDIR);
        return false;
    }
    error = Errno();
    return false;
}

// Root/Save and Root/Save/<user>.
bool MakeSaveFolders(const fs::path& saveFolder, const fs::path& userFolder, std::string& error) {
    std::error_code ec;
    if (!fs::exists(Root(), ec)) fs::create_directories(Root(), ec);
    return MakeFolder(saveFolder, error) && MakeFolder(userFolder, error);
}

// A name no other writer uses: this process's id and a counter (shared by
// the main thread and the save writer thread), written into `temp`, whose
// buffer is reused.
void TempName(const std::string& beside, std::string& temp) {
    static std::atomic<std::uint64_t> s_counter = 0;
    temp.assign(beside);
    temp.append(kTempMark);
    char digits[48];
    auto* end = fmt::format_to(digits, ".{}.{}", ::getpid(), ++s_counter);
    temp.append(digits, end);
}

// Created exclusively, so even a leftover file of the same name is never reused.
Fd CreateTemp(const std::string& beside, std::string& temp, std::string& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        TempName(beside, temp);
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) return Fd(fd);
        if (errno != EEXIST) break;
    }
    error = Errno();
    return Fd(-1);
}

bool WriteAll(int fd, std::string_view text, std::string& error) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Errno();
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Writes `text` to a fresh temp file beside `target` (in `folder`), flushed
// to the device, then renames it over `target` and flushes the folder.
// `temp` is a buffer for the temp file's name.
bool ReplaceAtomically(const std::string& target, const std::string& folder, std::string_view text,
                       std::string& temp, std::string& error) {
    Fd fd = CreateTemp(target, temp, error);
    if (fd.get() < 0) return false;
    // The data must be on the device before the rename makes it the record,
    // or a power loss could leave the new name pointing at an empty file.
    bool ok = WriteAll(fd.get(), text, error);
    if (ok && ::fsync(fd.get()) != 0) ok = false, error = Errno();
    if (!fd.Close() && ok) ok = false, error = Errno();
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false, error = Errno();
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    return SyncFolder(folder.c_str(), error);
}

StorageManager::FileRead ReadPath(const fs::path& path) {
    using Status = StorageManager::ReadStatus;
    StorageManager::FileRead result;
    // Non-blocking, so a pipe or device under a record name cannot stall the start.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        // ENOTDIR: a folder on the way is a file, so no record can be there.
        result.status = errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::Unreadable;
        result.error = Errno();
        return result;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        result.status = Status::Unreadable;
        result.error = Errno();
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.status = Status::Unreadable;
        result.error = "not a regular file";
        return result;
    }
    if (static_cast<std::uint64_t>(st.st_size) > StorageManager::kMaxFileBytes) {
        result.status = Status::TooLarge;
        return result;
    }
    // Read at most one byte past the limit: a file that grows meanwhile is
    // still refused without reading it whole.
    std::string text(StorageManager::kMaxFileBytes + 1, '\0');
    size_t got = 0;
    while (got < text.size()) {
        ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.status = Status::Unreadable;
            result.error = Errno();
            return result;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got > StorageManager::kMaxFileBytes) {
        result.status = Status::TooLarge;
        return result;
    }
    text.resize(got);
    result.status = Status::Ok;
    result.text = std::move(text);
    return result;
}

// Makes the current record the backup, as safely as a record is written: a
// hard link (or, where links are not supported, a copy) under a temp name is
// renamed over the old backup. The record itself is never absent meanwhile.
bool KeepBackup(const std::string& record, const std::string& backup, const std::string& folder,
                std::string& temp, std::string& error) {
    struct stat st {};
    if (::lstat(record.c_str(), &st) != 0) return errno == ENOENT ? true : (error = Errno(), false);
    if (!S_ISREG(st.st_mode)) return true;  // nothing that could be a record
    TempName(backup, temp);
    int linked = ::link(record.c_str(), temp.c_str());
    for (int attempt = 0; linked != 0 && errno == EEXIST && attempt < 100; ++attempt) {
        TempName(backup, temp);
        linked = ::link(record.c_str(), temp.c_str());
    }
    if (linked == 0) {
        if (::rename(temp.c_str(), backup.c_str()) != 0) {
            error = Errno();
            ::unlink(temp.c_str());
            return false;
        }
        return SyncFolder(folder.c_str(), error);
    }
    auto old = ReadPath(record);
    if (old.status != StorageManager::ReadStatus::Ok) {
        error = old.error.empty() ? "record too large to keep" : old.error;
        return false;
    }
    return ReplaceAtomically(backup, folder, old.text, temp, error);
}

// The file names of one key, built on its first write and kept per thread.
struct RecordPaths {
    std::string userId;
    std::string key;
    fs::path saveFolder;
    fs::path userFolder;
    std::string record;
    std::string backup;
};

// The kept names for a user and key that FilePath can name, under the
// current root (a new root drops the names kept for the old one).
const RecordPaths& PathsFor(const std::string& userId, std::string_view key) {
    thread_local std::string t_root;
    thread_local std::vector<RecordPaths> t_paths;
    if (t_root != Root().native()) {
        t_root = Root().native();
        t_paths.clear();
    }
    for (const RecordPaths& paths : t_paths)
        if (paths.key == key && paths.userId == userId) return paths;
    const fs::path record = *StorageManager::FilePath(userId, key);
    RecordPaths paths;
    paths.userId = userId;
    paths.key = std::string(key);
    paths.userFolder = record.parent_path();
    paths.saveFolder = paths.userFolder.parent_path();
    paths.record = record.native();
    paths.backup = StorageManager::FilePath(userId, key, StorageManager::Copy::Backup)->native();
    t_paths.push_back(std::move(paths));
    return t_paths.back();
}

std::optional<fs::path> Resolve(const StorageManager::UserId& userId, std::string_view key,
                                StorageManager::Copy copy, const char* op) {
    auto path = StorageManager::FilePath(userId, key, copy);
    if (!path) KLog::E(kTag, fmt::format("{}; invalid user id or key; key={}", op, key));
    return path;
}

}  // namespace

void StorageManager::SetPersistentDataPath(fs::path root) {
    Root() = std::move(root);
}

const fs::path& StorageManager::PersistentDataPath() {
    return Root();
}

bool StorageManager::CanName(const UserId& userId, std::string_view key) {
    // Keys follow the same rule as user ids: one plain name inside the folder.
    return userId && UserManager::IsValidUserId(*userId) && UserManager::IsValidUserId(key);
}

std::optional<fs::path> StorageManager::FilePath(const UserId& userId, std::string_view key,
                                                 Copy copy) {
    if (!CanName(userId, key)) return std::nullopt;
    fs::path path = Root() / "Save" / *userId / std::string(key);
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

bool StorageManager::WriteRecord(const UserId& userId, std::string_view key, std::string_view data,
                                 bool keepBackup) {
    if (!CanName(userId, key)) {
        KLog::E(kTag, fmt::format("SaveInLocalFile; invalid user id or key; key={}", key));
        return false;
    }
    const RecordPaths& paths = PathsFor(*userId, key);
    thread_local std::string t_temp;  // the temp file's name, its buffer reused
    std::string error;
    if (!MakeSaveFolders(paths.saveFolder, paths.userFolder, error)) {
        KLog::E(kTag,
                fmt::format("SaveInLocalFile; cannot create folder; key={}; error={}", key, error));
        return false;
    }
    const std::string& folder = paths.userFolder.native();
    if (keepBackup && !KeepBackup(paths.record, paths.backup, folder, t_temp, error)) {
        // The save itself still goes ahead: newer progress beats an older copy.
        KLog::E(kTag,
                fmt::format("SaveInLocalFile; backup not kept; key={}; error={}", key, error));
    }
    if (!ReplaceAtomically(paths.record, folder, data, t_temp, error)) {
        KLog::E(kTag, fmt::format("SaveInLocalFile; write failed; key={}; error={}", key, error));
        return false;
    }
    return true;
}

StorageManager::FileRead StorageManager::Read(const UserId& userId, std::string_view key,
                                              Copy copy) {
    FileRead result;
    if (!HasUser(userId)) {
        KLog::E(kTag, "LoadFromLocalFile; userId==null");
        return result;
    }
    auto path = Resolve(userId, key, copy, "LoadFromLocalFile");
    if (!path) return result;
    result = ReadPath(*path);
    return result;
}

std::string StorageManager::Load(const UserId& userId, std::string_view key) {
    return LoadFromLocalFile(userId, key).value_or(std::string());
}

std::optional<std::string> StorageManager::LoadFromLocalFile(const UserId& userId,
                                                             std::string_view key) {
    FileRead read = Read(userId, key);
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
    for (Copy copy : {Copy::Record, Copy::Backup}) {
        auto path = Resolve(userId, key, copy, "ClearUserLocalStorage");
        if (!path) return;
        std::error_code ec;
        fs::remove(*path, ec);
        if (ec) {
            KLog::E(kTag, fmt::format("ClearUserLocalStorage; delete failed; key={}; error={}", key,
                                      ec.message()));
        }
    }
}

std::optional<fs::path> StorageManager::MoveAsideDamaged(const UserId& userId, std::string_view key,
                                                         Copy copy) {
    auto path = FilePath(userId, key, copy);
    std::error_code ec;
    if (!path || !fs::exists(fs::symlink_status(*path, ec))) return std::nullopt;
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
        SyncFolder(aside.parent_path(), error);
        return aside;
    }
    KLog::E(kTag, fmt::format("MoveAsideDamaged; too many damaged copies; key={}", key));
    return std::nullopt;
}

bool StorageManager::IsTempName(std::string_view name) {
    const std::string_view mark = kTempMark;
    return name.ends_with(mark) || name.find(std::string(mark) + ".") != std::string_view::npos;
}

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
    clean(save, false);
    for (const auto& entry : fs::directory_iterator(save, ec)) {
        if (entry.is_directory(ec) && !entry.is_symlink(ec)) clean(entry.path(), true);
    }
    return removed;
}

bool StorageManager::CheckWritable(std::string& error) {
    const fs::path save = Root() / "Save";
    std::error_code ec;
    fs::create_directories(Root(), ec);
    if (!fs::is_directory(Root(), ec)) {
        error = ec ? ec.message() : std::string(std::strerror(ENOTDIR));
        return false;
    }
    if (!MakeFolder(save, error)) return false;
    std::string probe;
    Fd fd = CreateTemp((save / ".probe").native(), probe, error);
    if (fd.get() < 0) return false;
    fd.Close();
    ::unlink(probe.c_str());
    return true;
}

}  // namespace Nimbra
