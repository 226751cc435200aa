// The game binary: plays in a window, or runs headless as the test driver.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
#include "core/KLog.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

int main(int argc, char** argv) {
    using namespace Nimbra;
    std::vector<std::string> args(argv + 1, argv + argc);
    App::ParseResult parsed = App::ParseOptions(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "nimbra: %s\n", parsed.error.c_str());
        return 2;
    }
    const App::Options& opt = parsed.options;
    if (opt.help) {
        std::fputs(App::HelpText().c_str(), stdout);
        return 0;
    }
    std::shared_ptr<Engine::FileLogSink> fileSink;
    if (!opt.logFile.empty()) {
        fileSink = std::make_shared<Engine::FileLogSink>(opt.logFile);
        if (!fileSink->IsOpen()) {
            std::fprintf(stderr, "nimbra: cannot open log file '%s'\n", opt.logFile.c_str());
            return 2;
        }
        Engine::Log::AddSink(fileSink);
    }
    if (opt.seed) Engine::Random::Seed(*opt.seed);

    KLog::D("Main", "start");
    long long frames = opt.frames.value_or(opt.seconds ? static_cast<long long>(*opt.seconds / opt.dt) : 1);
    for (long long i = 0; i < frames; ++i) {
        // The frame loop proper arrives with the engine runtime.
    }
    KLog::D("Main", "quit");
    return 0;
}
