#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

#include "storage/StorageManager.h"

namespace Nimbra::App {

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) ::close(_fd);
}

DataFolderLock::Result DataFolderLock::Take(const std::filesystem::path& folder,
                                            std::string& message) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The folder itself is locked, through a descriptor held until exit: a
    // lock file could be deleted under a running game and let a second one in.
    _fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (_fd < 0) {
        message = fmt::format("data folder '{}' cannot be written: {}", folder.string(),
                              std::strerror(errno));
        return Result::Unwritable;
    }
    // flock belongs to the open file and ends with the process, even a killed one.
    if (::flock(_fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(_fd);
        _fd = -1;
        if (error == EWOULDBLOCK) {
            message =
                fmt::format("data folder '{}' is in use by another running game", folder.string());
            return Result::InUse;
        }
        message = fmt::format("data folder '{}' cannot be locked: {}", folder.string(),
                              std::strerror(error));
        return Result::Unwritable;
    }
    std::string error;
    if (!StorageManager::CheckWritable(error)) {
        message = fmt::format("data folder '{}' cannot be written: {}", folder.string(), error);
        return Result::Unwritable;
    }
    StorageManager::CleanStaleTemps();
    // Events a stopped run was writing are completed before anything loads.
    StorageManager::FinishInterruptedEvents();
    return Result::Taken;
}

}  // namespace Nimbra::App
