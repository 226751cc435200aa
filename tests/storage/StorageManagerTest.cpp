#include "storage/StorageManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "storage/UserManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using Nimbra::StorageManager;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class StorageManagerTest : public ::testing::Test {
protected:
    void SetUp() override { StorageManager::SetPersistentDataPath(_dir.path()); }
    std::filesystem::path File(const std::string& user, const std::string& key) const {
        return _dir.path() / "Save" / user / key;
    }
    NimbraTest::LogCapture _log;
    NimbraTest::TempDir _dir;
};

TEST_F(StorageManagerTest, SaveReplacesTheWholeFileAndLeavesNoTemporary) {
    ASSERT_TRUE(StorageManager::Save("user1", "Cat", "a much longer first text"));
    ASSERT_TRUE(StorageManager::Save("user1", "Cat", "short"));
    EXPECT_EQ(ReadFile(File("user1", "Cat")), "short");
    EXPECT_EQ(StorageManager::Load("user1", "Cat"), "short");
    EXPECT_FALSE(std::filesystem::exists(File("user1", "Cat.tmp")));
    EXPECT_EQ(StorageManager::Load("user1", "Gold"), "");
    EXPECT_FALSE(StorageManager::LoadFromLocalFile("user1", "Gold"));
}

TEST_F(StorageManagerTest, FailedWriteKeepsTheOldRecord) {
    ASSERT_TRUE(StorageManager::Save("user1", "Cat", "old"));
    // The temporary name is taken by a folder: the write fails before any rename.
    std::filesystem::create_directory(File("user1", "Cat.tmp"));
    EXPECT_FALSE(StorageManager::Save("user1", "Cat", "new"));
    EXPECT_EQ(ReadFile(File("user1", "Cat")), "old");
    EXPECT_TRUE(_log.HasPart("SaveInLocalFile; write failed; key=Cat"));
}

TEST_F(StorageManagerTest, MissingOrUnsafeUserIsLoggedAndTouchesNothing) {
    struct Case {
        std::optional<std::string> user;
        bool (*op)(const StorageManager::UserId&);
        const char* line;
    };
    auto save = [](const StorageManager::UserId& u) { return StorageManager::Save(u, "Cat", "x"); };
    auto saveLocal = [](const StorageManager::UserId& u) {
        return StorageManager::SaveInLocalFile(u, "Cat", "x");
    };
    auto load = [](const StorageManager::UserId& u) {
        return StorageManager::LoadFromLocalFile(u, "Cat").has_value();
    };
    auto clear = [](const StorageManager::UserId& u) {
        StorageManager::ClearLocalDefault(u, "Cat");
        return false;
    };
    const Case cases[] = {
        {std::nullopt, save, "[KQ]KQ[StorageManager]: SaveLocalDefault; userId == null"},
        {"", save, "[KQ]KQ[StorageManager]: SaveInLocalFile; userId==null"},
        {std::nullopt, saveLocal, "[KQ]KQ[StorageManager]: SaveInLocalFile; userId==null"},
        {"", load, "[KQ]KQ[StorageManager]: LoadFromLocalFile; userId==null"},
        {std::nullopt, clear, "[KQ]KQ[StorageManager]: ClearLocalDefault; userId == null"},
        {"..", save, "[KQ]KQ[StorageManager]: SaveInLocalFile; invalid user id or key; key=Cat"},
        {"../../x", saveLocal,
         "[KQ]KQ[StorageManager]: SaveInLocalFile; invalid user id or key; key=Cat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        _log.sink().Clear();
        EXPECT_FALSE(c.op(c.user));
        EXPECT_TRUE(_log.Has(Engine::LogLevel::Error, c.line));
    }
    EXPECT_FALSE(std::filesystem::exists(_dir.path() / "Save"));
    EXPECT_TRUE(std::filesystem::is_empty(_dir.path()));
}

TEST_F(StorageManagerTest, KeysCannotLeaveTheUserFolder) {
    EXPECT_FALSE(StorageManager::Save("user1", "../Cat", "x"));
    EXPECT_FALSE(StorageManager::FilePath("user1", "a/b"));
    EXPECT_FALSE(std::filesystem::exists(_dir.path() / "Save" / "Cat"));
}

TEST_F(StorageManagerTest, ClearDeletesOnlyThatKey) {
    StorageManager::Save("user1", "Cat", "c");
    StorageManager::Save("user1", "Gold", "g");
    StorageManager::ClearLocalDefault("user1", "Cat");
    StorageManager::ClearUserLocalStorage("user1", "Missing");
    EXPECT_FALSE(std::filesystem::exists(File("user1", "Cat")));
    EXPECT_EQ(ReadFile(File("user1", "Gold")), "g");
    EXPECT_FALSE(_log.HasPart("delete failed"));
}

}  // namespace
