/*
 * Checks the default user and which ids are accepted. An id becomes a folder name, so separators,
 * control characters, dot names and overlong texts are refused, leaving the current user
 * unchanged.
 */
#include "storage/UserManager.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

using Nimbra::UserManager;

TEST(UserManagerTest, DefaultsAreUser1AndItsName) {
    UserManager::ResetForTests();
    EXPECT_EQ(UserManager::UserID(), "user1");
    EXPECT_EQ(UserManager::UserName(), "用户1");
}

TEST(UserManagerTest, OnlyPlainNamesBecomeTheCurrentUser) {
    struct Case {
        std::string id;
        bool valid;
    };
    // The id with a null byte states its length of 3, since the literal alone would stop at "a",
    // which is valid. "..." passes because, unlike "." and "..", it is an ordinary name.
    const Case cases[] = {
        {"user1", true},
        {"9f3e-ABC_x.y", true},
        {"用户", true},
        {"...", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"..\\up", false},
        {"/abs", false},
        {std::string("a\0b", 3), false},
        {"tab\there", false},
        {"line\n", false},
        {"del\x7f", false},
        // Longer ids made every save of the run fail with "File name too long".
        {std::string(UserManager::kMaxUserIdBytes, 'u'), true},
        {std::string(UserManager::kMaxUserIdBytes + 1, 'u'), false},
        {std::string(10'000, 'u'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Starts each round from user1, so a refused id is seen to leave that user in place.
        UserManager::ResetForTests();
        NimbraTest::LogCapture log;
        EXPECT_EQ(UserManager::IsValidUserId(c.id), c.valid);
        EXPECT_EQ(UserManager::SetUserID(c.id), c.valid);
        EXPECT_EQ(UserManager::UserID(), c.valid ? c.id : "user1");
        EXPECT_EQ(log.HasPart("SetUserID; invalid user id refused"), !c.valid);
    }
    UserManager::ResetForTests();
}

}  // namespace
