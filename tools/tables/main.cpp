// nimbra-tables check [DIR]: loads the twelve tables from DIR (default
// assets/TableDatas) with the game's own code and lists every problem with
// its table, row Id and field. DIR may be the tables' folder or the assets
// root holding it (as --assets takes). Exit 0 when clean, 1 with problems,
// 2 on bad usage or a folder without tables.
// nimbra-tables curve [DIR] [HOURS]: the pace the tables give an attentive player.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Log.h"
#include "tables/EconomyCurve.h"
#include "tables/GameTables.h"
#include "tables/TableChecker.h"

namespace {

int Usage() {
    std::fprintf(
        stderr,
        "usage: nimbra-tables check [DIR]\n"
        "         checks the configuration tables in DIR (default assets/TableDatas);\n"
        "         DIR may also be the assets root that holds TableDatas\n"
        "       nimbra-tables curve [DIR] [HOURS]\n"
        "         prints when an attentive player reaches each cat level (default 24 h)\n");
    return 2;
}

bool HasTables(const std::filesystem::path& dir) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("Table") && name.ends_with(".json")) return true;
    }
    return false;
}

// The folder of the tables: DIR itself, or DIR/TableDatas when DIR is the
// assets root; empty when neither holds any table.
std::string TableFolder(const std::string& dir) {
    if (HasTables(dir)) return dir;
    const std::filesystem::path inner = std::filesystem::path(dir) / "TableDatas";
    std::error_code ec;
    if (std::filesystem::is_directory(inner, ec) && HasTables(inner)) return inner.string();
    return {};
}

int Check(const std::string& dir) {
    const auto problems = Nimbra::CheckTableDirectory(dir);
    if (problems.empty()) {
        std::printf("%s: 12 tables, no problems\n", dir.c_str());
        return 0;
    }
    for (const auto& p : problems) std::printf("%s\n", p.ToString().c_str());
    std::printf("%s: %zu problem(s)\n", dir.c_str(), problems.size());
    return 1;
}

int Curve(const std::string& dir, double hours) {
    Nimbra::TableRegistry tables;
    Nimbra::RegisterGameTables(tables);
    Nimbra::TextSource files = Nimbra::DirectoryTextSource(dir);
    tables.SetTextSource([files](const std::string& path) {
        return files(std::filesystem::path(path).filename().string());
    });
    Nimbra::LoadGameTablesSync(tables);
    const auto curve = Nimbra::SimulateAttentivePlayer(tables, hours * 3600);
    if (!curve.Error.empty()) {
        std::printf("%s: %s\n", dir.c_str(), curve.Error.c_str());
        return 1;
    }
    std::printf("second cat affordable at start: %s\n",
                curve.SecondCatAffordableAtStart ? "yes" : "no");
    std::printf("level  reached after\n");
    for (const auto& [level, t] : curve.LevelReachedAt)
        std::printf("%5d  %9.1f min  (%.2f h)\n", level, t / 60, t / 3600);
    std::printf("after %.1f h: cattery level %d, %.4g fish/s\n", hours, curve.CatteryLevel,
                curve.FishPerSecondAtEnd);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    if (!(command == "check" && argc <= 3) && !(command == "curve" && argc <= 4)) return Usage();
    const std::string dir = argc >= 3 ? argv[2] : "assets/TableDatas";
    double hours = 24;
    if (argc == 4) {
        char* end = nullptr;
        hours = std::strtod(argv[3], &end);
        if (end == argv[3] || *end != '\0' || !(hours > 0) || hours > 24 * 365) return Usage();
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "nimbra-tables: %s is not a directory\n", dir.c_str());
        return 2;
    }
    const std::string tables = TableFolder(dir);
    if (tables.empty()) {
        std::fprintf(stderr,
                     "nimbra-tables: %s holds no tables (Table*.json), nor a TableDatas folder "
                     "with them\n",
                     dir.c_str());
        return 2;
    }
    // The loader's own log lines would repeat what the list says.
    Engine::Log::SetStderrEnabled(false);
    return command == "check" ? Check(tables) : Curve(tables, hours);
}
