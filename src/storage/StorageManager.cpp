#include "storage/StorageManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "core/KLog.h"
#include "storage/UserManager.h"

namespace Nimbra {

namespace {

constexpr const char* kTag = "KQ[StorageManager]";
constexpr int kMaxDamagedCopies = 1000;

std::filesystem::path& Root() {
    static std::filesystem::path s_root = ".";
    return s_root;
}

bool HasUser(const StorageManager::UserId& userId) {
    return userId && !userId->empty();
}

// Writes the whole text to `path` and flushes it to the device.
bool WriteFileSynced(const std::filesystem::path& path, std::string_view text, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must be on the device before the rename makes it the record,
    // or a power loss could leave the new name pointing at an empty file.
    if (::fsync(fd) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

void StorageManager::SetPersistentDataPath(std::filesystem::path root) {
    Root() = std::move(root);
}

const std::filesystem::path& StorageManager::PersistentDataPath() {
    return Root();
}

std::optional<std::filesystem::path> StorageManager::FilePath(const UserId& userId,
                                                              std::string_view key) {
    // Keys follow the same rule as user ids: one plain name inside the folder.
    if (!userId || !UserManager::IsValidUserId(*userId) || !UserManager::IsValidUserId(key)) {
        return std::nullopt;
    }
    return Root() / "Save" / *userId / std::string(key);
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
    auto path = FilePath(userId, key);
    if (!path) {
        KLog::E(kTag, fmt::format("SaveInLocalFile; invalid user id or key; key={}", key));
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(path->parent_path(), ec);
    if (ec) {
        KLog::E(kTag, fmt::format("SaveInLocalFile; cannot create folder; key={}; error={}", key,
                                  ec.message()));
        return false;
    }
    std::filesystem::path temp = *path;
    temp += ".tmp";
    std::string error;
    if (!WriteFileSynced(temp, val, error)) {
        KLog::E(kTag, fmt::format("SaveInLocalFile; write failed; key={}; error={}", key, error));
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, *path, ec);
    if (ec) {
        KLog::E(kTag,
                fmt::format("SaveInLocalFile; rename failed; key={}; error={}", key, ec.message()));
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::string StorageManager::Load(const UserId& userId, std::string_view key) {
    return LoadFromLocalFile(userId, key).value_or(std::string());
}

std::optional<std::string> StorageManager::LoadFromLocalFile(const UserId& userId,
                                                             std::string_view key) {
    if (!HasUser(userId)) {
        KLog::E(kTag, "LoadFromLocalFile; userId==null");
        return std::nullopt;
    }
    auto path = FilePath(userId, key);
    if (!path) {
        KLog::E(kTag, fmt::format("LoadFromLocalFile; invalid user id or key; key={}", key));
        return std::nullopt;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*path, ec)) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        KLog::E(kTag, fmt::format("LoadFromLocalFile; read failed; key={}", key));
        return std::nullopt;
    }
    return std::move(text).str();
}

void StorageManager::ClearLocalDefault(const UserId& userId, std::string_view key) {
    if (!userId) {
        KLog::E(kTag, "ClearLocalDefault; userId == null");
        return;
    }
    ClearUserLocalStorage(userId, key);
}

void StorageManager::ClearUserLocalStorage(const UserId& userId, std::string_view key) {
    auto path = FilePath(userId, key);
    if (!path) {
        KLog::E(kTag, fmt::format("ClearUserLocalStorage; invalid user id or key; key={}", key));
        return;
    }
    std::error_code ec;
    std::filesystem::remove(*path, ec);
    if (ec) {
        KLog::E(kTag, fmt::format("ClearUserLocalStorage; delete failed; key={}; error={}", key,
                                  ec.message()));
    }
}

std::optional<std::filesystem::path> StorageManager::MoveAsideDamaged(const UserId& userId,
                                                                      std::string_view key) {
    auto path = FilePath(userId, key);
    std::error_code ec;
    if (!path || !std::filesystem::exists(*path, ec)) return std::nullopt;
    for (int i = 1; i <= kMaxDamagedCopies; ++i) {
        std::filesystem::path aside = *path;
        aside += i == 1 ? std::string(".damaged") : fmt::format(".damaged.{}", i);
        if (std::filesystem::exists(aside, ec)) continue;
        std::filesystem::rename(*path, aside, ec);
        if (ec) {
            KLog::E(kTag, fmt::format("MoveAsideDamaged; rename failed; key={}; error={}", key,
                                      ec.message()));
            return std::nullopt;
        }
        return aside;
    }
    KLog::E(kTag, fmt::format("MoveAsideDamaged; too many damaged copies; key={}", key));
    return std::nullopt;
}

}  // namespace Nimbra
