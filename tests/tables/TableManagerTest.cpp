// Loading rules of the table registry: registrations, repeated loads, data
// errors, lookups and the package path.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include "support/LogCapture.h"

#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "support/TempDir.h"
#include "tables/GameTables.h"
#include "tables/TablesTestSupport.h"

using namespace Nimbra;
using NimbraTest::LogCapture;

namespace {

// A record type that is not one of the game's twelve.
struct NoteItem : TableDataItemBase {
    // The name that the registry's log messages use for the type, as the unregistered-type tests
    // below show.
    static constexpr const char* TypeName = "NimbraTest.NoteItem";
    std::string Text;
    template <class V>
    void VisitFields(V&& v) {
        // The base fields come first; this is how a row gets its Id. `v` is passed on as an lvalue
        // because it is used again for Text.
        TableDataItemBase::VisitFields(v);
        v("Text", Text);
    }
};

class TableManagerTest : public NimbraTest::TablesTest {};

TEST_F(TableManagerTest, TwelveRegistrationsInLoadOrder) {
    const char* expected[] = {"TableTask",  "TableFakeRankName", "TableWithdraw", "TableVipGrade",
                              "TableWheel", "TableGlobal",       "TableAward",    "TableCat",
                              "TableTrans", "TableCattery",      "TableHelp",     "TableGuide"};
    std::vector<std::string> names;
    ForEachTableType([&]<class T>() {
        const TableConfigObject* config = TableManager::GetTableConfig<T>();
        // Inside the lambda, ASSERT returns only from the call for this type; the walk goes on
        // with the next one, and the missing name then also fails the comparison of the lists.
        ASSERT_NE(config, nullptr) << T::TypeName;
        EXPECT_EQ(config->BundleName, "");
        EXPECT_EQ(config->Url, "TableDatas");
        names.push_back(config->TableName);
    });
    // Compares the sequence and not just the set, since the tables load in this order.
    EXPECT_EQ(names, std::vector<std::string>(std::begin(expected), std::end(expected)));
    EXPECT_EQ(TableManager::GetTableConfig<NoteItem>(), nullptr);
}

TEST_F(TableManagerTest, SecondLoadKeepsTheFirstRows) {
    UseMemory();
    mem.Set("TableDatas/TableHelp", R"([{"Id": 1, "Title": "first"}])");
    TableManager::LoadTableSync<HelpTableDataItem>();
    // The source now holds another text, so the title "first" at the end shows that the second
    // load left the cached rows alone.
    mem.Set("TableDatas/TableHelp", R"([{"Id": 1, "Title": "second"}])");
    LogCapture cap;
    TableManager::LoadTableSync<HelpTableDataItem>();
    EXPECT_TRUE(cap.Has(Engine::LogLevel::Info,
                        "[KQ]TableManager: table already added: Nimbra.HelpTableDataItem"));
    EXPECT_EQ(TableManager::GetTableItem<HelpTableDataItem>(1)->Title, "first");
}

TEST_F(TableManagerTest, UnregisteredTypeLoadsNothing) {
    UseMemory();
    LogCapture cap;
    TableManager::LoadTableSync<NoteItem>();
    EXPECT_TRUE(cap.Has(Engine::LogLevel::Error,
                        "[KQ]TableManager: config not containedNimbraTest.NoteItem"));
    EXPECT_FALSE(TableManager::IsTableLoaded<NoteItem>());
}

TEST_F(TableManagerTest, DuplicateIdKeepsTheRowsBeforeIt) {
    UseMemory();
    // Rows count from 0, so the repeated Id 1 is row 2. Caching stops there: Ids 1 and 2 stay, and
    // Id 3 is not taken in although it is valid itself.
    mem.Set("TableDatas/TableHelp", R"([{"Id": 1}, {"Id": 2}, {"Id": 1}, {"Id": 3}])");
    LogCapture cap;
    TableManager::LoadTableSync<HelpTableDataItem>();
    EXPECT_TRUE(TableManager::GetTableItem<HelpTableDataItem>(1));
    EXPECT_TRUE(TableManager::GetTableItem<HelpTableDataItem>(2));
    EXPECT_FALSE(TableManager::GetTableItem<HelpTableDataItem>(3));
    EXPECT_EQ(TableManager::GetTableDict<HelpTableDataItem>()->size(), 2u);
    // An ASSERT, because the next line indexes the list.
    ASSERT_EQ(TableManager::DataErrors().size(), 1u);
    const TableDataError& e = TableManager::DataErrors()[0];
    EXPECT_EQ(e.Table, "TableHelp");
    EXPECT_EQ(e.Row, 2);
    EXPECT_EQ(e.Id, 1);
    EXPECT_TRUE(cap.HasPart("CacheTable; duplicate Id; table=TableHelp; row=2; Id=1"));
}

TEST_F(TableManagerTest, BadTextLeavesTheTableUnloaded) {
    UseMemory();
    // Valid JSON, but an object where an array of rows is needed. The next text has the right
    // shape and a field of the wrong type. Each gives one data error and, unlike a duplicate Id,
    // leaves the table unloaded.
    mem.Set("TableDatas/TableCat", R"({"Id": 1})");
    mem.Set("TableDatas/TableCattery", R"([{"Id": 1, "Condition": "lots"}])");
    LogCapture cap;
    TableManager::LoadTableSync<CatTableDataItem>();
    TableManager::LoadTableSync<CatteryTableDataItem>();
    EXPECT_FALSE(TableManager::IsTableLoaded<CatTableDataItem>());
    EXPECT_FALSE(TableManager::IsTableLoaded<CatteryTableDataItem>());
    // An unloaded table gives an empty dictionary rather than null, so callers can iterate without
    // a check.
    EXPECT_TRUE(TableManager::GetTableDict<CatteryTableDataItem>()->empty());
    ASSERT_EQ(TableManager::DataErrors().size(), 2u);
    EXPECT_TRUE(cap.HasPart(
        "LoadTable; data error; table=TableCattery; row=0; Id=1; field=Condition; expected a "
        "number, got string \"lots\""));
}

TEST_F(TableManagerTest, MissingResourceIsSilentAndUnloaded) {
    UseMemory();
    LogCapture cap;
    TableManager::LoadTableSync<GuideTableDataItem>();
    // A resource that isn't there is not a data error: unlike unreadable text, it logs nothing at
    // all.
    EXPECT_TRUE(cap.sink().Entries().empty());
    EXPECT_FALSE(TableManager::IsTableLoaded<GuideTableDataItem>());
    EXPECT_EQ(TableManager::GetTableItem<GuideTableDataItem>(1), nullptr);
    EXPECT_TRUE(TableManager::GetTableDict<GuideTableDataItem>()->empty());
}

TEST_F(TableManagerTest, LookupsByIdAndInTableOrder) {
    UseMemory();
    // The Ids are deliberately out of order: a dictionary sorted by Id would give 2, 5, 9 below
    // instead of 9, 2, 5.
    mem.Set("TableDatas/TableHelp", R"([{"Id": 9}, {"Id": 2}, {"Id": 5}])");
    TableManager::LoadTableSync<HelpTableDataItem>();
    EXPECT_EQ(TableManager::GetTableItem<HelpTableDataItem>(0), nullptr);
    std::vector<int> ids;
    for (const auto& row : *TableManager::GetTableDict<HelpTableDataItem>()) ids.push_back(row.Id);
    EXPECT_EQ(ids, (std::vector<int>{9, 2, 5}));
    // The inner braces fill the base part, which holds the Id. Id 0 was just looked up without a
    // result, and now finds a row, so 0 is an ordinary Id and not a marker for "none".
    TableManager::CacheTable<HelpTableDataItem>({HelpTableDataItem{{0}, "zero", ""}});
    EXPECT_EQ(TableManager::GetTableItem<HelpTableDataItem>(0)->Title, "zero");
}

TEST_F(TableManagerTest, CacheTableReplacesWholeAndHeldRowsStayValid) {
    UseMemory();
    mem.Set("TableDatas/TableHelp", R"([{"Id": 1, "Title": "old"}, {"Id": 2}])");
    TableManager::LoadTableSync<HelpTableDataItem>();
    // Both are taken before the table is replaced and read again after it; they must keep showing
    // the old rows.
    auto held = TableManager::GetTableItem<HelpTableDataItem>(1);
    auto heldDict = TableManager::GetTableDict<HelpTableDataItem>();
    TableManager::CacheTable<HelpTableDataItem>({HelpTableDataItem{{3}, "new", ""}});
    // Replaced, not merged: Id 1 is gone because the new rows don't contain it.
    EXPECT_EQ(TableManager::GetTableItem<HelpTableDataItem>(1), nullptr);
    EXPECT_EQ(TableManager::GetTableItem<HelpTableDataItem>(3)->Title, "new");
    EXPECT_EQ(held->Title, "old");
    EXPECT_EQ(heldDict->size(), 2u);
}

TEST_F(TableManagerTest, ShippedTablesLoadWithoutAnyPackage) {
    UseShippedAssets();
    LogCapture cap;
    TableManager::LoadAllTablesSync();
    ForEachTableType(
        [&]<class T>() { EXPECT_TRUE(TableManager::IsTableLoaded<T>()) << T::TypeName; });
    EXPECT_TRUE(TableManager::DataErrors().empty());
    // The tables are registered without a package name, so loading them must leave the package
    // cache untouched.
    EXPECT_EQ(AssetBundleManager::CachedCount(), 0u);
}

// Routines: the tables load across frames, one after another.
class TableRoutineTest : public NimbraTest::TablesTest {
protected:
    struct Host : Engine::Component {};
    // A new object for each call, so stopping a routine on one host doesn't touch those on
    // another.
    Engine::Component* MakeHost() {
        return Engine::GameObject::Create("Host")->AddComponent<Host>();
    }
    // Steps frames until `done` or `limit` frames; returns the frames run.
    template <class F>
    int StepUntil(F done, int limit, const std::function<void()>& eachFrame = {}) {
        // `done` is tested before each step, so a condition that already holds gives 0 frames, and
        // one that comes true in the third frame gives 3. `eachFrame` runs after the step and sees
        // its result. Reaching `limit` is no failure by itself; the caller has to check.
        int frames = 0;
        while (!done() && frames < limit) {
            rt.Step(1.0 / 60);
            ++frames;
            if (eachFrame) eachFrame();
        }
        return frames;
    }
    // Routines advance only when a test steps this runtime, so the tests control exactly how many
    // frames pass.
    Engine::Runtime rt;
};

// Lists the loaded tables in registration order, not in the order in which they were loaded.
std::vector<std::string> LoadedTables() {
    std::vector<std::string> loaded;
    ForEachTableType([&]<class T>() {
        if (TableManager::IsTableLoaded<T>())
            loaded.push_back(TableManager::GetTableConfig<T>()->TableName);
    });
    return loaded;
}

TEST_F(TableRoutineTest, LoadAllTablesLoadsOneTableAfterAnotherAcrossFrames) {
    UseShippedAssets();
    std::vector<std::string> order;
    ForEachTableType(
        [&]<class T>() { order.push_back(TableManager::GetTableConfig<T>()->TableName); });
    auto handle = MakeHost()->StartRoutine(TableManager::LoadAllTables());
    EXPECT_TRUE(LoadedTables().empty()) << "nothing is loaded before a frame has passed";
    std::size_t previous = 0;
    const int frames =
        StepUntil([&] { return !handle.IsRunning(); }, 200,
                  [&] {
                      // Because LoadedTables() follows the registration order, a table loaded too
                      // early would leave a gap: with the first and third loaded, the second name
                      // would differ from `order`. The list can't be longer than `order`, as both
                      // come from the same walk, so the comparison stays in range.
                      auto loaded = LoadedTables();
                      // Always a prefix of the registration order, growing by at most one a frame.
                      EXPECT_TRUE(std::equal(loaded.begin(), loaded.end(), order.begin()));
                      EXPECT_LE(loaded.size(), previous + 1);
                      previous = loaded.size();
                  });
    // With nothing loaded at the start and at most one table more per frame, twelve tables need at
    // least twelve frames.
    EXPECT_GE(frames, 12);
    EXPECT_EQ(LoadedTables(), order);
    EXPECT_TRUE(TableManager::DataErrors().empty());
    EXPECT_EQ(AssetBundleManager::CachedCount(), 0u);
}

TEST_F(TableRoutineTest, RoutineLoadMakesTheSameChecksAsTheSyncOne) {
    UseMemory();
    mem.Set("TableDatas/TableHelp", R"([{"Id": 1, "Title": "a"}])");
    LogCapture cap;
    auto first = MakeHost()->StartRoutine(TableManager::LoadTable<HelpTableDataItem>());
    StepUntil([&] { return !first.IsRunning(); }, 10);
    EXPECT_EQ(TableManager::GetTableItem<HelpTableDataItem>(1)->Title, "a");
    // No frame is stepped after this start or the next one: both checks run within StartRoutine
    // itself, before the routine first waits.
    MakeHost()->StartRoutine(TableManager::LoadTable<HelpTableDataItem>());
    EXPECT_TRUE(cap.Has("[KQ]TableManager: table already added: Nimbra.HelpTableDataItem"));
    MakeHost()->StartRoutine(TableManager::LoadTable<NoteItem>());
    EXPECT_TRUE(cap.Has("[KQ]TableManager: config not containedNimbraTest.NoteItem"));
}

TEST_F(TableRoutineTest, TwoRoutineLoadsOfOneTableCacheItOnce) {
    UseMemory();
    mem.Set("TableDatas/TableHelp", R"([{"Id": 1}])");
    auto first = MakeHost()->StartRoutine(TableManager::LoadTable<HelpTableDataItem>());
    auto second = MakeHost()->StartRoutine(TableManager::LoadTable<HelpTableDataItem>());
    // Capturing starts once both routines are under way, so the line found comes from the
    // stepping. The second routine started before the table was cached, so it has to be turned
    // away when it comes to store its rows, not only at its start.
    LogCapture cap;
    StepUntil([&] { return !first.IsRunning() && !second.IsRunning(); }, 10);
    EXPECT_TRUE(cap.Has("[KQ]TableManager: table already added: Nimbra.HelpTableDataItem"));
    EXPECT_EQ(TableManager::GetTableDict<HelpTableDataItem>()->size(), 1u);
}

// The package side of the location rule, with engine packages in a temp dir.
class PackageTest : public TableRoutineTest {
protected:
    // Writes a package folder `name` under the temp dir holding asset "Notes".
    std::string MakePackage(const std::string& name, const std::string& notes) {
        const auto dir = tmp.path() / name;
        std::filesystem::create_directories(dir);
        // The raw string is split around the name; for "p" the file reads {"name": "p", "assets":
        // {"Notes": "notes.json"}}.
        std::ofstream(dir / "package.json")
            << R"({"name": ")" << name << R"(", "assets": {"Notes": "notes.json"}})";
        std::ofstream(dir / "notes.json") << notes;
        return dir.string();
    }
    void SetUp() override {
        // The base goes first, so nothing it sets up can override the two paths below.
        TableRoutineTest::SetUp();
        AssetBundleManager::SetStreamingAssetsPath(tmp.str());
        AssetBundleManager::SetDownloadCacheDir(tmp.path() / "downloads");
    }
    NimbraTest::TempDir tmp;
};

TEST_F(PackageTest, SyncLoadOpensThePackageUnderStreamingAssets) {
    const std::string location = MakePackage("notes.pkg", R"([{"Id": 4, "Text": "hi"}])");
    // The fields are table name, package name and folder. No folder is given, so the package is
    // sought under the streaming-assets path set in SetUp.
    TableManager::Registry().Register<NoteItem>({"Notes", "notes.pkg", ""});
    TableManager::LoadTableSync<NoteItem>();
    EXPECT_EQ(TableManager::GetTableItem<NoteItem>(4)->Text, "hi");
    auto package = AssetBundleManager::GetAssetBundle(location);
    ASSERT_NE(package, nullptr);

    // With true, the package is closed even though `package` still holds it, and its cache entry
    // goes as well.
    AssetBundleManager::Unload(location, true);
    EXPECT_FALSE(package->isOpen());
    EXPECT_FALSE(AssetBundleManager::IsCached(location));
}

TEST_F(PackageTest, MissingPackageIsLoggedAndNotRetriedUntilUnload) {
    // Registered before the folder exists, so that the first load fails.
    TableManager::Registry().Register<NoteItem>({"Notes", "later.pkg", tmp.str()});
    const std::string location = (tmp.path() / "later.pkg").string();
    LogCapture cap;
    TableManager::LoadTableSync<NoteItem>();
    EXPECT_TRUE(cap.Has(Engine::LogLevel::Error,
                        "[KQ]TableManager: request assetbundle  == null; tableName=Notes"));
    EXPECT_FALSE(TableManager::IsTableLoaded<NoteItem>());
    // The failure is cached too: the location counts as cached while GetAssetBundle gives null.
    EXPECT_TRUE(AssetBundleManager::IsCached(location));

    MakePackage("later.pkg", R"([{"Id": 1}])");
    // The package exists by now, but the entry of the failed attempt stops a new one. Only Unload
    // clears that entry, after which the same call succeeds.
    AssetBundleManager::DownloadAssetBundleSync(location);
    EXPECT_EQ(AssetBundleManager::GetAssetBundle(location), nullptr) << "no retry";
    AssetBundleManager::Unload(location, false);
    AssetBundleManager::DownloadAssetBundleSync(location);
    EXPECT_NE(AssetBundleManager::GetAssetBundle(location), nullptr);
}

TEST_F(PackageTest, RoutineLoadDownloadsThePackageFirst) {
    MakePackage("notes.pkg", R"([{"Id": 7, "Text": "far"}])");
    TableManager::Registry().Register<NoteItem>({"Notes", "notes.pkg", tmp.str()});
    auto handle = MakeHost()->StartRoutine(TableManager::LoadTable<NoteItem>());
    const int frames = StepUntil([&] { return !handle.IsRunning(); }, 50);
    // Tells the routine apart from the synchronous load, which would finish without any frame
    // passing.
    EXPECT_GT(frames, 2) << "the download and the load take frames";
    EXPECT_EQ(TableManager::GetTableItem<NoteItem>(7)->Text, "far");
    EXPECT_EQ(AssetBundleManager::CachedCount(), 1u);
}

TEST_F(PackageTest, RoutineLoadOfAMissingPackageLogsAndStaysUnloaded) {
    TableManager::Registry().Register<NoteItem>({"Notes", "gone.pkg", tmp.str()});
    LogCapture cap;
    auto handle = MakeHost()->StartRoutine(TableManager::LoadTable<NoteItem>());
    StepUntil([&] { return !handle.IsRunning(); }, 50);
    // The routine ends with the same message as the synchronous load, so both report a missing
    // package alike.
    EXPECT_TRUE(cap.Has("[KQ]TableManager: request assetbundle  == null; tableName=Notes"));
    EXPECT_FALSE(TableManager::IsTableLoaded<NoteItem>());
}

TEST_F(PackageTest, DownloadReportsProgressThenCompletesOnce) {
    const std::string location = MakePackage("p", "[]");
    std::vector<float> progress;
    int completed = 0;
    // The callbacks hold references to the locals above, so those have to outlive the routine.
    auto handle = MakeHost()->StartRoutine(AssetBundleManager::DownloadAssetBundle(
        location, [&] { ++completed; }, [&](float p) { progress.push_back(p); }));
    StepUntil([&] { return !handle.IsRunning(); }, 50);
    EXPECT_EQ(completed, 1);
    ASSERT_FALSE(progress.empty());
    // As the values don't fall, the first and last are the smallest and largest, and the two
    // checks below cover all of them. Progress stays below 1; the end is told by the completion
    // callback instead.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GE(progress.front(), 0.f);
    EXPECT_LT(progress.back(), 1.f);
    EXPECT_NE(AssetBundleManager::GetAssetBundle(location), nullptr);

    // A cached location: one frame, no callbacks.
    completed = 0;
    progress.clear();
    auto again = MakeHost()->StartRoutine(AssetBundleManager::DownloadAssetBundle(
        location, [&] { ++completed; }, [&](float p) { progress.push_back(p); }));
    // Even with nothing to do, the routine doesn't finish within StartRoutine but waits for one
    // frame.
    EXPECT_TRUE(again.IsRunning());
    rt.Step(1.0 / 60);
    EXPECT_FALSE(again.IsRunning());
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(progress.empty());
}

TEST_F(PackageTest, SecondDownloadOfALocationOnItsWayWaitsForTheFirst) {
    const std::string location = MakePackage("p", "[]");
    int firstDone = 0, secondDone = 0;
    auto first = MakeHost()->StartRoutine(AssetBundleManager::DownloadAssetBundle(
        location, [&] { ++firstDone; }, nullptr));
    auto second = MakeHost()->StartRoutine(AssetBundleManager::DownloadAssetBundle(
        location, [&] { ++secondDone; }, nullptr));
    // The second gets only three more frames once the first is done, enough to notice the result
    // but meant to rule out a wait without end.
    StepUntil([&] { return !first.IsRunning(); }, 50);
    StepUntil([&] { return !second.IsRunning(); }, 3);
    EXPECT_FALSE(second.IsRunning());
    EXPECT_EQ(firstDone, 1);
    // The completion callback belongs to the download that did the work; one that merely waited
    // doesn't call it, just as for a cached location.
    EXPECT_EQ(secondDone, 0);

    // A first download stopped half way leaves no waiter hanging.
    const std::string other = MakePackage("q", "[]");
    // Kept in a variable because the routine has to be stopped through the host that started it.
    Engine::Component* host = MakeHost();
    auto stopped = host->StartRoutine(AssetBundleManager::DownloadAssetBundle(other));
    auto waiter = MakeHost()->StartRoutine(AssetBundleManager::DownloadAssetBundle(other));
    // Stopped before any frame has run, while the waiter has already started. The waiter must
    // notice that nobody will finish this download; the test asks only that it ends within five
    // frames, not what it leaves in the cache.
    host->StopRoutine(stopped);
    StepUntil([&] { return !waiter.IsRunning(); }, 5);
    EXPECT_FALSE(waiter.IsRunning());
}

}  // namespace
