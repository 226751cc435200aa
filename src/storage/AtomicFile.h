#pragma once
// The POSIX file steps under save storage: whole-file reads bounded in size,
// files replaced atomically (a uniquely named temporary file beside the
// target, flushed, renamed over it, the folder flushed), hard-linked backups
// and durable folders. Every name is passed in; nothing here knows users or
// keys. Safe from any thread.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Nimbra::AtomicFile {

enum class ReadStatus {
    Ok,          // `text` holds the whole file
    Missing,     // no such file
    TooLarge,    // over the limit: counts as damaged, never parsed
    Unreadable,  // exists but cannot be read (permission, not a file, I/O error)
};
struct FileRead {
    ReadStatus status = ReadStatus::Missing;
    std::string text;
    std::string error;  // why it is unreadable, for the log
};

// Closes a descriptor on every path out of a scope.
class Fd {
public:
    explicit Fd(int fd) : _fd(fd) {}
    Fd(Fd&& other) noexcept : _fd(other._fd) { other._fd = -1; }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd& operator=(Fd&&) = delete;
    ~Fd();
    int get() const { return _fd; }
    // Closes now, reporting the failure (a write error may only show here).
    bool Close();

private:
    int _fd;
};

// The text of errno, for logs.
std::string Errno();

// Flushes a folder, so a rename or a new entry in it is durable.
bool SyncFolder(const char* folder, std::string& error);
bool SyncFolder(const std::filesystem::path& folder, std::string& error);

// Creates `folder` when missing and flushes its parent so the entry survives.
bool MakeFolder(const std::filesystem::path& folder, std::string& error);

// A fresh temp file beside `beside` ("<beside>.tmp.<pid>.<n>"), created
// exclusively; its name goes to `temp` (a reused buffer). Fd(-1) on failure.
Fd CreateTemp(const std::string& beside, std::string& temp, std::string& error);

// Writes `text` to a fresh temp file beside `target` (in `folder`), flushed
// to the device, then renames it over `target` and flushes the folder.
bool ReplaceAtomically(const std::string& target, const std::string& folder, std::string_view text,
                       std::string& temp, std::string& error);

// Reads a whole regular file of at most `maxBytes`, never blocking on a pipe
// or a device under that name.
FileRead ReadPath(const std::filesystem::path& path, std::size_t maxBytes);

// Makes the current `record` the `backup` as safely as a record is written:
// a hard link (or, where links are not supported, a copy) under a temp name
// is renamed over the old backup. Nothing to do when there is no record.
bool KeepBackup(const std::string& record, const std::string& backup, const std::string& folder,
                std::size_t maxBytes, std::string& temp, std::string& error);

// Removes `path` (a missing file is no failure) and flushes `folder`.
bool Remove(const std::string& path, const std::string& folder, std::string& error);

// For tests: called after every completed step that changes what a crash
// would leave (each fsync, rename, link and unlink), on the thread doing it,
// so a test can take the disk's state at every crash point. Empty: none.
using StepHook = std::function<void()>;
void SetStepHookForTests(StepHook hook);

// True for names of temporary files (ours, and the fixed "<key>.tmp" of
// earlier versions), which are never records.
bool IsTempName(std::string_view fileName);

}  // namespace Nimbra::AtomicFile
