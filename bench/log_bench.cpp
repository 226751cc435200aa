// Cost of one log line through KLog with no sink but a discarding one.

#include <benchmark/benchmark.h>

#include "core/KLog.h"
#include "engine/platform/Log.h"
#include "support_alloc.h"

namespace {

class NullSink : public Engine::LogSink {
public:
    void Write(Engine::LogLevel, std::string_view) override {}
};

void BM_KLogLine(benchmark::State& state) {
    Engine::Log::SetStderrEnabled(false);
    auto sink = std::make_shared<NullSink>();
    Engine::ScopedLogSink scoped(sink);
    for (auto _ : state) Nimbra::KLog::D("[CatManager]", "AddCat; index=3");
    Engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_KLogLine);

}  // namespace

BENCHMARK_MAIN();
