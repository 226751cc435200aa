#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

namespace Engine {

TweenManager& TweenManager::Instance() {
    static TweenManager s_manager;
    return s_manager;
}

TweenManager& TweenManager::Get() {
    TweenManager& m = Instance();
    Runtime& rt = Runtime::Current();
    if (m._runtime != &rt || !m._connection.connected()) m.Bind(rt);
    return m;
}

void TweenManager::Bind(Runtime& runtime) {
    // Tweens of an earlier runtime animate objects that are gone with it.
    // Collected first: giving a sequence back resets the tweens inside it,
    // which may still be on the lists.
    for (Tween* t : _running)
        if (!t->_nested) _ended.push_back(t);
    for (Tween* t : _added)
        if (!t->_nested) _ended.push_back(t);
    _running.clear();
    _added.clear();
    {
        Busy busy(*this);
        for (Tween* t : _ended) Release(*t);
    }
    _ended.clear();
    _running.reserve(128);
    _added.reserve(64);
    _runtime = &runtime;
    _connection.Disconnect();
    _connection = runtime.Hook(FrameHook::Tweens).Connect([this] { Tick(); });
}

void TweenManager::Add(Tween& tween) {
    _added.push_back(&tween);
}

TweenCallbacks& TweenManager::CallbacksOf(Tween& tween) {
    if (!tween._calls) tween._calls = &_callbacks.Take();
    return *tween._calls;
}

void TweenManager::Release(Tween& tween) {
    if (tween._kind == Tween::Kind::Sequence)
        for (const Sequence::Child& c : static_cast<Sequence&>(tween)._children) Release(*c.tween);
    if (TweenCallbacks* calls = tween._calls) {
        calls->onStart.Reset();
        calls->onUpdate.Reset();
        calls->onComplete.Reset();
        tween._calls = nullptr;
        _callbacks.Give(*calls);
    }
    tween.Recycle();
    switch (tween._kind) {
        case Tween::Kind::Value:
            _values.Give(static_cast<ValueTweener&>(tween));
            return;
        case Tween::Kind::Target:
            _targets.Give(static_cast<TargetTweener&>(tween));
            return;
        case Tween::Kind::Path:
            _paths.Give(static_cast<PathTweener&>(tween));
            return;
        case Tween::Kind::Sequence:
            _sequences.Give(static_cast<Sequence&>(tween));
            return;
        case Tween::Kind::Callback:
            _callbackSteps.Give(static_cast<CallbackTween&>(tween));
            return;
    }
}

void TweenManager::Sweep() {
    if (_busy > 0 || Tween::s_ends == _sweptAt) return;
    _sweptAt = Tween::s_ends;
    // Collected first: giving a sequence back resets the tweens inside it,
    // which may still be on the lists.
    auto keep = [this](std::vector<Tween*>& list) {
        std::size_t n = 0;
        for (Tween* t : list) {
            if (t->_nested) continue;  // its sequence runs it now
            if (!t->IsActive()) {
                _ended.push_back(t);
                continue;
            }
            list[n++] = t;
        }
        list.resize(n);
    };
    keep(_running);
    keep(_added);
    if (_ended.empty()) return;
    {
        // What the callbacks captured is destroyed here: keep the lists still meanwhile.
        Busy busy(*this);
        for (Tween* t : _ended) Release(*t);
    }
    _ended.clear();
}

// The common case of Goto, for a property tween simply under way: started,
// its target there, no OnUpdate, not ending in this step. Writing a property
// runs no game code, so nothing can end it meanwhile. False (nothing done)
// for every other case, which Goto handles.
bool TweenManager::StepUnderWay(Tween& t, double position) {
    if (!t._lean || t._inGoto) return false;
    if (t._hasTarget && t._targetLife.expired()) return false;
    double local = position - t._delay;
    if (local + Tween::kEndTolerance >= t._endLocal) return false;
    t._position = position;
    double loopTime;
    float progress = t.Progress(local, loopTime);
    static_cast<TargetTweener&>(t).Step(EaseValue(t._ease, progress));
    return true;
}

void TweenManager::Tick() {
    if (!_added.empty()) {
        _running.insert(_running.end(), _added.begin(), _added.end());
        _added.clear();
    }
    {
        Busy busy(*this);
        const double scaled = Time::deltaTime;
        const double unscaled = Time::unscaledDeltaTime;
        // Index walk: callbacks may add tweens (to _added) but never touch _running.
        for (std::size_t i = 0; i < _running.size(); ++i) {
            Tween& t = *_running[i];
            if (t._nested || !t.IsActive()) continue;
            double position = t._position + (t._unscaled ? unscaled : scaled);
            if (!StepUnderWay(t, position)) t.Goto(position);
        }
    }
    Sweep();
}

int TweenManager::Kill(const Object& target, bool complete) {
    int n = 0;
    // Completing runs callbacks, which may add or kill tweens: walk a copy of
    // the matches, checked again when their turn comes. A Kill from such a
    // callback takes its own list.
    std::vector<Tween*> nested;
    const bool outermost = !_killing;
    std::vector<Tween*>& work = outermost ? _killWork : nested;
    _killing = true;
    {
        Busy busy(*this);
        auto match = [&](const Tween* t) {
            return !t->_nested && t->IsActive() && t->Animates(target);
        };
        for (Tween* t : _running)
            if (match(t)) work.push_back(t);
        for (Tween* t : _added)
            if (match(t)) work.push_back(t);
        for (std::size_t i = 0; i < work.size(); ++i) {
            if (!match(work[i])) continue;
            work[i]->Kill(complete);
            ++n;
        }
        work.clear();
    }
    if (outermost) _killing = false;
    Sweep();
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    std::vector<Tween*> nested;
    const bool outermost = !_killing;
    std::vector<Tween*>& work = outermost ? _killWork : nested;
    _killing = true;
    {
        Busy busy(*this);
        work.insert(work.end(), _running.begin(), _running.end());
        work.insert(work.end(), _added.begin(), _added.end());
        for (Tween* t : work) {
            if (t->_nested || !t->IsActive()) continue;
            t->Kill(complete);
            ++n;
        }
        work.clear();
    }
    if (outermost) _killing = false;
    Sweep();
    return n;
}

bool TweenManager::IsTweening(const Object& target) const {
    auto match = [&](const Tween* t) {
        return !t->_nested && t->IsActive() && t->TargetsAlive() && t->Animates(target);
    };
    return std::any_of(_running.begin(), _running.end(), match) ||
           std::any_of(_added.begin(), _added.end(), match);
}

int TweenManager::ActiveCount() const {
    auto active = [](const Tween* t) { return !t->_nested && t->IsActive() && t->TargetsAlive(); };
    return static_cast<int>(std::count_if(_running.begin(), _running.end(), active) +
                            std::count_if(_added.begin(), _added.end(), active));
}

}  // namespace Engine
