// Headless fast-forward of the game binary: one hour of play at --dt 0.1
// (five fixed steps a frame, under the runtime's cap of eight, so none is
// dropped) on a full yard, as a long offline catch-up or a soak test runs it.
// Reports how many times faster than real time the hour passes.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kPlaySeconds = 3600;

// A data folder whose player has every yard slot filled: twelve cats in slots
// 3..14 (cats in slots 1 and 2 would open the guide, which a player is past).
fs::path FullYardData() {
    std::random_device rd;
    fs::path dir = fs::temp_directory_path() / ("nimbra-ff-" + std::to_string(rd()));
    fs::create_directories(dir / "Save" / "user1");
    std::ofstream(dir / "Save" / "user1" / "Cat")
        << R"({"CatPool":{"3":1,"4":2,"5":3,"6":4,"7":5,"8":6,"9":7,"10":8,"11":9,"12":10,)"
           R"("13":11,"14":12},"CatLevel":12,"TopIndex":14})";
    std::ofstream(dir / "Save" / "user1" / "Gold") << R"({"Num":1000.0,"Acc":1000.0})";
    return dir;
}

int RunGame(const fs::path& data) {
    std::vector<std::string> args = {
        NIMBRA_BINARY, "--headless",      "--dt",       "0.1",        "--seconds",
        "3600",        "--seed",          "1",          "--clock",    "2026-06-01T12:00:00",
        "--assets",    NIMBRA_ASSETS_DIR, "--data-dir", data.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, NIMBRA_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_FastForwardOneHourFullYard(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::path data = FullYardData();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        int rc = RunGame(data);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        std::error_code ec;
        fs::remove_all(data, ec);
        if (rc != 0) state.SkipWithError("the game binary failed");
        state.ResumeTiming();
    }
    state.counters["x_real_time"] =
        kPlaySeconds * static_cast<double>(state.iterations()) / seconds;
}
BENCHMARK(BM_FastForwardOneHourFullYard)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
