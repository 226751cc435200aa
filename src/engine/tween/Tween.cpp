/*
 * Drives a single tween through its life and implements the handle calls that configure and end
 * it. Goto takes an absolute position, delay included, and does the work: it starts the tween
 * once, turns the position into eased progress, applies it and raises the callbacks. Kill with
 * completion reuses Goto, and Recycle resets the object for its next use. User code can run inside
 * Goto, so the killed flag and the target's life are checked again after such calls.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

// The delay counts once, not per loop: delay 0.5, duration 1 and 3 loops give 3.5.
// Sequence::Insert relies on infinity to refuse endless tweens.
double Tween::TotalDuration() const {
    if (_loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(_delay) + static_cast<double>(_duration) * _loops;
}

const Object* Tween::Target() const {
    // The raw pointer may dangle once the object is destroyed, so the life token decides before
    // anyone follows it.
    return _target && !_targetLife.expired() ? _target : nullptr;
}

bool Tween::Animates(const Object& target) const {
    const Object* mine = Target();
    if (!mine) return false;
    if (mine == &target) return true;
    // An object stands for its components too: killing a cat's tweens reaches
    // those on its transform.
    if (!target.IsGameObject() || !mine->IsComponent()) return false;
    return &static_cast<const Component*>(mine)->gameObject() ==
           static_cast<const GameObject*>(&target);
}

void Tween::Goto(double position) {
    // _inGoto stops a callback from moving the tween that is just calling it. Each later return
    // must clear the flag, or the tween would never move again.
    if (_killed || _completed || _inGoto) return;
    if (!TargetsAlive()) {
        MarkKilled();  // its object is gone: stop without callbacks
        return;
    }
    _position = position;
    // Also covers negative positions, which a sequence passes to children whose start has not been
    // reached.
    if (position < _delay) return;
    _inGoto = true;
    if (!_started) {
        _started = true;
        // Fixed from here on: a sequence grows only before it starts.
        _inverseDuration = _duration > 0 ? 1.0 / _duration : 0;
        _endLocal = _loops < 0 ? std::numeric_limits<double>::infinity()
                               : static_cast<double>(_duration) * _loops;
        // Depends on there being no update callback and on a fixed end, so OnUpdate, SetLoops and
        // a completing Kill clear it again.
        _lean = _kind == Kind::Target && _duration > 0 && !_hasUpdate;
        Startup();
        if (_calls && _calls->onStart) _calls->onStart();
        if (_killed) {  // killed from its own start callback
            _inGoto = false;
            return;
        }
    }
    double local = position - _delay;
    bool ends = EndsAt(local);
    // Stays 1 for a tween without duration, which therefore shows its end value at once.
    float t = 1;
    double loopTime = local;
    if (ends) {
        loopTime = _duration;
        t = 1;
        // An even number of yoyo runs finishes where it began: 2 loops go there and back, so the
        // last value applied is the start value.
        if (_loopType == LoopType::Yoyo && _loops > 0 && _loops % 2 == 0) t = 0;
    } else if (_duration > 0) {
        t = Progress(local, loopTime);
    }
    Apply(EaseValue(_ease, t), loopTime);
    // Apply can run code that destroys the target, so this check comes before the update and
    // completion callbacks.
    if (!TargetsAlive()) {
        MarkKilled();
        _inGoto = false;
        return;
    }
    if (_hasUpdate && !_killed) _calls->onUpdate();
    if (ends && !_killed) {
        // Set before onComplete runs, because Kill marks a tween as killed only if it has not
        // completed.
        _completed = true;
        ++s_ends;
        if (_calls && _calls->onComplete) _calls->onComplete();
    }
    _inGoto = false;
}

// With `complete`, the tween jumps to its end through Goto, so a tween that has not begun still
// starts first and its callbacks run. Called from inside one of its own callbacks it cannot do
// that, and the tween is killed without completing.
void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete && !_inGoto) {
        if (_loops < 0) _loops = 1;  // an endless tween completes at the end of one run
        _lean = false;
        Goto(TotalDuration());
    }
    if (!_completed) MarkKilled();
}

// Any per-use field added to Tween must be reset here, or its value leaks into the next tween made
// from this object.
void Tween::Recycle() {
    Clear();
    // The manager has given the callbacks back already.
    _targetLife.reset();
    _target = nullptr;
    // Changes with each reuse; 0 is skipped when the counter wraps around.
    if (++_generation == 0) _generation = 1;
    _unscaled = _started = _completed = _killed = _nested = _inGoto = false;
    _hasTarget = _hasUpdate = _lean = false;
    _loopType = LoopType::Restart;
    _ease = _kind == Kind::Sequence ? Ease::Linear : Ease::OutQuad;
    _duration = _delay = 0;
    _loops = 1;
    _position = 0;
    _inverseDuration = 0;
    _endLocal = 0;
    _loop = 0;
}

// --- handle ---

namespace {
// Makes the setters do nothing on an empty handle or an ended tween, so call chains need no
// checks.
template <class F>
void With(const TweenHandle& h, F&& f) {
    if (Tween* t = h.get(); t && t->IsActive()) f(*t);
}
}  // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
    With(*this, [&](Tween& t) { t._ease = ease; });
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Negative values and NaN both become 0.
    With(*this, [&](Tween& t) { t._delay = seconds > 0 ? seconds : 0; });
    return *this;
}
TweenHandle& TweenHandle::SetUnscaledTime(bool unscaled) {
    With(*this, [&](Tween& t) { t._unscaled = unscaled; });
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    With(*this, [&](Tween& t) {
        if (t._kind == Tween::Kind::Sequence) {
            Log::Write(LogLevel::Error, "SetLoops refused: sequences play once; loop their tweens");
            return;
        }
        // Any negative count is stored as -1, endless, and 0 becomes one run: -5 gives -1, 0 gives
        // 1, 3 stays 3.
        t._loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        t._loopType = type;
        t._lean = false;  // its end was fixed at its start
    });
    return *this;
}
TweenHandle& TweenHandle::SetTarget(const Object* target) {
    With(*this, [&](Tween& t) {
        t._target = target;
        // Remembers that a target was given; it stays set when the object dies, unlike the result
        // of Target().
        t._hasTarget = target != nullptr;
        t._targetLife = target ? target->LifeToken() : std::weak_ptr<const void>{};
    });
    return *this;
}
// Replaces an earlier start callback. Set after the tween has started, it is not called, since
// Goto starts a tween once.
TweenHandle& TweenHandle::OnStart(TweenCallback fn) {
    TweenManager& manager = TweenManager::Instance();
    With(*this, [&](Tween& t) { manager.CallbacksOf(t).onStart = std::move(fn); });
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(TweenCallback fn) {
    TweenManager& manager = TweenManager::Instance();
    With(*this, [&](Tween& t) {
        TweenCallback& slot = manager.CallbacksOf(t).onUpdate;
        slot = std::move(fn);
        // Read from the slot because `fn` has been moved from. An empty callback switches updates
        // off again.
        t._hasUpdate = static_cast<bool>(slot);
        if (t._hasUpdate) t._lean = false;
    });
    return *this;
}
TweenHandle& TweenHandle::OnComplete(TweenCallback fn) {
    TweenManager& manager = TweenManager::Instance();
    With(*this, [&](Tween& t) { manager.CallbacksOf(t).onComplete = std::move(fn); });
    return *this;
}

void TweenHandle::Kill(bool complete) {
    Tween* t = get();
    if (!t || !t->IsActive()) return;
    if (t->_nested) return;  // a sequence controls its own tweens
    // Completing runs callbacks: the manager keeps every tween in its place meanwhile.
    TweenManager::Busy busy(TweenManager::Instance());
    t->Kill(complete);
}

bool TweenHandle::IsActive() const {
    Tween* t = get();
    // Checking the target too makes the handle report false as soon as the object is gone, even
    // before Goto has marked the tween killed.
    return t && t->IsActive() && t->TargetsAlive();
}

bool TweenHandle::IsPlaying() const {
    Tween* t = get();
    return t && t->IsPlaying() && t->TargetsAlive();
}

}  // namespace Engine
