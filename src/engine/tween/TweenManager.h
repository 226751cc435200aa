#pragma once
// Runs the stand-alone tweens of the current Runtime and keeps the pools
// every tween comes from: connected to its tweens phase on first use, it
// advances every running tween once a frame, then gives the ended ones back
// to their pools (a sequence with the tweens inside it). Tweens made during
// the walk first move on the next frame. Nothing is given back while a walk,
// a kill or a completion is under way (Busy), so callbacks never see a tween
// reused under them. Internal to the tween library; the game uses Tweens.h.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/runtime/Signal.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/Tweeners.h"

namespace Engine {

class Runtime;

class TweenManager {
public:
    // The manager bound to Runtime::Current() (rebound, and emptied, when that changes).
    static TweenManager& Get();
    // The same manager, not rebound: for handles and sequences, which reach
    // only tweens that exist (and may run while a runtime is being torn down).
    static TweenManager& Instance();

    // A clean tween of kind T from its pool, owned by the caller until it is
    // Added (or nested in a sequence, or given back with Release).
    template <class T>
    T& Take();
    // The callbacks of `tween`, taken from their pool on first use.
    TweenCallbacks& CallbacksOf(Tween& tween);
    // Runs `tween` from the next tick on.
    void Add(Tween& tween);
    // Gives a tween nobody refers to back to its pool (a sequence with its tweens).
    void Release(Tween& tween);
    void Tick();

    // Stops the running tweens that animate `target`; returns how many.
    int Kill(const Object& target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object& target) const;
    // Stand-alone tweens that are active.
    int ActiveCount() const;

    // Keeps every tween where it is (none given back) while it lives.
    class Busy {
    public:
        explicit Busy(TweenManager& m) : _m(m) { ++_m._busy; }
        ~Busy() { --_m._busy; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        TweenManager& _m;
    };

private:
    void Bind(Runtime& runtime);
    // Drops nested and ended tweens from the lists and gives the ended ones
    // back to their pools; does nothing while busy.
    void Sweep();
    // One frame of a tween that is simply under way; false when Goto must do it.
    static bool StepUnderWay(Tween& t, double position);

    Runtime* _runtime = nullptr;
    Connection _connection;
    std::vector<Tween*> _running;
    std::vector<Tween*> _added;
    // Scratch lists kept to reuse their storage: the matches of the outermost
    // Kill (pooled objects kill their tweens on every reuse) and the ended
    // tweens of a sweep.
    std::vector<Tween*> _killWork;
    std::vector<Tween*> _ended;
    int _busy = 0;
    std::uint32_t _sweptAt = 0;  // Tween::s_ends at the last sweep
    bool _killing = false;

    TweenPool<ValueTweener> _values;
    TweenPool<TargetTweener> _targets;
    TweenPool<PathTweener> _paths;
    TweenPool<Sequence> _sequences;
    TweenPool<CallbackTween> _callbackSteps;
    TweenPool<TweenCallbacks> _callbacks;
};

template <class T>
T& TweenManager::Take() {
    if constexpr (std::is_same_v<T, ValueTweener>)
        return _values.Take();
    else if constexpr (std::is_same_v<T, TargetTweener>)
        return _targets.Take();
    else if constexpr (std::is_same_v<T, PathTweener>)
        return _paths.Take();
    else if constexpr (std::is_same_v<T, Sequence>)
        return _sequences.Take();
    else {
        static_assert(std::is_same_v<T, CallbackTween>, "not a pooled kind of tween");
        return _callbackSteps.Take();
    }
}

}  // namespace Engine
