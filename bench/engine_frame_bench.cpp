// One frame of the runtime in steady play: 200 active objects each with an
// updating component and 50 routines waiting on game time. The frame must
// allocate nothing once running (allocs_per_iter).

#include <benchmark/benchmark.h>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "support_alloc.h"

namespace {

// Moves its object a little every frame, as a walking cat would.
class Walker : public Engine::Component {
public:
    float speed = 0.5f;

protected:
    void Update() override {
        Engine::Vector3 p = transform().localPosition();
        p.x += speed * Engine::Time::deltaTime;
        if (p.x > 5) p.x = -5;
        transform().SetLocalPosition(p);
    }
    void FixedUpdate() override { ++fixedSteps; }

public:
    int fixedSteps = 0;
};

Engine::Routine WaitForever() {
    for (;;) co_await Engine::Seconds{1e9};
}

void BM_EngineFrame(benchmark::State& state) {
    Engine::Runtime rt;
    Engine::GameObject* yard = Engine::GameObject::Create("Yard");
    for (int i = 0; i < 200; ++i) {
        Engine::GameObject* o = Engine::GameObject::Create("Cat", yard);
        Walker* w = o->AddComponent<Walker>();
        if (i < 50) w->StartRoutine(WaitForever());
    }
    for (int i = 0; i < 10; ++i) rt.Step(1.0 / 60.0);  // warm up: Start, list growth

    std::uint64_t allocs = 0;
    for (auto _ : state) {
        NimbraBench::AllocationScope scope;
        rt.Step(1.0 / 60.0);
        allocs += scope.Count();
    }
    NimbraBench::ReportAllocations(state, allocs);
    state.counters["routines"] = rt.routines().count();
}
BENCHMARK(BM_EngineFrame);

}  // namespace

BENCHMARK_MAIN();
