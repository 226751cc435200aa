// Allocations per steady frame of the real game (yard and home screen on a
// full yard, headless): the game binary runs twice under a malloc-counting
// preload, for 300 and for 3300 frames from the same seed and clock, and the
// difference of the two totals over 3000 frames is what a steady frame
// allocates (malloc as well as operator new, from every thread, saves and
// their writer thread included). The offscreen variant draws every frame at
// the phone's size (540 x 1170) and so also counts the drawing path; it runs
// 300 and 1300 frames, drawing being slower. The late variant compares 3300
// with 6300 frames: what still grows there is not a warm-up (pools reaching
// the most flights seen at once, buffers their longest text). To see where the allocations come
// from, run the binary under the preload with NIMBRA_MALLOC_TRACE_FILE set
// for two lengths and compare with bench/preload/alloc_diff.py.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path FreshDir(const char* what) {
    std::random_device rd;
    fs::path dir = fs::temp_directory_path() / (std::string(what) + std::to_string(rd()));
    fs::create_directories(dir);
    return dir;
}

// Twelve cats of kinds 1..12 in slots 3..14 (cats in slots 1 and 2 would open the guide).
void WriteFullYard(const fs::path& data) {
    fs::create_directories(data / "Save" / "user1");
    std::ofstream(data / "Save" / "user1" / "Cat")
        << R"({"CatPool":{"3":1,"4":2,"5":3,"6":4,"7":5,"8":6,"9":7,"10":8,"11":9,"12":10,)"
           R"("13":11,"14":12},"CatLevel":12,"TopIndex":14})";
    std::ofstream(data / "Save" / "user1" / "Gold") << R"({"Num":1000.0,"Acc":1000.0})";
}

// Cats in the yard as the run saved them at quit: a fixture that failed to
// load would leave an empty yard and measure far less work.
std::size_t SavedCats(const fs::path& data) {
    std::ifstream in(data / "Save" / "user1" / "Cat");
    auto record = nlohmann::json::parse(in, nullptr, false);
    if (!record.is_object() || !record.contains("CatPool") || !record["CatPool"].is_object())
        return 0;
    return record["CatPool"].size();
}

// How the game runs: without drawing, or drawing offscreen at the phone's size.
enum class Mode { Headless, Offscreen };

// Total allocations of one run of `frames` frames; negative on failure
// (also when the yard was not the full one).
long long CountRun(int frames, const fs::path& work, Mode mode) {
    fs::path data = work / ("data" + std::to_string(frames));
    WriteFullYard(data);
    fs::path countFile = work / ("count" + std::to_string(frames));
    std::vector<std::string> args = {NIMBRA_BINARY,
                                     "--frames",
                                     std::to_string(frames),
                                     "--seed",
                                     "1",
                                     "--clock",
                                     "2026-06-01T12:00:00",
                                     "--assets",
                                     NIMBRA_ASSETS_DIR,
                                     "--data-dir",
                                     data.string()};
    if (mode == Mode::Headless) {
        args.insert(args.begin() + 1, "--headless");
    } else {
        args.insert(args.begin() + 1, {"--offscreen", "540x1170"});
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string("LD_PRELOAD=") + NIMBRA_MALLOC_COUNT_LIB);
    env.push_back("NIMBRA_MALLOC_COUNT_FILE=" + countFile.string());
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("SDL_VIDEODRIVER=offscreen");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, NIMBRA_BINARY, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    if (SavedCats(data) < 10) return -1;
    long long count = -1;
    std::ifstream(countFile) >> count;
    return count;
}

void MeasureSteadyFrames(benchmark::State& state, Mode mode, int shortFrames, int longFrames) {
    double perFrame = 0;
    for (auto _ : state) {
        fs::path work = FreshDir("nimbra-alloc-");
        long long shortRun = CountRun(shortFrames, work, mode);
        long long longRun = CountRun(longFrames, work, mode);
        std::error_code ec;
        fs::remove_all(work, ec);
        if (shortRun < 0 || longRun < 0) {
            state.SkipWithError("the game binary failed or did not play the full yard");
            return;
        }
        perFrame = static_cast<double>(longRun - shortRun) / (longFrames - shortFrames);
    }
    state.counters["allocs_per_frame"] = perFrame;
}

void BM_SteadyFrameAllocations(benchmark::State& state) {
    MeasureSteadyFrames(state, Mode::Headless, 300, 3300);
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SteadyFrameAllocationsLate(benchmark::State& state) {
    MeasureSteadyFrames(state, Mode::Headless, 3300, 6300);
}
BENCHMARK(BM_SteadyFrameAllocationsLate)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SteadyFrameAllocationsOffscreen(benchmark::State& state) {
    MeasureSteadyFrames(state, Mode::Offscreen, 300, 1300);
}
BENCHMARK(BM_SteadyFrameAllocationsOffscreen)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
