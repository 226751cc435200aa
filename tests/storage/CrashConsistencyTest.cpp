// A writer killed at random moments, as a crash or power loss would stop the
// game: after every kill the record must load as the last or the one before
// the last completed save, its backup must be a completed save too, and
// nothing left behind may pass for a record.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "storage/StorageHelper.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace Nimbra {

// Large enough that a write takes several system calls.
struct CountStoData {
    std::int64_t Count = 0;
    std::string Pad;
};
NIMBRA_STORAGE_RECORD(CountStoData, Count, Pad)

}  // namespace Nimbra

namespace {

using Nimbra::CountStoData;
using Nimbra::StorageHelper;
using Nimbra::StorageManager;

// The child: a game start (stale temps cleaned), then saves as fast as it
// can, reporting each completed save on `out`. Never returns.
[[noreturn]] void SaveForever(int out) {
    StorageManager::CleanStaleTemps();
    StorageHelper::ResetForTests();
    CountStoData data;
    data.Pad.assign(64 * 1024, 'p');
    if (auto saved = StorageHelper::Load<CountStoData>("Cat")) data.Count = saved->Count;
    for (;;) {
        ++data.Count;
        if (!StorageHelper::Save("Cat", data)) _exit(3);
        if (write(out, &data.Count, sizeof data.Count) != sizeof data.Count) _exit(4);
    }
}

TEST(CrashConsistencyTest, ARecordKilledMidSaveLoadsAsOneOfTheLastTwoCompletedSaves) {
    NimbraTest::LogCapture log;
    NimbraTest::TempDir dir;
    StorageManager::SetPersistentDataPath(dir.path());
    Nimbra::UserManager::ResetForTests();
    const auto folder = dir.path() / "Save" / "user1";
    std::mt19937 random(17);
    std::uniform_int_distribution<int> delayUs(0, 20'000);
    std::int64_t lastSeen = 0;
    int killedAfterASave = 0;
    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE(trial);
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            SaveForever(pipeFds[1]);
        }
        close(pipeFds[1]);
        // Wait for the child's first save, then kill it a random moment later.
        std::int64_t reported = 0;
        ASSERT_EQ(read(pipeFds[0], &reported, sizeof reported), ssize_t{sizeof reported});
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        std::int64_t last = reported;
        while (read(pipeFds[0], &reported, sizeof reported) == ssize_t{sizeof reported})
            last = reported;
        close(pipeFds[0]);
        ASSERT_GT(last, lastSeen);

        // Every name beside the record and its backup is a temp, never taken for a record.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name != "Cat" && name != "Cat.bak") {
                EXPECT_TRUE(StorageManager::IsTempName(name)) << name;
            }
        }
        StorageHelper::ResetForTests();
        log.sink().Clear();
        auto record = StorageHelper::Load<CountStoData>("Cat");
        ASSERT_TRUE(record);
        EXPECT_TRUE(record->Count == last || record->Count == last + 1) << record->Count;
        EXPECT_FALSE(log.HasPart("damaged")) << "the record itself must be whole";
        auto backup = StorageManager::Read("user1", "Cat", StorageManager::Copy::Backup);
        if (record->Count == 1) {
            // Killed before a second save ever ended: no earlier record to keep.
            lastSeen = record->Count;
            continue;
        }
        ASSERT_EQ(backup.status, StorageManager::ReadStatus::Ok);
        const auto backupCount = nlohmann::json::parse(backup.text).at("Count").get<std::int64_t>();
        EXPECT_TRUE(backupCount == record->Count - 1 || backupCount == record->Count)
            << backupCount;
        if (record->Count == last + 1) ++killedAfterASave;
        lastSeen = record->Count;
    }
    StorageHelper::ResetForTests();
    // Where the kills land is chance; the figure shows in the test's XML output.
    RecordProperty("killedBetweenRenameAndReport", killedAfterASave);
}

}  // namespace
