#pragma once
// The engine's frame loop and the owner of the loaded scenes. One Runtime is
// current at a time: the latest one constructed (tests make their own on the
// stack), else a process-wide default made on first use. Everything static in
// the engine (GameObject::Create, Time, SceneManager, routines) works on the
// current Runtime.
//
// One frame, Step(realDt), runs these phases in this order:
// clang-format off
//   time      advance Time and the wall clock
//   input     apply queued pointer events, refresh canvases, raise AfterInput
//   loads     complete async operations started on an earlier frame
//   fixed     Start for newcomers, then FixedUpdate per 0.02 s of game time
//             accumulated (at most 8 steps a frame)
//   update    Start for newcomers, then Update
//   routines  resume routines whose wait is over
//   tweens    raise Tweens (filled by the tween library)
//   late      LateUpdate
//   destroy   free what Destroy marked (OnDisable, OnDestroy), children too
//   scene     apply a requested scene load
//   render    raise Render (filled by a drawing backend)
// clang-format on
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Handle.h"
#include "engine/runtime/Signal.h"

namespace Engine {

class Component;
class GameObject;
class Scene;
class RoutineScheduler;
class AsyncOperation;

enum class FrameHook { AfterInput, Tweens, Render, Count };

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();

    // Runs one frame of `realDt` real seconds (negative is taken as 0).
    void Step(double realDt);
    // True while Step is running.
    bool inFrame() const { return _inFrame; }
    // Name of the phase being run, "" between frames (for diagnostics).
    const char* currentPhase() const { return _phase; }

    // Callbacks run at fixed points of the frame (see the list above).
    Signal<>& Hook(FrameHook hook) { return _hooks[static_cast<int>(hook)]; }

    Scene& activeScene() { return *_active; }
    Scene& persistentScene() { return *_persistent; }
    // Replaces the active scene by `next` now: its objects are destroyed
    // (OnDisable, OnDestroy); kept objects stay. Called by SceneManager.
    void SwapActiveScene(std::unique_ptr<Scene> next);
    // Runs `apply` in the scene phase of this frame (at once between frames).
    void RequestSceneChange(std::function<void()> apply);

    // Async operations completed in the loads phase of a later frame.
    void AddAsyncOperation(std::shared_ptr<AsyncOperation> op);

    RoutineScheduler& routines() { return *_routines; }

    // --- called by GameObject / Component, not by the game ---
    // The walks of the frame that call a component hook.
    enum class Walk { Update, Late, Fixed, Count };
    void ListComponent(Component* c);
    void UnlistComponent(Component* c);
    // `c` has no hook of this walk (its type keeps the base one): it is left out of it.
    void LeaveWalk(Component* c, Walk walk);
    void QueueStart(Component* c);
    void QueueDestroy(GameObject* o);
    void QueueDestroy(Component* c);
    std::uint64_t frameIndex() const { return _frameIndex; }

private:
    struct Phase {
        const char* name;
        void (Runtime::*run)();
    };
    static const Phase kFrame[];

    void PhaseTime();
    void PhaseInput();
    void PhaseLoads();
    void PhaseFixed();
    void PhaseUpdate();
    void PhaseRoutines();
    void PhaseTweens();
    void PhaseLate();
    void PhaseDestroy();
    void PhaseScene();
    void PhaseRender();
    void CompactComponents();
    void RunStarts();
    void DestroyRoots(Scene& scene);

    Runtime* _previous = nullptr;
    double _realDt = 0;
    double _fixedAccumulator = 0;
    std::uint64_t _frameIndex = 0;
    bool _inFrame = false;
    const char* _phase = "";
    int _walking = 0;
    bool _listDirty = false;

    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _persistent;
    // The components each walk calls (null where one left during a walk).
    std::vector<Component*> _walks[static_cast<int>(Walk::Count)];
    std::vector<Handle<Component>> _startQueue;
    std::vector<Handle<Component>> _startWork;
    std::vector<Handle<GameObject>> _destroyObjects;
    std::vector<Handle<Component>> _destroyComponents;
    std::vector<Handle<GameObject>> _destroyObjectsWork;
    std::vector<Handle<Component>> _destroyComponentsWork;
    std::vector<std::function<void()>> _sceneChanges;
    std::vector<std::shared_ptr<AsyncOperation>> _asyncOps;
    std::unique_ptr<RoutineScheduler> _routines;
    Signal<> _hooks[static_cast<int>(FrameHook::Count)];
};

}  // namespace Engine
