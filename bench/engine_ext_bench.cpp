// One frame with 100 running tweens (moves of world objects, anchored moves
// and fades of UI elements, paths, and sequences of two steps), as the yard
// and the effects keep them going. Every tween loops, so the set stays the
// same; the frame must allocate nothing in steady state (allocs_per_iter).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "support_alloc.h"

namespace {

void StartTweens(Engine::GameObject* world, Engine::GameObject* canvas, int count) {
    using namespace Engine;
    const std::vector<Vector3> path{{1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}};
    for (int i = 0; i < count; ++i) {
        switch (i % 5) {
            case 0: {
                GameObject* o = GameObject::Create("Cat", world);
                Tweens::Move(o->transform(), {3, 2, 0}, 2).SetLoops(-1, LoopType::Yoyo);
                break;
            }
            case 1: {
                GameObject* o = GameObject::Create(
                    GameObject::Desc{.name = "Icon", .parent = canvas, .rect = true});
                Tweens::AnchorPos(*o->rectTransform(), {200, 300}, 1)
                    .SetEase(Ease::InOutSine)
                    .SetLoops(-1, LoopType::Restart);
                break;
            }
            case 2: {
                GameObject* o = GameObject::Create(
                    GameObject::Desc{.name = "Tip", .parent = canvas, .rect = true});
                Tweens::Fade(*o->AddComponent<Image>(), 0, 1.5f).SetLoops(-1, LoopType::Yoyo);
                break;
            }
            case 3: {
                GameObject* o = GameObject::Create("Coin", world);
                Tweens::Path(o->transform(), path, 1.5f).SetEase(Ease::InCubic).SetLoops(-1);
                break;
            }
            case 4: {
                // Sequences play once: a very long one stands for the merge's two steps.
                GameObject* o = GameObject::Create("Merging", world);
                auto seq = Tweens::Sequence();
                seq.Append(Tweens::Move(o->transform(), {0.8f, 0, 0}, 1e6f).SetEase(Ease::Linear))
                    .Append(Tweens::Move(o->transform(), {0, 0, 0}, 1e6f).SetEase(Ease::Linear));
                break;
            }
        }
    }
}

void BM_FrameWith100Tweens(benchmark::State& state) {
    Engine::Runtime rt;
    Engine::GameObject* world = Engine::GameObject::Create("Yard");
    Engine::GameObject* canvas =
        Engine::GameObject::Create(Engine::GameObject::Desc{.name = "Canvas", .rect = true});
    StartTweens(world, canvas, 100);
    for (int i = 0; i < 10; ++i) rt.Step(1.0 / 60.0);  // warm up: every tween started

    std::uint64_t allocs = 0;
    for (auto _ : state) {
        NimbraBench::AllocationScope scope;
        rt.Step(1.0 / 60.0);
        allocs += scope.Count();
    }
    NimbraBench::ReportAllocations(state, allocs);
    state.counters["tweens"] = Engine::Tweens::ActiveCount();
}
BENCHMARK(BM_FrameWith100Tweens);

// Moves its object a little every frame, as a walking cat would.
class Walker : public Engine::Component {
protected:
    void Update() override {
        Engine::Vector3 p = transform().localPosition();
        p.x += 0.5f * Engine::Time::deltaTime;
        if (p.x > 5) p.x = -5;
        transform().SetLocalPosition(p);
    }
};

Engine::Routine WaitForever() {
    for (;;) co_await Engine::Seconds{1e9};
}

// The whole frame of steady play: 200 updating objects, 100 tweens and 50
// waiting routines together.
void BM_FullFrame(benchmark::State& state) {
    Engine::Runtime rt;
    Engine::GameObject* world = Engine::GameObject::Create("Yard");
    Engine::GameObject* canvas =
        Engine::GameObject::Create(Engine::GameObject::Desc{.name = "Canvas", .rect = true});
    for (int i = 0; i < 200; ++i) {
        Walker* w = Engine::GameObject::Create("Walker", world)->AddComponent<Walker>();
        if (i < 50) w->StartRoutine(WaitForever());
    }
    StartTweens(world, canvas, 100);
    for (int i = 0; i < 10; ++i) rt.Step(1.0 / 60.0);

    std::uint64_t allocs = 0;
    for (auto _ : state) {
        NimbraBench::AllocationScope scope;
        rt.Step(1.0 / 60.0);
        allocs += scope.Count();
    }
    NimbraBench::ReportAllocations(state, allocs);
    state.counters["tweens"] = Engine::Tweens::ActiveCount();
}
BENCHMARK(BM_FullFrame);

// Tween cost per tween and frame against a plain loop setting the same
// positions: 200 objects under a moved, turned parent (so every world write
// goes through the parent's map), each moving linearly there and back. Both
// step the same runtime and read every world position back, as drawing does.
constexpr int kMovers = 200;
constexpr float kMoveSeconds = 2;

Engine::GameObject* MoverParent() {
    Engine::GameObject* yard = Engine::GameObject::Create("Yard");
    yard->transform().SetLocalPosition({1, -2, 0});
    yard->transform().SetLocalEulerAngles({0, 0, 15});
    return yard;
}

float ReadBack(const std::vector<Engine::Transform*>& movers) {
    float sum = 0;
    for (Engine::Transform* t : movers) sum += t->position().x;
    return sum;
}

// Moves kMovers cats under the yard by tweens, the parent swaying or still.
void RunTweenMoves(benchmark::State& state, bool swayingParent);

void BM_TweenMoves(benchmark::State& state) {
    RunTweenMoves(state, false);
}
BENCHMARK(BM_TweenMoves);

// The same moves by one component's loop: the same start, end, time and
// world writes, without the tween machinery.
class PlainMover : public Engine::Component {
public:
    std::vector<Engine::Transform*> movers;
    std::vector<Engine::Vector3> from;

protected:
    void Update() override {
        _t += Engine::Time::deltaTime;
        float phase = std::fmod(_t, 2 * kMoveSeconds) / kMoveSeconds;
        float k = phase <= 1 ? phase : 2 - phase;
        const Engine::Vector3 to{3, 2, 0};
        for (std::size_t i = 0; i < movers.size(); ++i) {
            Engine::Vector3 f = from[i];
            movers[i]->SetPosition({f.x + (to.x - f.x) * k, f.y + (to.y - f.y) * k, f.z});
        }
    }

private:
    float _t = 0;
};

// The same moves by the plain loop, the parent swaying or still.
void RunPlainLoopMoves(benchmark::State& state, bool swayingParent);

void BM_PlainLoopMoves(benchmark::State& state) {
    RunPlainLoopMoves(state, false);
}
BENCHMARK(BM_PlainLoopMoves);

// The same two runs under a parent that moves every frame (a scrolled yard):
// the tweens' parent-space step never applies, so each frame they check the
// parent's map and write world points: the worst case for their lean step.
class ParentSway : public Engine::Component {
protected:
    void Update() override {
        _t += Engine::Time::deltaTime;
        transform().SetLocalPosition({1 + 0.1f * std::sin(_t), -2, 0});
    }

private:
    float _t = 0;
};

void RunTweenMoves(benchmark::State& state, bool swayingParent) {
    using namespace Engine;
    Runtime rt;
    GameObject* yard = MoverParent();
    if (swayingParent) yard->AddComponent<ParentSway>();
    std::vector<Transform*> movers;
    for (int i = 0; i < kMovers; ++i) {
        Transform& t = GameObject::Create("Cat", yard)->transform();
        t.SetPosition({0.01f * i, 0, 0});
        Tweens::Move(t, {3, 2, 0}, kMoveSeconds).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
        movers.push_back(&t);
    }
    for (int i = 0; i < 10; ++i) rt.Step(1.0 / 60.0);
    for (auto _ : state) {
        rt.Step(1.0 / 60.0);
        benchmark::DoNotOptimize(ReadBack(movers));
    }
    state.SetItemsProcessed(state.iterations() * kMovers);
}

void RunPlainLoopMoves(benchmark::State& state, bool swayingParent) {
    using namespace Engine;
    Runtime rt;
    GameObject* yard = MoverParent();
    if (swayingParent) yard->AddComponent<ParentSway>();
    auto* loop = GameObject::Create("Loop")->AddComponent<PlainMover>();
    for (int i = 0; i < kMovers; ++i) {
        Transform& t = GameObject::Create("Cat", yard)->transform();
        t.SetPosition({0.01f * i, 0, 0});
        loop->movers.push_back(&t);
        loop->from.push_back(t.position());
    }
    for (int i = 0; i < 10; ++i) rt.Step(1.0 / 60.0);
    for (auto _ : state) {
        rt.Step(1.0 / 60.0);
        benchmark::DoNotOptimize(ReadBack(loop->movers));
    }
    state.SetItemsProcessed(state.iterations() * kMovers);
}

void BM_TweenMovesUnderMovingParent(benchmark::State& state) {
    RunTweenMoves(state, true);
}
BENCHMARK(BM_TweenMovesUnderMovingParent);

void BM_PlainLoopMovesUnderMovingParent(benchmark::State& state) {
    RunPlainLoopMoves(state, true);
}
BENCHMARK(BM_PlainLoopMovesUnderMovingParent);

// Starting tweens in a steady frame, as the yard does for every fish it
// produces: a flight (a sequence of two moves with a wait, completed by a
// callback whose captures are two handles and an amount), an icon's rise and
// turn, a coin's path, and a fade, each started, played to its end and given
// back. Once the pools have grown, a whole cycle must allocate nothing
// (allocs_per_iter); time is per cycle of six tweens over 20 frames.
void BM_TweenStartAndFinish(benchmark::State& state) {
    using namespace Engine;
    Runtime rt;
    GameObject* world = GameObject::Create("Yard");
    GameObject* canvas = GameObject::Create(GameObject::Desc{.name = "Canvas", .rect = true});
    GameObject* unit = GameObject::Create("Fish", world);
    GameObject* icon =
        GameObject::Create(GameObject::Desc{.name = "Icon", .parent = canvas, .rect = true});
    Image* tip = icon->AddComponent<Image>();
    const Vector3 path[] = {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}};
    Handle<GameObject> unitHandle = unit;
    Handle<GameObject> worldHandle = world;
    double credited = 0;
    auto cycle = [&] {
        double gold = 12.5;
        auto seq = Tweens::Sequence();
        seq.Append(Tweens::Move(unit->transform(), {0, 1, 0}, 0.05f))
            .AppendInterval(0.05f)
            .Append(Tweens::Move(unit->transform(), {3, 4, 0}, 0.1f));
        seq.OnComplete([unitHandle, worldHandle, gold, &credited] {
            if (unitHandle.Get() && worldHandle.Get()) credited += gold;
        });
        Tweens::AnchorPosY(*icon->rectTransform(), 40, 0.2f).SetEase(Ease::Linear);
        Tweens::LocalRotate(*icon->rectTransform(), {0, 360, 0}, 0.2f).SetEase(Ease::Linear);
        Tweens::Path(unit->transform(), path, 0.15f).SetDelay(0.1f);
        Tweens::Fade(*tip, 0, 0.1f).OnComplete([tip] { tip->color.a = 1; });
        for (int i = 0; i < 20; ++i) rt.Step(1.0 / 60.0);  // a third of a second: all done
    };
    for (int i = 0; i < 3; ++i) cycle();  // the pools grow to one cycle's needs

    std::uint64_t allocs = 0;
    for (auto _ : state) {
        NimbraBench::AllocationScope scope;
        cycle();
        allocs += scope.Count();
    }
    NimbraBench::ReportAllocations(state, allocs);
    state.counters["left_running"] = Tweens::ActiveCount();
    benchmark::DoNotOptimize(credited);
}
BENCHMARK(BM_TweenStartAndFinish);

}  // namespace

BENCHMARK_MAIN();
