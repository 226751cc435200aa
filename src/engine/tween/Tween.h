#pragma once
// One animation over time: a tweener (a value, a position, an alpha … moved
// from where it is to a goal) or a sequence of them. Made by the factories of
// Tweens.h, which hand out a TweenHandle. Tweens live in pools of the tween
// manager, which runs every stand-alone tween; a sequence owns the tweens put
// into it. An ended tween goes back to its pool (and may be reused) once the
// manager drops it; its handles notice that by the tween's generation.
//
// Timeline of a tween: its delay, then `loops` runs of its duration. It starts
// (captures its start value, calls OnStart) on the first update after the
// delay, calls OnUpdate after each update and OnComplete once at its end; a
// killed tween calls nothing more. Tweens advance in the frame's tweens phase
// (after routines, before LateUpdate) by game time, or by real time with
// SetUnscaledTime(). A tween with a target stops quietly, without callbacks,
// once that target has been destroyed. Main thread only.

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/object/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InlineFunction.h"

namespace Engine {

class Sequence;

enum class LoopType : std::uint8_t { Restart, Yoyo };

// What a tween calls back; captures up to 80 bytes are kept without allocating.
using TweenCallback = InlineFunction<void()>;

// The callbacks of one tween, apart from it (most tweens have none) and
// pooled by the tween manager.
struct TweenCallbacks {
    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onComplete;
};

class Tween {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // True until it completes or is killed.
    bool IsActive() const { return !_killed && !_completed; }
    bool IsComplete() const { return _completed; }
    // True once started (delay over), while active.
    bool IsPlaying() const { return _started && IsActive(); }
    bool IsNested() const { return _nested; }
    // True once its delay is over and it has had its first update.
    bool HasStarted() const { return _started; }
    // Seconds of one loop, without the delay.
    float Duration() const { return _duration; }
    float Delay() const { return _delay; }
    // Delay plus every loop; infinite for endless loops.
    double TotalDuration() const;
    // Position on its own timeline (delay included).
    double Position() const { return _position; }
    // The object whose destruction stops it; null when none.
    const Object* Target() const;
    // True when this tween (or, for a sequence, one of its tweens) animates
    // `target`, or a component of it when `target` is a GameObject.
    virtual bool Animates(const Object& target) const;

protected:
    // The pools of the tween manager, one per kind.
    enum class Kind : std::uint8_t { Value, Target, Path, Sequence, Callback };

    explicit Tween(Kind kind) : _kind(kind) {}
    // Called once when it starts: capture start values.
    virtual void Startup() {}
    // Shows the state at eased progress `t` of the current loop.
    virtual void Apply(float t, double loopTime) = 0;
    // Sequences: false when something one of its tweens animates is gone.
    virtual bool ChildrenAlive() const { return true; }
    // Drops what this kind holds (captures, points) before the tween is reused.
    virtual void Clear() {}
    void SetEaseDefault(Ease e) { _ease = e; }
    void SetDuration(float seconds) { _duration = seconds > 0 ? seconds : 0; }

private:
    friend class TweenHandle;
    friend class Sequence;
    friend class TweenManager;

    // False when something it animates is gone (then it stops quietly).
    bool TargetsAlive() const {
        if (_hasTarget && _targetLife.expired()) return false;
        return _kind != Kind::Sequence || ChildrenAlive();
    }
    // Float frame times summed in double fall a hair short of round durations.
    static constexpr double kEndTolerance = 1e-5;
    // How close to a loop's edge (seconds) the cached loop is trusted; nearer,
    // the division decides which loop it is.
    static constexpr double kLoopEdge = 1e-9;

    // True when `local` (time after the delay) is at or past the last loop's end.
    bool EndsAt(double local) const {
        return _loops >= 0 && local + kEndTolerance >= static_cast<double>(_duration) * _loops;
    }
    // Linear progress 0..1 at `local` inside a loop (duration > 0, started,
    // not at the end), with the time into that loop. The loop is the one of
    // the last update while `local` stays inside it: a product by the inverse
    // instead of two divisions per frame.
    float Progress(double local, double& loopTime) {
        double d = _duration;
        double inLoop = local - static_cast<double>(_loop) * d;
        if (!(inLoop >= kLoopEdge && inLoop <= d - kLoopEdge)) {
            _loop = static_cast<long long>(std::floor(local / d));
            inLoop = local - static_cast<double>(_loop) * d;
        }
        loopTime = inLoop;
        auto t = static_cast<float>(inLoop * _inverseDuration);
        if (_loopType == LoopType::Yoyo && _loop % 2 == 1) t = 1 - t;
        return t;
    }
    // Moves to `position` on its own timeline; fires callbacks on the way.
    void Goto(double position);
    void Kill(bool complete);
    void MarkKilled() {
        _killed = true;
        ++s_ends;
    }
    // Back to the state of a new tween of its kind, under a new generation
    // (handles to the old one stop reaching it). Only the manager calls it.
    void Recycle();

    // Counts tweens killed, completed or nested, so the manager sweeps its
    // lists only when one of them may have to leave.
    static inline std::uint32_t s_ends = 0;

    // What every update reads comes first, in one cache line.
    const Kind _kind;
    bool _unscaled = false;
    bool _started = false;
    bool _completed = false;
    bool _killed = false;
    bool _nested = false;
    bool _inGoto = false;
    bool _hasTarget = false;
    bool _hasUpdate = false;  // an OnUpdate callback is set
    // Started property tween with a duration and no OnUpdate, loops fixed
    // since its start: the manager steps it by its lean path (with _endLocal).
    bool _lean = false;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::OutQuad;

protected:
    // A byte of the first cache line for the kind's own use (what a property
    // tween moves), set by its Setup.
    std::uint8_t _variant = 0;

private:
    int _loops = 1;  // -1: endless
    float _duration = 0;
    float _delay = 0;
    double _position = 0;
    double _inverseDuration = 0;  // 1 / duration, once started
    double _endLocal = 0;         // duration * loops (infinite when endless), while lean
    std::weak_ptr<const void> _targetLife;
    long long _loop = 0;  // the loop shown last

    std::uint32_t _generation = 1;  // never 0, which is the empty handle's
    const Object* _target = nullptr;
    TweenCallbacks* _calls = nullptr;  // from the manager's pool, once one is set
};

// Non-owning reference to a tween, for configuring it after creation and
// controlling it later. Every call on a handle whose tween has ended (and been
// dropped, its place perhaps reused by another tween) does nothing. Configure
// before the tween's first update. Cheap to copy. Often kept and never read
// (a handle to a tween that just runs), so unused ones are not warned about.
class [[maybe_unused]] TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(Tween* tween)
        : _tween(tween), _generation(tween ? tween->_generation : 0) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // Runs on real time (unaffected by the time scale) when true.
    TweenHandle& SetUnscaledTime(bool unscaled = true);
    // `loops` runs (-1: endless), restarting or going back and forth.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Object whose destruction stops the tween and which Tweens::Kill(target) finds.
    TweenHandle& SetTarget(const Object* target);
    TweenHandle& OnStart(TweenCallback fn);
    TweenHandle& OnUpdate(TweenCallback fn);
    TweenHandle& OnComplete(TweenCallback fn);

    // Stops it; with `complete` it first jumps to its end (OnComplete runs).
    void Kill(bool complete = false);
    // Jumps to its end at once and completes it.
    void Complete() { Kill(true); }

    bool IsActive() const;
    bool IsPlaying() const;
    // The tween while it exists (a finished stand-alone tween is dropped at
    // the end of the tweens phase); null after.
    Tween* get() const { return _tween && _tween->_generation == _generation ? _tween : nullptr; }
    explicit operator bool() const { return IsActive(); }

    // For a routine: co_await handle.WaitForCompletion() resumes once it is no longer active.
    auto WaitForCompletion() const;

private:
    Tween* _tween = nullptr;
    std::uint32_t _generation = 0;
};

}  // namespace Engine

#include "engine/routine/Routine.h"

namespace Engine {
inline auto TweenHandle::WaitForCompletion() const {
    return Until{[h = *this] { return !h.IsActive(); }};
}
}  // namespace Engine
