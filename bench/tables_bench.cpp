// Loading and parsing the twelve shipped tables: from the files, and from
// texts already in memory (the parse alone). Counters: rows and allocations
// per load.

#include <benchmark/benchmark.h>

#include <map>

#include "engine/platform/Log.h"
#include "support_alloc.h"
#include "tables/GameTables.h"
#include "tables/TableRecords.h"

namespace {

std::size_t CountRows(const Nimbra::TableRegistry& reg) {
    std::size_t rows = 0;
    Nimbra::ForEachTableType([&]<class T>() { rows += reg.GetTableDict<T>()->size(); });
    return rows;
}

// Both benchmarks share this loop and differ in the source alone. Each pass builds a new registry,
// so no pass finds tables loaded by the one before.
void Run(benchmark::State& state, const Nimbra::TextSource& source) {
    Engine::Log::SetStderrEnabled(false);
    std::size_t rows = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // Opened before the registry, so registration and the row count are included, but not the
        // registry's destruction.
        NimbraBench::AllocationScope scope;
        Nimbra::TableRegistry reg;
        Nimbra::RegisterGameTables(reg);
        reg.SetTextSource(source);
        Nimbra::LoadGameTablesSync(reg);
        rows = CountRows(reg);
        // Overwritten on each pass: the counter shows the last load, not a sum, and needs no
        // division by iterations.
        allocations = scope.Count();
        benchmark::DoNotOptimize(rows);
    }
    if (rows == 0) state.SkipWithError("no tables found under " NIMBRA_ASSETS_DIR);
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["allocs"] = static_cast<double>(allocations);
    Engine::Log::SetStderrEnabled(true);
}

void BM_LoadAllTablesFromFiles(benchmark::State& state) {
    Run(state, Nimbra::DirectoryTextSource(NIMBRA_ASSETS_DIR));
}
BENCHMARK(BM_LoadAllTablesFromFiles)->Unit(benchmark::kMicrosecond);

void BM_ParseAllTablesFromMemory(benchmark::State& state) {
    auto files = Nimbra::DirectoryTextSource(NIMBRA_ASSETS_DIR);
    auto texts = std::make_shared<std::map<std::string, std::string>>();
    Nimbra::TableRegistry names;
    Nimbra::RegisterGameTables(names);
    Nimbra::ForEachTableType([&]<class T>() {
        const auto* config = names.GetTableConfig<T>();
        // This registry is never loaded; it supplies the paths. The key must equal the path the
        // loader asks for, or the lookup below returns nullopt.
        const std::string path = config->Url + "/" + config->TableName;
        if (auto text = files(path)) (*texts)[path] = *text;
    });
    // The shared pointer keeps the texts alive without copying the map, but each lookup copies its
    // string, and that copy counts in the time and allocations.
    Run(state, [texts](const std::string& path) -> std::optional<std::string> {
        auto it = texts->find(path);
        if (it == texts->end()) return std::nullopt;
        return it->second;
    });
}
BENCHMARK(BM_ParseAllTablesFromMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
