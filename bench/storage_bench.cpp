// One save of a typical record through save storage: JSON text, the save
// cache, the atomic file write (with its flush to the device) and the upload
// document of the whole cache handed to the host sink.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "core/KLog.h"
#include "engine/platform/Log.h"
#include "storage/LocalStorageKeys.h"
#include "storage/StorageHelper.h"
#include "support_alloc.h"

namespace Nimbra {

// The shape and size of the cat record of a player some hours in: a full
// yard of cats and a few dozen counters by kind.
struct BenchCatStoData {
    int CatLevel = 14, CatteryLevel = 6, DisplayCatId = 14, WaitingCatId = 11, TopIndex = 420;
    int WildCatNum = 1, WildCatMergeCounter = 7, MergeNum = 380, MouseNum = 12;
    int AutoMergeNum = 2, MultipleOutputNum = 1;
    std::map<std::string, int> CatPool, CatBuyNumDict, CatHistoryNumDict, AwardDict;
    long long TodayOfflineSec = 3600;
    long long LastUpdateTicks = 639'000'000'000'000'000;
};
NIMBRA_STORAGE_RECORD(BenchCatStoData, CatLevel, CatteryLevel, DisplayCatId, WaitingCatId, TopIndex,
                      WildCatNum, WildCatMergeCounter, MergeNum, MouseNum, AutoMergeNum,
                      MultipleOutputNum, CatPool, CatBuyNumDict, CatHistoryNumDict, AwardDict,
                      TodayOfflineSec, LastUpdateTicks)

struct BenchSmallStoData {
    double Fish = 1.25e12;
    long long Ticks = 639'000'000'000'000'000;
    int Count = 3;
};
NIMBRA_STORAGE_RECORD(BenchSmallStoData, Fish, Ticks, Count)

}  // namespace Nimbra

namespace {

using namespace Nimbra;

Nimbra::BenchCatStoData TypicalCatRecord() {
    BenchCatStoData data;
    for (int i = 0; i < 12; ++i) data.CatPool[std::to_string(400 + i)] = 1 + i % 14;
    for (int id = 1; id <= 30; ++id) {
        data.CatBuyNumDict[std::to_string(id)] = id * 3;
        data.CatHistoryNumDict[std::to_string(id)] = id * 5;
        data.AwardDict[std::to_string(id)] = 1;
    }
    return data;
}

class BenchDir {
public:
    BenchDir() {
        std::random_device rd;
        _path = std::filesystem::temp_directory_path() / ("nimbra-bench-" + std::to_string(rd()));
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

void BM_SaveTypicalRecord(benchmark::State& state) {
    BenchDir dir;
    StorageManager::SetPersistentDataPath(dir.path());
    StorageHelper::ResetForTests();
    std::size_t uploaded = 0;
    StorageHelper::SetUploadSink([&](const std::string& doc) { uploaded = doc.size(); });
    // The other records of a running game are already in the cache.
    const BenchSmallStoData small;
    for (const char* key : {LocalStorageKeys::GoldStoKey, LocalStorageKeys::SettingStoKey,
                            LocalStorageKeys::RedStoKey, LocalStorageKeys::TimerPrefKey}) {
        StorageHelper::Save(key, small);
    }
    BenchCatStoData cat = TypicalCatRecord();
    NimbraBench::AllocationScope allocs;
    for (auto _ : state) {
        cat.MergeNum += 1;
        benchmark::DoNotOptimize(StorageHelper::Save(LocalStorageKeys::CatStoKey, cat));
    }
    NimbraBench::ReportAllocations(state, allocs.Count());
    state.counters["upload_bytes"] = static_cast<double>(uploaded);
    StorageHelper::ResetForTests();
}
BENCHMARK(BM_SaveTypicalRecord)->Unit(benchmark::kMicrosecond);

// The same save with the writer thread running: what the main thread pays
// (JSON, cache, upload document, queue); the file work happens beside it.
void BM_SaveTypicalRecordWithWriter(benchmark::State& state) {
    BenchDir dir;
    StorageManager::SetPersistentDataPath(dir.path());
    StorageHelper::ResetForTests();
    std::size_t uploaded = 0;
    StorageHelper::SetUploadSink([&](const std::string& doc) { uploaded = doc.size(); });
    const BenchSmallStoData small;
    for (const char* key : {LocalStorageKeys::GoldStoKey, LocalStorageKeys::SettingStoKey,
                            LocalStorageKeys::RedStoKey, LocalStorageKeys::TimerPrefKey}) {
        StorageHelper::Save(key, small);
    }
    StorageHelper::StartWriter();
    BenchCatStoData cat = TypicalCatRecord();
    NimbraBench::AllocationScope allocs;
    for (auto _ : state) {
        cat.MergeNum += 1;
        benchmark::DoNotOptimize(StorageHelper::Save(LocalStorageKeys::CatStoKey, cat));
    }
    NimbraBench::ReportAllocations(state, allocs.Count());
    StorageHelper::FlushWrites();  // after the timed loop: the thread's share is not counted
    state.counters["upload_bytes"] = static_cast<double>(uploaded);
    StorageHelper::ResetForTests();
}
BENCHMARK(BM_SaveTypicalRecordWithWriter)->Unit(benchmark::kMicrosecond);

// The same save without the file: what the JSON, the cache and the upload
// document cost on their own.
void BM_SaveTypicalRecordCacheAndUploadOnly(benchmark::State& state) {
    StorageHelper::ResetForTests();
    UserManager::ClearUserIDForTests();
    std::size_t uploaded = 0;
    BenchCatStoData cat = TypicalCatRecord();
    for (auto _ : state) {
        cat.MergeNum += 1;
        StorageHelper::Save(LocalStorageKeys::CatStoKey, cat);
        std::string doc = StorageHelper::GetCacheDataJson();
        uploaded = doc.size();
        benchmark::DoNotOptimize(doc);
    }
    state.counters["upload_bytes"] = static_cast<double>(uploaded);
    UserManager::ResetForTests();
    StorageHelper::ResetForTests();
}
BENCHMARK(BM_SaveTypicalRecordCacheAndUploadOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
