/*
 * Plays the economy as a series of game processes over one temporary save folder. StartProcess
 * discards the managers and the save cache and starts the timer service; Boot then loads the
 * records again. Restart and Crash both go through these two steps and differ in whether the exit
 * saves run first. The clock, the cached tables, the event counters and the collected uploads
 * carry over from one process to the next.
 */
#include "EconomyTestWorld.h"

#include <fstream>
#include <sstream>

#include "engine/platform/Random.h"
#include "storage/StorageHelper.h"
#include "storage/StorageManager.h"
#include "storage/UserManager.h"
#include "tables/GlobalParamManager.h"
#include "tables/GlobalTableDataItem.h"
#include "tables/TableManager.h"
#include "time/TimeTicks.h"
#include "time/TimerExecuter.h"
#include "time/TimerManager.h"
#include "ui/boot/ProcessReset.h"

namespace NimbraTest {

using namespace Nimbra;

namespace {

// A file that cannot be opened gives nullopt and an empty one an empty string, so a record never
// saved differs from a blank one.
std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped table texts, read straight from the source tree.
std::optional<std::string> ShippedText(const std::string& path) {
    return ReadWhole(std::filesystem::path(NIMBRA_ASSETS_DIR) / (path + ".json"));
}

}  // namespace

EconomyTest::EconomyTest() : _clock(std::make_unique<Engine::ManualWallClock>(StartTicks())) {}

std::int64_t EconomyTest::StartTicks() {
    return LocalTicks(2026, 3, 10, 12, 0, 0);
}

void EconomyTest::SetUp() {
    StorageManager::SetPersistentDataPath(dir.path());
    ResetGameProcessForTests();
    TableManager::SetTextSource(&ShippedText);
    TableManager::LoadTableSync<CatTableDataItem>();
    TableManager::LoadTableSync<CatteryTableDataItem>();
    TableManager::LoadTableSync<TransTableDataItem>();
    TableManager::LoadTableSync<GlobalTableDataItem>();
    Engine::Random::Seed(12345);
    StartProcess();
}

void EconomyTest::TearDown() {
    _catSub.Reset();
    _fishSub.Reset();
    ResetGameProcessForTests();
}

// The given rows become the whole table. Fields that CatRowDef lacks, SellPrice among them, keep
// the defaults of CatTableDataItem.
void EconomyTest::UseCats(const std::vector<CatRowDef>& rows) {
    std::vector<CatTableDataItem> items;
    for (const CatRowDef& d : rows) {
        CatTableDataItem row;
        row.Id = d.Id;
        row.Lv = d.Lv;
        row.CatType = d.Type;
        row.BuyLevelMin = d.BuyMin;
        row.BuyLevelMax = d.BuyMax;
        row.MergeId = d.MergeId;
        row.BuyFisrtPrice = d.Price;
        row.BuyGrowExp = d.Grow;
        row.PriceGrowMaxCount = d.GrowMax;
        row.GoldPerSecend = d.GoldPerSec;
        row.Alias = "cat_01";
        items.push_back(row);
    }
    TableManager::CacheTable<CatTableDataItem>(std::move(items));
}

void EconomyTest::UseTrans(const std::vector<TransTableDataItem>& rows) {
    TableManager::CacheTable<TransTableDataItem>(rows);
}

void EconomyTest::UseCattery(const std::vector<CatteryTableDataItem>& rows) {
    TableManager::CacheTable<CatteryTableDataItem>(rows);
}

void EconomyTest::SetGlobal(const std::string& key, const std::string& value) {
    std::vector<GlobalTableDataItem> rows;
    // All rows are copied because CacheTable takes a complete table; a key that matches no row
    // changes nothing and reports nothing.
    for (const GlobalTableDataItem& row : *TableManager::GetTableDict<GlobalTableDataItem>()) {
        rows.push_back(row);
        if (row.Key == key) rows.back().Value = value;
    }
    TableManager::CacheTable<GlobalTableDataItem>(std::move(rows));
    GlobalParamManager::ResetInstanceForTests();
}

void EconomyTest::Subscribe() {
    // The new handlers reuse the same keys, so the old subscriptions go first; plain assignment
    // would release each old one only after its replacement was registered.
    _catSub.Reset();
    _fishSub.Reset();
    _catSub = ScopedSubscription::Make<CatDataChangeEvent>(
        EventHandler::Keyed(this, 1, [this](const EventBase&) { ++catEvents; }));
    _fishSub = ScopedSubscription::Make<FishDataChangeEvent>(
        EventHandler::Keyed(this, 2, [this](const EventBase&) { ++fishEvents; }));
}

void EconomyTest::StartProcess() {
    CatManager::ResetInstanceForTests();
    FishManager::ResetInstanceForTests();
    TimerManager::ResetForTests();
    TimerExecuter::ResetInstanceForTests();
    StorageHelper::ResetForTests();
    // Set after the storage reset and before Init, so uploads made while the timer service starts
    // are collected too.
    StorageHelper::SetUploadSink([this](const std::string& doc) { uploads.push_back(doc); });
    Subscribe();
    TimerManager::Init();
}

void EconomyTest::Boot() {
    Cats().LoadData();
    Fish().LoadData();
}

void EconomyTest::Restart(double awaySeconds) {
    // Both saves run before the clock moves, so Restart(3600) leaves 3600 seconds between the
    // saved time and the next login.
    FishManager::Instance().SaveOnExit();
    TimerManager::SaveOnExit();
    Advance(awaySeconds);
    StartProcess();
    Boot();
}

void EconomyTest::Crash(double awaySeconds) {
    Advance(awaySeconds);
    StartProcess();
    Boot();
}

void EconomyTest::SetClock(std::int64_t ticks) {
    // The cast is unchecked: it relies on the ManualWallClock installed by the constructor still
    // being the source.
    static_cast<Engine::ManualWallClock&>(Engine::WallClock::Source()).Set(ticks);
}

void EconomyTest::Tick(float gameDt) {
    TimerExecuter::Instance().Tick(gameDt);
}

std::filesystem::path EconomyTest::SaveFile(const std::string& key) const {
    return dir.path() / "Save" / "user1" / key;
}

std::optional<std::string> EconomyTest::FileText(const std::string& key) const {
    return ReadWhole(SaveFile(key));
}

std::optional<nlohmann::ordered_json> EconomyTest::FileJson(const std::string& key) const {
    auto text = FileText(key);
    if (!text) return std::nullopt;
    // Text that is not valid JSON makes parse throw; nullopt means only that the file could not be
    // opened.
    return nlohmann::ordered_json::parse(*text);
}

void EconomyTest::WriteFile(const std::string& key, const std::string& text) const {
    // The folder may not exist before the first save. Writing here bypasses StorageHelper, so a
    // record already loaded is unaffected until a new process reads the file.
    std::filesystem::create_directories(SaveFile(key).parent_path());
    std::ofstream(SaveFile(key), std::ios::binary) << text;
}

}  // namespace NimbraTest
