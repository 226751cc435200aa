#pragma once
// The current user: its id selects the save directory, its name is shown in
// the user centre. The host bridge sets the id from the host's user info;
// save storage reads it on every call. Main thread only.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/events/GameEvents.h"

namespace Nimbra {

class UserManager {
public:
    // Replies of host features the game does not use; nothing publishes them.
    using ServerVideoCoinRespEvent = Nimbra::ServerVideoCoinRespEvent;
    using ServerWithdrawConfigRespEvent = Nimbra::ServerWithdrawConfigRespEvent;
    using ServerWithdrawHistoryRespEvent = Nimbra::ServerWithdrawHistoryRespEvent;

    // Id of the current user, "user1" until the host names another; none only
    // when a test clears it (saves then stay in the cache, loads find nothing).
    static const std::optional<std::string>& UserID();

    // Adopts `id` as the current user when it is safe as a directory name
    // (IsValidUserId); otherwise logs an error, keeps the current user and
    // returns false.
    static bool SetUserID(std::string_view id);

    // True when `id` can name a directory under "Save" and nothing outside it:
    // not empty, not "." or "..", at most kMaxUserIdBytes long (room for the
    // file names under it), and free of '/', '\\', NUL and every other control
    // character. The host bridge checks the host's "user_id" with it.
    static constexpr std::size_t kMaxUserIdBytes = 128;
    static bool IsValidUserId(std::string_view id);

    // Display name of the current user; nothing changes it.
    static const std::string& UserName();

    // For tests: no current user, as if the host had handed none.
    static void ClearUserIDForTests();
    // For tests: back to the default user "user1".
    static void ResetForTests();
};

}  // namespace Nimbra
