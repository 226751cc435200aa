// The cat economy's hot paths: the pair finder of automatic merging on a full
// pool (allocation-free), the text form of amounts, and one save of the cat
// record (JSON, the atomic file write and the upload document for the host).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "economy/CatManager.h"
#include "economy/GoldUtils.h"
#include "engine/platform/Log.h"
#include "engine/resource/Resources.h"
#include "storage/StorageHelper.h"
#include "storage/StorageManager.h"
#include "storage/UserManager.h"
#include "support_alloc.h"
#include "tables/GlobalParamManager.h"
#include "tables/TableManager.h"

namespace {

using namespace Nimbra;

class BenchDir {
public:
    BenchDir() {
        std::random_device rd;
        _path = std::filesystem::temp_directory_path() / ("nimbra-econ-" + std::to_string(rd()));
        std::filesystem::create_directories(_path);
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

// A fresh cat manager over the shipped tables whose pool is full (12 cats of
// distinct kinds but the last two, so the finder walks the whole list), with
// the buy and history counts of a player some hours in.
CatManager& FullPoolManager() {
    Engine::Log::SetStderrEnabled(false);
    Engine::Resources::SetRoot(NIMBRA_ASSETS_DIR);
    if (!TableManager::IsTableLoaded<CatTableDataItem>()) TableManager::LoadAllTablesSync();
    CatManager::ResetInstanceForTests();
    CatManager& cats = CatManager::Instance();
    cats.LoadData();
    const int slots = cats.CatSlotNum();
    for (int i = cats.CurrentCatInSlot(); i < slots; ++i)
        cats.AddNewCat(i < slots - 1 ? 2 + i : 1 + i);
    for (int id = 1; id <= 30; ++id) {
        cats.IncreaseCatBuyNum(id);
        cats.IncreaseCatHistoryNum(id);
    }
    return cats;
}

void BM_FindSameCatIndexPair(benchmark::State& state) {
    StorageHelper::ResetForTests();
    UserManager::ClearUserIDForTests();  // the saves of the set-up stay in memory
    CatManager& cats = FullPoolManager();
    benchmark::DoNotOptimize(cats.FindSameCatIndexPair());  // grows the scratch list once
    NimbraBench::AllocationScope allocs;
    for (auto _ : state) benchmark::DoNotOptimize(cats.FindSameCatIndexPair());
    NimbraBench::ReportAllocations(state, allocs.Count());
    state.counters["pool"] = cats.CurrentCatInSlot();
    CatManager::ResetInstanceForTests();
    UserManager::ResetForTests();
    StorageHelper::ResetForTests();
}
BENCHMARK(BM_FindSameCatIndexPair);

void BM_ConvertNumAbbreviation(benchmark::State& state) {
    const std::vector<double> amounts = {0,        512, 9999.6, 25000,     123456,
                                         99995000, 3e8, 5.5e12, 1.2345e17, 7.7e30};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GoldUtils::ConvertNumAbbreviation(amounts[i]));
        i = (i + 1) % amounts.size();
    }
}
BENCHMARK(BM_ConvertNumAbbreviation);

void BM_CatManagerSave(benchmark::State& state) {
    BenchDir dir;
    StorageManager::SetPersistentDataPath(dir.path());
    StorageHelper::ResetForTests();
    UserManager::ResetForTests();
    std::size_t uploaded = 0;
    StorageHelper::SetUploadSink([&](const std::string& doc) { uploaded = doc.size(); });
    CatManager& cats = FullPoolManager();
    for (auto _ : state) cats.SaveData();
    state.counters["upload_bytes"] = static_cast<double>(uploaded);
    CatManager::ResetInstanceForTests();
    StorageHelper::ResetForTests();
}
BENCHMARK(BM_CatManagerSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
