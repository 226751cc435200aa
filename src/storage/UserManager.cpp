#include "storage/UserManager.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "core/KLog.h"

namespace Nimbra {

namespace {

constexpr const char* kDefaultUserId = "user1";

std::optional<std::string>& CurrentId() {
    static std::optional<std::string> s_userId = std::string(kDefaultUserId);
    return s_userId;
}

}  // namespace

const std::optional<std::string>& UserManager::UserID() {
    return CurrentId();
}

bool UserManager::SetUserID(std::string_view id) {
    if (!IsValidUserId(id)) {
        // The id becomes a directory name: anything that could leave "Save"
        // or confuse the file system is refused and the current user stays.
        // The id is logged as an escaped JSON string so control characters stay visible.
        // Long ids are cut to their start, so one refusal stays one short line.
        constexpr std::size_t kShown = 64;
        auto shown = nlohmann::json(std::string(id.substr(0, kShown)))
                         .dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
        if (id.size() > kShown) shown += fmt::format("...; bytes={}", id.size());
        KLog::E("[UserManager]", fmt::format("SetUserID; invalid user id refused; id={}", shown));
        return false;
    }
    CurrentId() = std::string(id);
    return true;
}

bool UserManager::IsValidUserId(std::string_view id) {
    if (id.empty() || id.size() > kMaxUserIdBytes || id == "." || id == "..") return false;
    for (char c : id) {
        auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

const std::string& UserManager::UserName() {
    static const std::string s_userName = "用户1";
    return s_userName;
}

void UserManager::ClearUserIDForTests() {
    CurrentId().reset();
}

void UserManager::ResetForTests() {
    CurrentId() = std::string(kDefaultUserId);
}

}  // namespace Nimbra
