#pragma once
// One animation over time: a tweener (a value, a position, an alpha … moved
// from where it is to a goal) or a sequence of them. Made by the factories of
// Tweens.h, which hand out a TweenHandle; the tween manager owns every tween
// that runs on its own, a sequence owns the tweens put into it.
//
// Timeline of a tween: its delay, then `loops` runs of its duration. It starts
// (captures its start value, calls OnStart) on the first update after the
// delay, calls OnUpdate after each update and OnComplete once at its end; a
// killed tween calls nothing more. Tweens advance in the frame's tweens phase
// (after routines, before LateUpdate) by game time, or by real time with
// SetUnscaledTime(). A tween with a target stops quietly, without callbacks,
// once that target has been destroyed. Main thread only.

#include <functional>
#include <memory>

#include "engine/object/Object.h"
#include "engine/tween/Ease.h"

namespace Engine {

class Sequence;

enum class LoopType { Restart, Yoyo };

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
    Tween() = default;
    // Called once when it starts: capture start values.
    virtual void Startup() {}
    // Shows the state at eased progress `t` of the current loop.
    virtual void Apply(float t, double loopTime) = 0;
    // False when something it animates is gone (then it stops quietly).
    virtual bool TargetsAlive() const;
    void SetEaseDefault(Ease e) { _ease = e; }
    void SetDuration(float seconds) { _duration = seconds > 0 ? seconds : 0; }

private:
    friend class TweenHandle;
    friend class Sequence;
    friend class TweenManager;

    // Moves to `position` on its own timeline; fires callbacks on the way.
    void Goto(double position);
    void Kill(bool complete);

    float _duration = 0;
    float _delay = 0;
    int _loops = 1;  // -1: endless
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::OutQuad;
    bool _unscaled = false;
    bool _started = false;
    bool _completed = false;
    bool _killed = false;
    bool _nested = false;
    bool _inGoto = false;
    double _position = 0;
    const Object* _target = nullptr;
    std::weak_ptr<const void> _targetLife;
    std::function<void()> _onStart;
    std::function<void()> _onUpdate;
    std::function<void()> _onComplete;
};

// Non-owning reference to a tween, for configuring it after creation and
// controlling it later. Every call on a handle whose tween has ended (and been
// dropped) does nothing. Configure before the tween's first update.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : _tween(std::move(tween)) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // Runs on real time (unaffected by the time scale) when true.
    TweenHandle& SetUnscaledTime(bool unscaled = true);
    // `loops` runs (-1: endless), restarting or going back and forth.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Object whose destruction stops the tween and which Tweens::Kill(target) finds.
    TweenHandle& SetTarget(const Object* target);
    TweenHandle& OnStart(std::function<void()> fn);
    TweenHandle& OnUpdate(std::function<void()> fn);
    TweenHandle& OnComplete(std::function<void()> fn);

    // Stops it; with `complete` it first jumps to its end (OnComplete runs).
    void Kill(bool complete = false);
    // Jumps to its end at once and completes it.
    void Complete() { Kill(true); }

    bool IsActive() const;
    bool IsPlaying() const;
    // The tween while it exists (a finished stand-alone tween is dropped).
    Tween* get() const { return _tween.lock().get(); }
    std::shared_ptr<Tween> lock() const { return _tween.lock(); }
    explicit operator bool() const { return IsActive(); }

    // For a routine: co_await handle.WaitForCompletion() resumes once it is no longer active.
    auto WaitForCompletion() const;

private:
    std::weak_ptr<Tween> _tween;
};

}  // namespace Engine

#include "engine/routine/Routine.h"

namespace Engine {
inline auto TweenHandle::WaitForCompletion() const {
    return Until{[h = *this] { return !h.IsActive(); }};
}
}  // namespace Engine
