// Saves written by the writer thread: the latest record per key wins, nothing
// queued is lost on flush or shutdown, and the helper's file rules (clear,
// reload, backup) hold as they do for direct writes.
#include "storage/SaveWriter.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "storage/StorageHelper.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace Nimbra {

struct TallyStoData {
    int Count = 0;
};
NIMBRA_STORAGE_RECORD(TallyStoData, Count)

}  // namespace Nimbra

namespace {

using Nimbra::SaveWriter;
using Nimbra::StorageHelper;
using Nimbra::StorageManager;
using Nimbra::TallyStoData;
using Nimbra::UserManager;

// A disk that is full for this process: no file may grow past `bytes`.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &_was);
        _signal = ::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
        rlimit limit = _was;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &_was);
        ::signal(SIGXFSZ, _signal);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit _was{};
    sighandler_t _signal;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SaveWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        StorageManager::SetPersistentDataPath(_dir.path());
        StorageHelper::ResetForTests();
        UserManager::ResetForTests();
    }
    void TearDown() override {
        StorageHelper::ResetForTests();
        UserManager::ResetForTests();
    }
    std::filesystem::path File(const std::string& name) const {
        return _dir.path() / "Save" / "user1" / name;
    }

    NimbraTest::LogCapture _log;
    NimbraTest::TempDir _dir;
};

TEST_F(SaveWriterTest, QueuedRecordsOfOneKeyCollapseToTheLatestAndAllReachTheDisk) {
    const SaveWriter::UserId user = "user1";
    SaveWriter writer;
    writer.Hold(true);
    writer.Enqueue(user, "Cat", "1");
    writer.Enqueue(user, "Fish", "f1");
    writer.Enqueue(user, "Cat", "2");
    writer.Enqueue("user2", "Cat", "other");
    writer.Enqueue(user, "Cat", "3");
    EXPECT_EQ(writer.writes(), 0u);
    writer.Flush();
    EXPECT_EQ(writer.writes(), 3u);
    EXPECT_EQ(writer.replaced(), 2u);
    EXPECT_EQ(ReadFile(File("Cat")), "3");
    EXPECT_EQ(ReadFile(File("Fish")), "f1");
    EXPECT_EQ(ReadFile(_dir.path() / "Save" / "user2" / "Cat"), "other");
    // Once written, the next record of the key is a new write and keeps the
    // previous one as its backup.
    writer.Enqueue(user, "Cat", "4");
    writer.Flush();
    EXPECT_EQ(ReadFile(File("Cat")), "4");
    EXPECT_EQ(ReadFile(File("Cat.bak")), "3");
}

TEST_F(SaveWriterTest, RecycledEntriesCarryNothingOfTheirEarlierRecords) {
    // Entries and their buffers are reused across keys, users and lengths:
    // each file still gets exactly its own latest record.
    SaveWriter writer;
    const std::string longText(3000, 'x');
    for (int round = 0; round < 3; ++round) {
        writer.Hold(true);
        writer.Enqueue("user1", "Cat", round == 1 ? "c" : longText);
        writer.Enqueue("user2", "Fish", "f" + std::to_string(round));
        writer.Enqueue("user1", round == 2 ? "Fish" : "Gold", "short");
        writer.Enqueue("user1", "Cat", round == 0 ? "c0" : "cat" + std::to_string(round));
        writer.Flush();
    }
    EXPECT_EQ(ReadFile(File("Cat")), "cat2");
    EXPECT_EQ(ReadFile(File("Cat.bak")), "cat1");
    EXPECT_EQ(ReadFile(File("Gold")), "short");
    EXPECT_EQ(ReadFile(File("Fish")), "short");
    EXPECT_EQ(ReadFile(_dir.path() / "Save" / "user2" / "Fish"), "f2");
    EXPECT_EQ(writer.writes(), 9u);
    EXPECT_EQ(writer.replaced(), 3u);
}

TEST_F(SaveWriterTest, ShuttingDownWritesWhatIsStillQueued) {
    {
        SaveWriter writer;
        writer.Hold(true);
        writer.Enqueue("user1", "Cat", "last");
    }
    EXPECT_EQ(ReadFile(File("Cat")), "last");
}

TEST_F(SaveWriterTest, HelperSavesThroughTheWriterKeepClearAndReloadInOrder) {
    StorageHelper::StartWriter();
    for (int i = 1; i <= 50; ++i) EXPECT_TRUE(StorageHelper::Save("Cat", TallyStoData{i}));
    // The cache answers at once, before the writer has caught up.
    EXPECT_EQ(StorageHelper::GetCacheData<TallyStoData>("Cat")->Count, 50);
    // A clear waits for the queue, so no queued record lands after it.
    StorageHelper::Clear("Cat");
    StorageHelper::FlushWrites();
    EXPECT_FALSE(std::filesystem::exists(File("Cat")));
    EXPECT_TRUE(StorageHelper::Save("Cat", TallyStoData{51}));
    // A new run (which stops the writer after writing everything) reads the file.
    StorageHelper::ResetForTests();
    auto loaded = StorageHelper::Load<TallyStoData>("Cat");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Count, 51);
}

TEST_F(SaveWriterTest, AFailedWriteOnTheThreadIsLoggedAndTheCacheKeepsTheRecord) {
    // A file where the user's folder should be: every write fails.
    std::filesystem::create_directories(_dir.path() / "Save");
    std::ofstream(_dir.path() / "Save" / "user1") << "x";
    StorageHelper::StartWriter();
    EXPECT_TRUE(StorageHelper::Save("Cat", TallyStoData{7}));
    StorageHelper::FlushWrites();
    EXPECT_TRUE(_log.HasPart("cannot create folder"));
    EXPECT_EQ(StorageHelper::GetCacheData<TallyStoData>("Cat")->Count, 7);
}

TEST_F(SaveWriterTest, AFullDiskMidPlayIsToldOnceRetriedAndLosesNothingSaved) {
    int told = 0;
    StorageHelper::SetTroubleSink([&told] { ++told; });
    StorageHelper::StartWriter();
    ASSERT_TRUE(StorageHelper::Save("Cat", TallyStoData{1}));
    StorageHelper::FlushWrites();
    {
        FullDisk full(4);
        for (int count = 2; count <= 4; ++count) {
            StorageHelper::Save("Cat", TallyStoData{count});
            StorageHelper::FlushWrites();
        }
        EXPECT_EQ(told, 1);
        EXPECT_TRUE(_log.HasPart("write failed; key=Cat"));
        EXPECT_EQ(ReadFile(File("Cat")), R"({"Count":1})") << "what was saved stays";
    }
    // Room again: the waiting record goes without another save.
    StorageHelper::FlushWrites();
    EXPECT_EQ(ReadFile(File("Cat")), R"({"Count":4})");
    EXPECT_EQ(told, 1);
}

}  // namespace
