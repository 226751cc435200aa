/*
 * Tests the file layer beneath the record cache: plain texts stored per user and key in a Save
 * folder, with no knowledge of what they contain. A save is expected to replace the record as a
 * whole, keep the previous text as .bak and leave no temporary file behind, even after an earlier
 * run was cut short. Most checks read the disk directly, so a wrong write can't be hidden by a
 * matching wrong read. The data path is static and some tests move it, so SetUp points it at a
 * fresh folder each time.
 */
#include "storage/StorageManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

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

// Lists files and folders directly inside the given one. The order of directory_iterator is
// unspecified, so the names are sorted to compare with a fixed list; a missing folder throws and
// fails the test.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(StorageManagerTest, SaveReplacesTheWholeFileKeepsThePreviousAsBackupAndNoTemporary) {
    ASSERT_TRUE(StorageManager::Save("user1", "Cat", "a much longer first text"));
    EXPECT_EQ(Names(_dir.path() / "Save/user1"), (std::vector<std::string>{"Cat"}));
    // Shorter than the first text on purpose: writing over the old bytes without replacing the
    // file would leave the tail of the longer one.
    ASSERT_TRUE(StorageManager::Save("user1", "Cat", "short"));
    ASSERT_TRUE(StorageManager::Save("user1", "Cat", "third"));
    EXPECT_EQ(ReadFile(File("user1", "Cat")), "third");
    EXPECT_EQ(StorageManager::Load("user1", "Cat"), "third");
    // Only one generation is kept. After three saves the backup holds the second text, and the
    // first is gone.
    EXPECT_EQ(ReadFile(File("user1", "Cat.bak")), "short");
    EXPECT_EQ(Names(_dir.path() / "Save/user1"), (std::vector<std::string>{"Cat", "Cat.bak"}));
    // Load gives "" for a missing key, which looks the same as an empty record; LoadFromLocalFile
    // tells the two apart with an empty optional.
    EXPECT_EQ(StorageManager::Load("user1", "Gold"), "");
    EXPECT_FALSE(StorageManager::LoadFromLocalFile("user1", "Gold"));
}

TEST_F(StorageManagerTest, KeptFileNamesFollowTheDataFolderAndAFolderRemovedMeanwhile) {
    ASSERT_TRUE(StorageManager::Save("user1", "Cat", "first root"));
    NimbraTest::TempDir other;
    StorageManager::SetPersistentDataPath(other.path());
    ASSERT_TRUE(StorageManager::Save("user1", "Cat", "second root"));
    EXPECT_EQ(ReadFile(other.path() / "Save/user1/Cat"), "second root");
    // The first save under the new root has no predecessor there, so the record of the old root
    // must not turn up as its backup.
    EXPECT_FALSE(std::filesystem::exists(other.path() / "Save/user1/Cat.bak"));
    StorageManager::SetPersistentDataPath(_dir.path());
    EXPECT_EQ(ReadFile(File("user1", "Cat")), "first root");
    // The user's folder is made again when it went away between two saves.
    std::filesystem::remove_all(_dir.path() / "Save");
    // The folder existed at the last save, so a remembered "already made" isn't enough; the save
    // has to cope with it being gone.
    ASSERT_TRUE(StorageManager::Save("user1", "Cat", "again"));
    EXPECT_EQ(ReadFile(File("user1", "Cat")), "again");
}

// A fixed temp name left behind (even as a folder) blocked a key's saves for good.
TEST_F(StorageManagerTest, LeftoverTempNamesNeitherBlockSavesNorSurviveTheCleanUp) {
    ASSERT_TRUE(StorageManager::Save("user1", "Cat", "old"));
    // A folder can't be opened for writing or replaced by a file, so a save that relied on this
    // exact name would fail.
    std::filesystem::create_directory(File("user1", "Cat.tmp"));
    std::ofstream(File("user1", "Gold.tmp.99.1")) << "{torn";
    std::ofstream(File("user1", "Gold.bak.tmp.99.2")) << "{torn";
    EXPECT_TRUE(StorageManager::Save("user1", "Cat", "new"));
    EXPECT_EQ(ReadFile(File("user1", "Cat")), "new");
    // The three are the folder Cat.tmp and both torn Gold files. The save just made adds none,
    // since its own temporary has already been renamed.
    EXPECT_EQ(StorageManager::CleanStaleTemps(), 3);
    EXPECT_EQ(Names(_dir.path() / "Save/user1"), (std::vector<std::string>{"Cat", "Cat.bak"}));
    // A user folder whose name merely contains ".tmp" is a user, not a temp.
    ASSERT_TRUE(StorageManager::Save("a.tmp", "Cat", "x"));
    EXPECT_EQ(StorageManager::CleanStaleTemps(), 0);
    EXPECT_EQ(StorageManager::Load("a.tmp", "Cat"), "x");
}

TEST_F(StorageManagerTest, FailedWriteKeepsTheOldRecord) {
    ASSERT_TRUE(StorageManager::Save("user1", "Cat", "old"));
    // The user's folder turns into a file: no temp can be made, nothing renamed.
    std::filesystem::remove_all(_dir.path() / "Save/user1");
    // A plain file now has the folder's name, so creating the folder fails before any record is
    // touched.
    std::ofstream(_dir.path() / "Save/user1") << "old";
    EXPECT_FALSE(StorageManager::Save("user1", "Cat", "new"));
    EXPECT_EQ(ReadFile(_dir.path() / "Save/user1"), "old");
    EXPECT_TRUE(_log.HasPart("SaveInLocalFile; cannot create folder; key=Cat"));
}

TEST_F(StorageManagerTest, ReadTellsMissingUnreadableAndTooLargeApart) {
    using Status = StorageManager::ReadStatus;
    std::filesystem::create_directories(File("user1", "Cat"));  // a folder in the record's place
    std::ofstream(File("user1", "Gold"), std::ios::binary)
        << std::string(StorageManager::kMaxFileBytes + 1, ' ');
    // Exactly at the limit, while Gold above is one byte over it: the limit itself is still
    // allowed. Read judges only size and access, so a file of blanks is Ok.
    std::ofstream(File("user1", "Setting"), std::ios::binary)
        << std::string(StorageManager::kMaxFileBytes, ' ');
    EXPECT_EQ(StorageManager::Read("user1", "Missing").status, Status::Missing);
    EXPECT_EQ(StorageManager::Read("user1", "Cat").status, Status::Unreadable);
    EXPECT_EQ(StorageManager::Read("user1", "Gold").status, Status::TooLarge);
    EXPECT_EQ(StorageManager::Read("user1", "Setting").status, Status::Ok);
    // An unreadable record and a missing one both give an empty optional here. A caller that must
    // not write over an unreadable file has to ask Read.
    EXPECT_FALSE(StorageManager::LoadFromLocalFile("user1", "Cat"));
}

TEST_F(StorageManagerTest, WritableCheckNamesTheReason) {
    std::string error;
    // No user is passed in; the check works on the current one, here "user1", and makes the
    // missing folders on the way.
    EXPECT_TRUE(StorageManager::CheckWritable(error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(_dir.path() / "Save"));
    // The probe goes into the user's own folder, and leaves nothing.
    EXPECT_EQ(Names(_dir.path() / "Save"), std::vector<std::string>{"user1"});
    EXPECT_EQ(Names(_dir.path() / "Save/user1"), std::vector<std::string>{});
    // A file where the user's folder should be.
    NimbraTest::TempDir userFile;
    StorageManager::SetPersistentDataPath(userFile.path());
    std::filesystem::create_directories(userFile.path() / "Save");
    std::ofstream(userFile.path() / "Save/user1") << "x";
    EXPECT_FALSE(StorageManager::CheckWritable(error));
    EXPECT_NE(error.find("user1"), std::string::npos) << error;
    // A file where the data folder should be.
    StorageManager::SetPersistentDataPath(_dir.path() / "file");
    std::ofstream(_dir.path() / "file") << "x";
    EXPECT_FALSE(StorageManager::CheckWritable(error));
    EXPECT_FALSE(error.empty());
}

TEST_F(StorageManagerTest, MissingOrUnsafeUserIsLoggedAndTouchesNothing) {
    struct Case {
        std::optional<std::string> user;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing.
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
    // Clearing returns nothing, so false is supplied to fit the table's common expectation.
    auto clear = [](const StorageManager::UserId& u) {
        StorageManager::ClearLocalDefault(u, "Cat");
        return false;
    };
    // A null user is stopped in Save itself, whereas "" gets as far as SaveInLocalFile; the log
    // lines differ accordingly.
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
    // Refusal has to come before any folder is made, so not even Save may exist.
    EXPECT_TRUE(std::filesystem::is_empty(_dir.path()));
}

TEST_F(StorageManagerTest, KeysCannotLeaveTheUserFolder) {
    // Joined naively this would land in Save/Cat, one level above the user's folder, which is the
    // path checked below.
    EXPECT_FALSE(StorageManager::Save("user1", "../Cat", "x"));
    EXPECT_FALSE(StorageManager::FilePath("user1", "a/b"));
    EXPECT_FALSE(std::filesystem::exists(_dir.path() / "Save" / "Cat"));
}

TEST_F(StorageManagerTest, ClearDeletesOnlyThatKeyAndItsBackup) {
    StorageManager::Save("user1", "Cat", "c");
    // The second save creates Cat.bak, so that there is a backup for the clear to delete.
    StorageManager::Save("user1", "Cat", "c2");
    StorageManager::Save("user1", "Gold", "g");
    StorageManager::ClearLocalDefault("user1", "Cat");
    // Clearing a key that has no file is no error and must not log a failed delete.
    StorageManager::ClearUserLocalStorage("user1", "Missing");
    EXPECT_FALSE(std::filesystem::exists(File("user1", "Cat")));
    EXPECT_FALSE(std::filesystem::exists(File("user1", "Cat.bak")));
    EXPECT_EQ(ReadFile(File("user1", "Gold")), "g");
    EXPECT_FALSE(_log.HasPart("delete failed"));
}

}  // namespace

TEST_F(StorageManagerTest, ABackupThatIsTheRecordsOwnFileIsReplacedWithoutLeavingALink) {
    // A run killed between "record -> .bak" and the record's own rename.
    ASSERT_TRUE(StorageManager::Save("user1", "Cat", "old"));
    // Both names now lead to the same file. POSIX rename does nothing when source and target are
    // links to one file, so a save that renames a link onto the backup could leave the extra name
    // behind.
    std::filesystem::create_hard_link(File("user1", "Cat"), File("user1", "Cat.bak"));
    ASSERT_TRUE(StorageManager::Save("user1", "Cat", "new"));
    EXPECT_EQ(ReadFile(File("user1", "Cat")), "new");
    // Writing into the existing file would change both names at once; "old" here shows that the
    // record was replaced by a new file.
    EXPECT_EQ(ReadFile(File("user1", "Cat.bak")), "old");
    EXPECT_EQ(Names(_dir.path() / "Save/user1"), (std::vector<std::string>{"Cat", "Cat.bak"}));
}

TEST_F(StorageManagerTest, AnEventLeftInItsJournalIsCompletedBeforeAnythingElse) {
    using KeyText = StorageManager::KeyText;
    const std::vector<KeyText> sale = {{"Cat", "sold"}, {"Gold", "paid"}};
    ASSERT_TRUE(StorageManager::Save("user1", "Cat", "owned"));
    // Each record goes through the usual rotation: Cat existed and gets a backup, Gold is new and
    // gets none. The journal is gone once both have landed.
    ASSERT_TRUE(StorageManager::WriteEvent("user1", "sale", sale));
    EXPECT_EQ(Names(_dir.path() / "Save/user1"),
              (std::vector<std::string>{"Cat", "Cat.bak", "Gold"}));
    // A journal whose records did not all land: completed at start, once.
    const auto journal = File("user1", StorageManager::kJournalName);
    // Planted by hand to stand for a run that ended after writing the journal but before its
    // records.
    std::ofstream(journal) << R"({"event":"buy","records":{"Cat":"bought","Gold":"spent"}})";
    EXPECT_EQ(StorageManager::FinishInterruptedEvents(), 1);
    EXPECT_EQ(ReadFile(File("user1", "Cat")), "bought");
    EXPECT_EQ(ReadFile(File("user1", "Gold")), "spent");
    EXPECT_EQ(ReadFile(File("user1", "Cat.bak")), "sold");
    EXPECT_FALSE(std::filesystem::exists(journal));
    // Before any later write too, so a newer save is never undone by it.
    std::ofstream(journal) << R"({"event":"buy","records":{"Gold":"older"}})";
    // The journal has to be completed first: Gold becomes "older", then "newer", which leaves
    // "older" in the backup. The other way round the journal would undo this save.
    ASSERT_TRUE(StorageManager::Save("user1", "Gold", "newer"));
    EXPECT_EQ(ReadFile(File("user1", "Gold")), "newer");
    EXPECT_EQ(ReadFile(File("user1", "Gold.bak")), "older");
    // A journal that is no event is kept aside, and never taken for a key.
    std::ofstream(journal) << "garbage";
    // The count includes a journal that was only moved aside, not just those whose records were
    // written.
    EXPECT_EQ(StorageManager::FinishInterruptedEvents(), 1);
    EXPECT_TRUE(std::filesystem::exists(File("user1", ".event.damaged")));
    EXPECT_TRUE(_log.HasPart("journal unreadable"));
    EXPECT_FALSE(StorageManager::CanName("user1", StorageManager::kJournalName));
}
