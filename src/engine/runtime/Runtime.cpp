/*
 * Runs a frame by calling the phases of kFrame in table order, and owns the scenes, routines and
 * queues they work on. Components sit in one list per walk and remember their slot in it; leaving
 * nulls the slot, and CompactComponents closes the gaps when no walk is running. Starts, destroys
 * and scene changes are queued during a frame and drained by their phases, which swap the queue
 * out first so that hooks can add to it meanwhile. Constructing a Runtime makes it current, and
 * destroying it puts the previous one back.
 */
#include "engine/runtime/Runtime.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"
#include "engine/platform/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/AsyncOperation.h"
#include "engine/scene/Scene.h"
#include "engine/space/BuiltinComponents.h"
#include "engine/space/Canvas.h"
#include "engine/time/Time.h"
#include "engine/time/TimeScale.h"
#include "engine/time/WallClock.h"

namespace Engine {

namespace {
Runtime* s_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;
constexpr int kMaxDestroyPasses = 16;
}  // namespace

// Step follows this order, and phases rely on it: time sets the deltaTime that fixed accumulates,
// and destroy frees what earlier phases queued.
const Runtime::Phase Runtime::kFrame[] = {
    {"time", &Runtime::PhaseTime},       {"input", &Runtime::PhaseInput},
    {"loads", &Runtime::PhaseLoads},     {"fixed", &Runtime::PhaseFixed},
    {"update", &Runtime::PhaseUpdate},   {"routines", &Runtime::PhaseRoutines},
    {"tweens", &Runtime::PhaseTweens},   {"late", &Runtime::PhaseLate},
    {"destroy", &Runtime::PhaseDestroy}, {"scene", &Runtime::PhaseScene},
    {"render", &Runtime::PhaseRender},
};

Runtime::Runtime()
    : _active(std::make_unique<Scene>("")),
      _persistent(std::make_unique<Scene>("DontDestroyOnLoad")),
      _routines(std::make_unique<RoutineScheduler>()) {
    _previous = s_current;
    // Set before the calls below, so anything they do through Current() reaches this Runtime.
    s_current = this;
    Time::Reset();
    TimeScale::Reset();
    Input::Reset();
    RegisterBuiltinComponents();
    for (auto& list : _walks) list.reserve(256);
}

Runtime::~Runtime() {
    // Free every object with its hooks; hooks may make more, so repeat a few times.
    for (int pass = 0; pass < kMaxDestroyPasses; ++pass) {
        if (_active->rootCount() == 0 && _persistent->rootCount() == 0) break;
        for (Scene* s : {_active.get(), _persistent.get()}) DestroyRoots(*s);
    }
    // What hooks kept making is freed without further hooks.
    _active.reset();
    _persistent.reset();
    // Goes after the scenes, since hooks run while objects are destroyed may still use routines().
    _routines.reset();
    if (s_current == this) s_current = _previous;
}

Runtime& Runtime::Current() {
    if (!s_current) {
        // A process-wide default for code that runs without an explicit
        // Runtime; it lives to the end of the process on purpose (objects of
        // other statics may still refer to it at exit).
        static Runtime* s_default = new Runtime();
        s_current = s_default;
    }
    return *s_current;
}

void Runtime::Step(double realDt) {
    if (_inFrame) {
        Log::Write(LogLevel::Error, "Runtime::Step refused: a frame is already running");
        return;
    }
    // Written so that NaN, which fails the comparison, becomes 0 as well.
    _realDt = realDt > 0 ? realDt : 0;
    _inFrame = true;
    for (const Phase& phase : kFrame) {
        _phase = phase.name;
        (this->*phase.run)();
    }
    _phase = "";
    _inFrame = false;
}

void Runtime::PhaseTime() {
    ++_frameIndex;
    ++Time::frameCount;
    Time::unscaledDeltaTime = static_cast<float>(_realDt);
    // A negative scale counts as 0, so game time never runs backwards. With realDt 0.02 and scale
    // 0.5, Time::time gains 0.01 and unscaledTime 0.02.
    float scale = Time::timeScale > 0 ? Time::timeScale : 0;
    Time::deltaTime = static_cast<float>(_realDt * scale);
    Time::time += Time::deltaTime;
    Time::unscaledTime += _realDt;
    Time::realtimeSinceStartup += _realDt;
    WallClock::AdvanceWithFrame(_realDt);
}

void Runtime::PhaseInput() {
    Input::ApplyQueued();
    Canvas::RefreshAll();
    Hook(FrameHook::AfterInput).Emit();
}

void Runtime::PhaseLoads() {
    std::size_t n = _asyncOps.size();
    for (std::size_t i = 0; i < n && i < _asyncOps.size(); ++i) {
        std::shared_ptr<AsyncOperation> op = _asyncOps[i];  // kept alive while it runs
        // An operation added during frame 5 has startFrame 5 and first advances in frame 6, even
        // if it was added before this phase.
        if (!op->isDone() && op->startFrame < _frameIndex) op->Advance();
    }
    std::erase_if(_asyncOps, [](const auto& op) { return op->isDone(); });
}

// Calls f for the components listed when the walk begins; ones added by a hook wait for the next
// walk, and ones that leave become null and are skipped. It goes by index because a hook may grow
// the vector, and the raised `walking` count holds back compaction, which would shift components
// past the loop.
template <class F>
static void WalkList(std::vector<Component*>& list, int& walking, F&& f) {
    ++walking;
    std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c) f(c);
    }
    --walking;
}

void Runtime::PhaseFixed() {
    RunStarts();  // Start comes before a component's first FixedUpdate too
    float step = Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : 0.02f;
    // What is left carries over: a deltaTime of 0.05 with a step of 0.02 gives two steps and keeps
    // 0.01 for the next frame.
    _fixedAccumulator += Time::deltaTime;
    int steps = 0;
    // A small tolerance keeps 0.02 from being missed by float rounding.
    while (_fixedAccumulator + 1e-7 >= step) {
        // Reached only when a ninth step is due. A deltaTime of 0.2 at step 0.02 runs 8 steps and
        // drops the remaining 0.04.
        if (steps == kMaxFixedStepsPerFrame) {
            _fixedAccumulator = 0;  // too far behind: drop the rest rather than spiral
            break;
        }
        _fixedAccumulator -= step;
        Time::fixedTime += step;
        ++steps;
        WalkList(_walks[static_cast<int>(Walk::Fixed)], _walking, [](Component* c) {
            // Components made by a FixedUpdate are listed but not started, so later steps of this
            // frame skip them.
            if (c->_started) c->FixedUpdate();
        });
    }
    CompactComponents();
}

void Runtime::RunStarts() {
    if (_startQueue.empty()) return;
    // Components queued by a Start hook go to the emptied _startQueue and wait for the next
    // RunStarts, so this loop cannot be kept going by them.
    _startWork.swap(_startQueue);
    for (std::size_t i = 0; i < _startWork.size(); ++i) {
        Component* c = _startWork[i].Get();
        if (!c) continue;
        // Cleared even when the component is off and its Start is skipped, as it has left the
        // queue either way.
        c->_startQueued = false;
        if (c->_on && !c->_started) {
            // Set before the call, so code run from Start already sees the component as started.
            c->_started = true;
            c->Start();
        }
    }
    _startWork.clear();
}

void Runtime::PhaseUpdate() {
    // Run again because fixed steps may have made components; they get Start and Update in this
    // same frame.
    RunStarts();
    WalkList(_walks[static_cast<int>(Walk::Update)], _walking, [](Component* c) {
        if (c->_started) c->Update();
    });
    CompactComponents();
}

void Runtime::PhaseRoutines() {
    _routines->Tick();
}

void Runtime::PhaseTweens() {
    Hook(FrameHook::Tweens).Emit();
}

void Runtime::PhaseLate() {
    // No RunStarts here: a component made during Update or by a routine gets its Start next frame,
    // and no LateUpdate before that.
    WalkList(_walks[static_cast<int>(Walk::Late)], _walking, [](Component* c) {
        if (c->_started) c->LateUpdate();
    });
    CompactComponents();
}

void Runtime::PhaseDestroy() {
    for (int pass = 0; pass < kMaxDestroyPasses; ++pass) {
        if (_destroyObjects.empty() && _destroyComponents.empty()) return;
        // Whatever OnDestroy hooks queue lands in the emptied lists and is freed by the next pass,
        // still in this frame.
        _destroyComponentsWork.swap(_destroyComponents);
        _destroyObjectsWork.swap(_destroyObjects);
        for (auto& h : _destroyComponentsWork)
            if (Component* c = h.Get()) Lifecycle::DestroyNow(*c);
        for (auto& h : _destroyObjectsWork)
            if (GameObject* o = h.Get()) Lifecycle::DestroyNow(*o);
        _destroyComponentsWork.clear();
        _destroyObjectsWork.clear();
        CompactComponents();
    }
    Log::Write(LogLevel::Error,
               "Destroy: OnDestroy hooks keep destroying more objects; the rest waits a frame");
}

void Runtime::PhaseScene() {
    if (_sceneChanges.empty()) return;
    std::vector<std::function<void()>> changes;
    // A change requested by one of these callbacks is queued for the next frame's scene phase, and
    // cannot disturb the loop.
    changes.swap(_sceneChanges);
    for (auto& apply : changes) apply();
}

void Runtime::PhaseRender() {
    Hook(FrameHook::Render).Emit();
}

void Runtime::DestroyRoots(Scene& scene) {
    // Only the roots there now: a hook that makes a new root cannot keep this going.
    int n = scene.rootCount();
    // DestroyNow takes the root out of the scene, so index 0 is the next one each time. The
    // rootCount check covers hooks that remove further roots.
    for (int i = 0; i < n && scene.rootCount() > 0; ++i) Lifecycle::DestroyNow(*scene.GetRoot(0));
}

// `next` must not be null, since activeScene() dereferences it.
void Runtime::SwapActiveScene(std::unique_ptr<Scene> next) {
    // The new scene is active first, so objects made by the old scene's
    // OnDisable/OnDestroy hooks land in it instead of prolonging the unload.
    std::unique_ptr<Scene> old = std::exchange(_active, std::move(next));
    // Hooks can still add roots to the old scene, hence the repeated passes; what remains after
    // the last goes with old.reset().
    for (int pass = 0; pass < kMaxDestroyPasses && old->rootCount() > 0; ++pass) DestroyRoots(*old);
    old.reset();
    CompactComponents();
}

void Runtime::RequestSceneChange(std::function<void()> apply) {
    if (_inFrame)
        _sceneChanges.push_back(std::move(apply));
    else
        apply();
}

void Runtime::AddAsyncOperation(std::shared_ptr<AsyncOperation> op) {
    if (!op) return;
    op->startFrame = _frameIndex;
    _asyncOps.push_back(std::move(op));
}

void Runtime::ListComponent(Component* c) {
    for (int w = 0; w < static_cast<int>(Walk::Count); ++w) {
        // A slot of 0 or more means already listed, so listing twice does not make a hook run
        // twice.
        if (c->_slots[w] >= 0 || c->_noHook[w]) continue;
        c->_slots[w] = static_cast<int>(_walks[w].size());
        _walks[w].push_back(c);
    }
}

// Nulls the slots instead of erasing, so the slots of other components and the index of a running
// walk stay valid.
void Runtime::UnlistComponent(Component* c) {
    for (int w = 0; w < static_cast<int>(Walk::Count); ++w) {
        int& slot = c->_slots[w];
        if (slot < 0) continue;
        if (slot < static_cast<int>(_walks[w].size()) && _walks[w][slot] == c)
            _walks[w][slot] = nullptr;
        slot = -1;
        _listDirty = true;  // compacted after the current walk (or the next one)
    }
}

void Runtime::LeaveWalk(Component* c, Walk walk) {
    const int w = static_cast<int>(walk);
    // Recorded even when the component is not listed, so that a later ListComponent leaves it out
    // of this walk too.
    c->_noHook[w] = true;
    int& slot = c->_slots[w];
    if (slot < 0) return;
    if (slot < static_cast<int>(_walks[w].size()) && _walks[w][slot] == c)
        _walks[w][slot] = nullptr;
    slot = -1;
    _listDirty = true;
}

void Runtime::CompactComponents() {
    if (!_listDirty || _walking > 0) return;
    for (int w = 0; w < static_cast<int>(Walk::Count); ++w) {
        std::vector<Component*>& list = _walks[w];
        std::size_t kept = 0;
        for (Component* c : list) {
            if (!c) continue;
            c->_slots[w] = static_cast<int>(kept);
            // Order is kept and slots are renumbered: [A, null, B] becomes [A, B] and B's slot
            // goes from 2 to 1. kept never passes the reading position, so writing in place is
            // fine.
            list[kept++] = c;
        }
        list.resize(kept);
    }
    _listDirty = false;
}

// Queues a handle rather than the pointer, so a component destroyed before its turn reads as null
// and is skipped.
void Runtime::QueueStart(Component* c) {
    _startQueue.emplace_back(c);
}

void Runtime::QueueDestroy(GameObject* o) {
    // Marked at once, while the object itself lives on until the destroy phase.
    o->_destroying = true;
    _destroyObjects.emplace_back(o);
}

void Runtime::QueueDestroy(Component* c) {
    c->_destroying = true;
    _destroyComponents.emplace_back(c);
}

}  // namespace Engine
