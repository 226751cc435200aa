// Every crash point of the economy's events: the storage layer reports each
// completed fsync, rename, link and unlink, the test copies the user's save
// folder at each of them (what a crash right then would leave), and each copy
// is then started from as a new run would (stale temps cleaned, interrupted
// events completed). The records it leaves must be the state before one of
// the events or after one, never a mix: no cat gone without its price, no
// fish paid without the cat, no award paid twice. A crash later in the run
// never leaves an earlier state than a crash before it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "EconomyTestWorld.h"
#include "storage/AtomicFile.h"
#include "storage/SaveEvent.h"
#include "storage/StorageHelper.h"
#include "storage/StorageManager.h"
#include "time/TimerManager.h"

namespace {

using namespace Nimbra;
namespace fs = std::filesystem;

// File name -> contents, of one user's save folder.
using Folder = std::map<std::string, std::string>;
// Key -> record text (none: no record).
using Records = std::map<std::string, std::optional<std::string>>;

const char* const kKeys[] = {"Cat", "Gold", "TimerStorageData"};

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The yard's steps, as the call sites make them.
void Buy() {
    CatManager& cats = CatManager::Instance();
    const double price = cats.WaitingCatPrice();
    SaveEvent scope("buy");
    cats.AddWaitingCat();
    FishManager::Instance().DecreaseNum(price);
}
void Sell(int index) {
    CatManager& cats = CatManager::Instance();
    const auto td = cats.GetCatTableDataItem(cats.CatPool().at(index));
    SaveEvent scope("sale");
    FishManager::Instance().IncreaseNum(td->SellPrice, true);
    cats.RemoveCat(index);
}
void Merge(int a, int b) {
    CatManager& cats = CatManager::Instance();
    const int merged = cats.GetMergedCatId(cats.CatPool().at(a));
    SaveEvent scope("merge");
    cats.RemoveCat(a);
    cats.RemoveCat(b);
    cats.AddNewCat(merged);
    cats.TryLevelup(merged);
    cats.IncreaseMergeNum();
}
void TakeOfflineAward() {
    CatManager& cats = CatManager::Instance();
    SaveEvent scope("offline award");
    FishManager::Instance().IncreaseNum(cats.GetOfflineFishAward().second, true);
    cats.ClearOfflineTime();
}

class EconomyCrashPointTest : public NimbraTest::EconomyTest {
protected:
    void TearDown() override {
        AtomicFile::SetStepHookForTests(nullptr);
        NimbraTest::EconomyTest::TearDown();
    }
    fs::path UserFolder() const { return dir.path() / "Save" / "user1"; }

    Folder Snapshot() const {
        Folder folder;
        for (const auto& entry : fs::directory_iterator(UserFolder()))
            if (entry.is_regular_file()) folder[entry.path().filename()] = ReadWhole(entry.path());
        return folder;
    }
    // The records on disk now (after a flush).
    static Records OnDisk() {
        Records records;
        for (const char* key : kKeys) {
            auto read = StorageManager::Read("user1", key);
            if (read.status == StorageManager::ReadStatus::Ok)
                records[key] = read.text;
            else
                records[key] = std::nullopt;
        }
        return records;
    }
    // The records as this run holds them: what it saved, else what it loaded.
    static Records Current(const Records& loaded) {
        Records records = loaded;
        for (const char* key : kKeys)
            if (auto text = StorageHelper::CachedText(key)) records[key] = *text;
        return records;
    }
    // What a new run started on `folder` finds under each key.
    Records Recover(const Folder& folder, int copy) {
        const fs::path root = dir.path() / ("crash" + std::to_string(copy));
        const fs::path user = root / "Save" / "user1";
        fs::create_directories(user);
        for (const auto& [name, text] : folder)
            std::ofstream(user / name, std::ios::binary) << text;
        StorageManager::SetPersistentDataPath(root);
        StorageManager::CleanStaleTemps();
        StorageManager::FinishInterruptedEvents();
        Records records;
        for (const char* key : kKeys) {
            auto read = StorageManager::Read("user1", key);
            if (read.status == StorageManager::ReadStatus::Ok)
                records[key] = read.text;
            else
                records[key] = std::nullopt;
        }
        StorageManager::SetPersistentDataPath(dir.path());
        fs::remove_all(root);
        return records;
    }

    struct Figures {
        int crashPoints = 0;
        int disagreements = 0;
    };
    // Runs `steps` (each one event; with `hold` they all wait in the
    // writer's queue together) and checks every crash point.
    Figures CheckCrashPoints(const std::vector<std::function<void()>>& steps, bool hold = false) {
        StorageHelper::StartWriter();
        StorageHelper::FlushWrites();
        const Records before = OnDisk();
        std::vector<Records> states{before};
        std::mutex mutex;
        std::vector<Folder> crashes{Snapshot()};
        AtomicFile::SetStepHookForTests([&] {
            std::lock_guard lock(mutex);
            crashes.push_back(Snapshot());
        });
        if (hold) StorageHelper::HoldWriterForTests(true);
        for (const auto& step : steps) {
            step();
            states.push_back(Current(before));
            if (!hold) StorageHelper::FlushWrites();
        }
        StorageHelper::FlushWrites();
        AtomicFile::SetStepHookForTests(nullptr);
        crashes.push_back(Snapshot());

        Figures figures;
        std::size_t reached = 0;
        for (std::size_t i = 0; i < crashes.size(); ++i) {
            const Records left = Recover(crashes[i], static_cast<int>(i));
            ++figures.crashPoints;
            std::size_t match = states.size();
            for (std::size_t s = reached; s < states.size() && match == states.size(); ++s)
                if (states[s] == left) match = s;
            if (match == states.size()) {
                ++figures.disagreements;
                ADD_FAILURE() << "crash point " << i << " leaves a state no event boundary had";
                continue;
            }
            reached = match;
        }
        EXPECT_EQ(reached, states.size() - 1) << "the last crash point is after every event";
        return figures;
    }
};

TEST_F(EconomyCrashPointTest, EveryCrashPointOfEachEventLeavesItWholeOrNotAtAll) {
    Boot();
    Fish().IncreaseNum(1e6, true);
    struct Case {
        const char* name;
        std::function<void()> setUp;  // brings the game to where the event can happen
        std::vector<std::function<void()>> steps;
        bool held = false;  // the steps wait in the writer's queue together
    };
    auto twoEqualCats = [] {
        Buy();
        Buy();
    };
    auto pair = [] { return CatManager::Instance().FindSameCatIndexPair(); };
    const std::vector<Case> cases = {
        {"buy", [] {}, {Buy}},
        {"sale", [] {}, {[] { Sell(CatManager::Instance().CatPool().begin()->first); }}},
        {"merge", twoEqualCats, {[&] { Merge(pair().first, pair().second); }}},
        {"sale after a queued merge",
         twoEqualCats,
         {[&] { Merge(pair().first, pair().second); },
          [] { Sell(CatManager::Instance().CatPool().begin()->first); }},
         true},
        {"offline award", [this] { Restart(3600); }, {TakeOfflineAward}},
        {"booster start", [] {}, {[] { CatManager::Instance().StartAutoMerge(); }}},
        {"gallery claim", [] {}, {[] {
             SaveEvent scope("gallery claim");
             CatManager::Instance().IncreaseAwardReceivedNum(CatManager::kNormalProgressAwardKey);
         }}},
    };
    int events = 0, crashPoints = 0, disagreements = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        if (std::string(c.name) == "offline award") {
            ASSERT_TRUE(Cats().IsOfflineAwardAvailable());
        }
        // A held writer keeps the merge's records waiting when the sale comes.
        const Figures figures = CheckCrashPoints(c.steps, c.held);
        events += static_cast<int>(c.steps.size());
        crashPoints += figures.crashPoints;
        disagreements += figures.disagreements;
        EXPECT_GT(figures.crashPoints, 3) << "each event takes several steps";
    }
    EXPECT_FALSE(Cats().IsOfflineAwardAvailable()) << "the award is paid once";
    RecordProperty("events", events);
    RecordProperty("crashPoints", crashPoints);
    RecordProperty("disagreements", disagreements);
    std::printf("crash points: events=%d points=%d disagreements=%d\n", events, crashPoints,
                disagreements);
}

}  // namespace
