#pragma once
// The pieces of a report folder, shared by Report.cpp (pages), ReportCsv.cpp
// (records as CSV) and ReportCharts.cpp (pictures).

#include <filesystem>
#include <string>
#include <vector>

#include "Chart.h"
#include "Report.h"

namespace Nimbra::Sim {

bool WriteCsvFiles(const Simulation& sim, const std::filesystem::path& out, std::string& error);

// The charts of one simulation; offline() is empty when nobody came back.
Chart LevelChart(const Simulation& sim);
Chart FishChart(const Simulation& sim);
Chart WaitsChart(const Simulation& sim);
Chart OfflineChart(const Simulation& sim);
Chart AbLevelChart(const Simulation& a, const Simulation& b);

// Writes a chart as name.svg and name.png into `out`; a picture that
// cannot be drawn adds a warning.
void WriteChartFile(const Chart& chart, const std::filesystem::path& out, const std::string& name,
                    std::vector<std::string>& warnings);

}  // namespace Nimbra::Sim
