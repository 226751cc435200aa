// Costs of the panel framework on its hot paths: filling and handing back a
// parameter set, reopening an open panel with parameters (what every
// TipMessage on the open tips panel does, a routine start included), a whole
// floating tip from the call to its return to the pool, and a cached sound
// effect. allocs_per_iter shows what each still allocates.

#include <benchmark/benchmark.h>

#include "audio/AudioManager.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/ExtComponents.h"
#include "support_alloc.h"
#include "ui/effects/SimpleTipsUI.h"
#include "ui/framework/UIComponentTypes.h"
#include "ui/framework/UIManager.h"

namespace {

using Nimbra::UIExtraParam;

// A runtime over the shipped assets with the tips panel open and idle.
struct World {
    Engine::Runtime rt;
    World() {
        Engine::Resources::SetRoot(NIMBRA_ASSETS_DIR);
        Engine::RegisterEngineExtComponents();
        Nimbra::RegisterUIComponentTypes();
        Nimbra::UIManager::ResetForTests();
        Nimbra::SimpleTipsUI::TipMessage("warm");
        for (int i = 0; i < 120; ++i) rt.Step(1.0 / 60);
    }
    ~World() { Nimbra::UIManager::ResetForTests(); }
};

void BM_ParamSetRoundTrip(benchmark::State& state) {
    UIExtraParam::Release(UIExtraParam::GetInstance());
    NimbraBench::AllocationScope allocations;
    for (auto _ : state) {
        auto p = UIExtraParam::GetInstance();
        p->PutExtra("index", 3);
        p->PutExtra("scale", 1.5f);
        benchmark::DoNotOptimize(p->GetExtra<int>("index"));
        UIExtraParam::Release(std::move(p));
    }
    NimbraBench::ReportAllocations(state, allocations.Count());
}
BENCHMARK(BM_ParamSetRoundTrip);

void BM_ReopenOpenPanel(benchmark::State& state) {
    World world;
    NimbraBench::AllocationScope allocations;
    for (auto _ : state) {
        auto p = UIExtraParam::GetInstance();
        p->PutExtra("index", 3);
        Nimbra::UIManager::OpenUI(Nimbra::UINameCode::SimpleTipsUI, std::move(p));
    }
    NimbraBench::ReportAllocations(state, allocations.Count());
}
BENCHMARK(BM_ReopenOpenPanel);

// One tip shown and run to its end (1.5 s of game time in 0.1 s frames).
void BM_TipLifetime(benchmark::State& state) {
    World world;
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        NimbraBench::AllocationScope scope;
        Nimbra::SimpleTipsUI::TipMessage("猫咪数量达到上限");
        for (int i = 0; i < 17; ++i) world.rt.Step(0.1);
        allocs += scope.Count();
    }
    NimbraBench::ReportAllocations(state, allocs);
}
BENCHMARK(BM_TipLifetime);

void BM_CachedSoundEffect(benchmark::State& state) {
    World world;
    Nimbra::AudioManager::PlaySound(Nimbra::AudioSoundCode::click_1);
    for (int i = 0; i < 3; ++i) world.rt.Step(1.0 / 60);
    NimbraBench::AllocationScope allocations;
    for (auto _ : state) Nimbra::AudioManager::PlaySound(Nimbra::AudioSoundCode::click_1);
    NimbraBench::ReportAllocations(state, allocations.Count());
}
BENCHMARK(BM_CachedSoundEffect);

}  // namespace

BENCHMARK_MAIN();
