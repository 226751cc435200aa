#include "storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fmt/format.h>

namespace Nimbra::AtomicFile {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTempMark = ".tmp";

StepHook& Hook() {
    static StepHook s_hook;
    return s_hook;
}

// One completed step a crash could stop after.
void Stepped() {
    if (Hook()) Hook()();
}

// A name no other writer uses: this process's id and a counter (shared by
// every thread), written into `temp`, whose buffer is reused.
void TempName(const std::string& beside, std::string& temp) {
    static std::atomic<std::uint64_t> s_counter = 0;
    temp.assign(beside);
    temp.append(kTempMark);
    char digits[48];
    auto* end = fmt::format_to(digits, ".{}.{}", ::getpid(), ++s_counter);
    temp.append(digits, end);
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

}  // namespace

Fd::~Fd() {
    if (_fd >= 0) ::close(_fd);
}

bool Fd::Close() {
    int fd = _fd;
    _fd = -1;
    return ::close(fd) == 0;
}

std::string Errno() {
    return std::strerror(errno);
}

// On file systems that do not order metadata a power cut could otherwise
// lose a completed save.
bool SyncFolder(const char* folder, std::string& error) {
    Fd fd(::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0 || ::fsync(fd.get()) != 0) {
        error = Errno();
        return false;
    }
    Stepped();
    return true;
}

bool SyncFolder(const fs::path& folder, std::string& error) {
    return SyncFolder(folder.c_str(), error);
}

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

bool ReplaceAtomically(const std::string& target, const std::string& folder, std::string_view text,
                       std::string& temp, std::string& error) {
    Fd fd = CreateTemp(target, temp, error);
    if (fd.get() < 0) return false;
    // The data must be on the device before the rename makes it the record,
    // or a power loss could leave the new name pointing at an empty file.
    bool ok = WriteAll(fd.get(), text, error);
    if (ok && ::fsync(fd.get()) != 0) ok = false, error = Errno();
    if (ok) Stepped();
    if (!fd.Close() && ok) ok = false, error = Errno();
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false, error = Errno();
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    Stepped();
    return SyncFolder(folder.c_str(), error);
}

FileRead ReadPath(const fs::path& path, std::size_t maxBytes) {
    FileRead result;
    // Non-blocking, so a pipe or device under a record name cannot stall the start.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        // ENOTDIR: a folder on the way is a file, so no record can be there.
        result.status =
            errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable;
        result.error = Errno();
        return result;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        result.status = ReadStatus::Unreadable;
        result.error = Errno();
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.status = ReadStatus::Unreadable;
        result.error = "not a regular file";
        return result;
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        result.status = ReadStatus::TooLarge;
        return result;
    }
    // Read at most one byte past the limit: a file that grows meanwhile is
    // still refused without reading it whole.
    std::string text(maxBytes + 1, '\0');
    size_t got = 0;
    while (got < text.size()) {
        ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.status = ReadStatus::Unreadable;
            result.error = Errno();
            return result;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got > maxBytes) {
        result.status = ReadStatus::TooLarge;
        return result;
    }
    text.resize(got);
    result.status = ReadStatus::Ok;
    result.text = std::move(text);
    return result;
}

// The record itself is never absent meanwhile.
bool KeepBackup(const std::string& record, const std::string& backup, const std::string& folder,
                std::size_t maxBytes, std::string& temp, std::string& error) {
    struct stat st {};
    if (::lstat(record.c_str(), &st) != 0) return errno == ENOENT ? true : (error = Errno(), false);
    if (!S_ISREG(st.st_mode)) return true;  // nothing that could be a record
    // A run stopped between the two renames of a save leaves the backup as
    // the record's own file: it already is the backup wanted, and renaming a
    // link over it would do nothing and leave the link behind.
    struct stat bst {};
    if (::lstat(backup.c_str(), &bst) == 0 && bst.st_ino == st.st_ino && bst.st_dev == st.st_dev)
        return true;
    TempName(backup, temp);
    int linked = ::link(record.c_str(), temp.c_str());
    for (int attempt = 0; linked != 0 && errno == EEXIST && attempt < 100; ++attempt) {
        TempName(backup, temp);
        linked = ::link(record.c_str(), temp.c_str());
    }
    if (linked == 0) {
        Stepped();
        if (::rename(temp.c_str(), backup.c_str()) != 0) {
            error = Errno();
            ::unlink(temp.c_str());
            return false;
        }
        Stepped();
        return SyncFolder(folder.c_str(), error);
    }
    auto old = ReadPath(record, maxBytes);
    if (old.status != ReadStatus::Ok) {
        error = old.error.empty() ? "record too large to keep" : old.error;
        return false;
    }
    return ReplaceAtomically(backup, folder, old.text, temp, error);
}

bool Remove(const std::string& path, const std::string& folder, std::string& error) {
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT) return true;
        error = Errno();
        return false;
    }
    Stepped();
    return SyncFolder(folder.c_str(), error);
}

void SetStepHookForTests(StepHook hook) {
    Hook() = std::move(hook);
}

bool IsTempName(std::string_view name) {
    const std::string_view mark = kTempMark;
    return name.ends_with(mark) || name.find(std::string(mark) + ".") != std::string_view::npos;
}

}  // namespace Nimbra::AtomicFile
