/*
 * Finds the table folder, builds a store around it if it was given apart from the assets, plays
 * the seeds on that store and adds the analytic curve of the same tables.
 */
#include "Simulate.h"

#include <vector>

#include <fmt/format.h>

#include "TableOverlay.h"
#include "Workers.h"

namespace Nimbra::Sim {

bool Simulate(const SimulateOptions& options, Simulation& out, std::string& error) {
    const std::filesystem::path source = options.tables.empty() ? options.assets : options.tables;
    const std::filesystem::path tables = TableFolder(source);
    if (tables.empty()) {
        error = fmt::format("{} holds no tables (Table*.json), nor a TableDatas folder with them",
                            source.string());
        return false;
    }
    // Its destructor removes the temporary store, so it sits at function scope to outlast
    // RunSeeds, whose workers are given that path.
    TableOverlay overlay;
    std::filesystem::path store = options.assets;
    if (!options.tables.empty()) {
        if (!overlay.Make(options.assets, tables, error)) return false;
        store = overlay.root();
    }
    std::vector<std::uint32_t> seeds;
    for (int i = 0; i < options.seeds; ++i)
        seeds.push_back(options.firstSeed + static_cast<std::uint32_t>(i));
    out.tables = tables;
    out.policy = options.policy;
    out.runs = RunSeeds(options.policy, store, seeds, options.jobs);
    out.curve = AnalyticCurve(tables, options.policy.hours);
    return true;
}

}  // namespace Nimbra::Sim
