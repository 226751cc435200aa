/*
 * Cycles a visitor between two timed states: away for _t0 seconds, then visiting for _t1. Update
 * owns the timer and the switch; entering walks the cat from the left to the middle, where it
 * sits, and leaving walks it on to the right. Disappear cuts a visit short, and a routine then
 * puts the cat back on the left. The three share _walk, so each kills the running walk before
 * going on.
 */
#include "field/UnitLuckyCat.h"

#include <cmath>

#include "core/KLog.h"
#include "engine/figure/SpriteRenderer.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "tables/GlobalParamManager.h"

namespace Nimbra {

namespace {
// A static inside a function is built on first use, so Instance works whatever the order in which
// other statics are set up.
Engine::Handle<UnitLuckyCat>& Slot() {
    static Engine::Handle<UnitLuckyCat> s_instance;
    return s_instance;
}
constexpr float kExitDelay = 0.5f;
// Seconds that the cat stays where it vanished before it jumps back to the left.
constexpr double kDisappearSeconds = 0.4;
}  // namespace

UnitLuckyCat* UnitLuckyCat::Instance() {
    return Slot().Get();
}

void UnitLuckyCat::Awake() {
    Slot() = this;
    if (!_animator) _animator = GetComponent<Engine::Animator>();
    GlobalParamManager& params = GlobalParamManager::Instance();
    if (params.IsValid()) {
        _t0 = static_cast<float>(params.Lucky_Spawn_Interval_Sec());
        _t1 = static_cast<float>(params.Lucky_Stay_Interval_Sec());
    }
    ResetPosition();
}

void UnitLuckyCat::OnDestroy() {
    if (Slot().Get() == this) Slot().Reset();
}

// Besides moving the cat this restarts the timer, so the current state's time counts from here.
void UnitLuckyCat::ResetPosition() {
    KLog::D(TAG, "ResetPosition");
    _timer = 0;
    transform().SetPosition({_leftX, _y, 0});
}

// Clears the opposite trigger before setting the new one, so that an unused earlier request does
// not take effect after it.
void UnitLuckyCat::SetOnly(const char* trigger, const char* cleared) {
    Engine::Animator* animator = _animator.Get();
    if (!animator) return;
    animator->ResetTrigger(cleared);
    animator->SetTrigger(trigger);
}

// With _t0 = 10 and _t1 = 5 the cat enters just after 10 seconds and starts to leave just after 5
// more. Both walks count toward these times: the walk in is part of the stay, the walk out part of
// the absence. The else allows one switch per frame.
void UnitLuckyCat::Update() {
    _timer += Engine::Time::deltaTime;
    if (_state == kStateAway && _timer > _t0) {
        _timer = 0;
        _state = kStateVisiting;
        EnterScene();
    } else if (_state == kStateVisiting && _timer > _t1) {
        _timer = 0;
        _state = kStateAway;
        ExitScene();
    }
}

void UnitLuckyCat::LateUpdate() {
    // Drawn in the depth order of the yard, like the cats.
    if (auto* g = GetComponent<Engine::SortingGroup>())
        g->sortingOrder = -static_cast<int>(std::lround(transform().position().y * 100));
}

void UnitLuckyCat::EnterScene() {
    KLog::D(TAG, "EnterScene");
    // A walk still running (a short stay) gives way to the new one.
    _walk.Kill();
    ResetPosition();
    CanClick = true;
    SetOnly("stand", "sit");
    // The callback holds a handle instead of `this`, so it does nothing if the cat is gone when
    // the walk completes.
    Engine::Handle<UnitLuckyCat> self = this;
    _walk = Engine::Tweens::Move(transform(), {_midX, _y, 0}, _enterTime)
                .SetEase(Engine::Ease::Linear)
                .OnComplete([self] {
                    if (UnitLuckyCat* cat = self.Get()) cat->SetOnly("sit", "stand");
                });
}

// The walk starts from wherever the cat stands, after a delay of 0.5 seconds. Afterwards the cat
// waits on the right until EnterScene moves it back to the left.
void UnitLuckyCat::ExitScene() {
    KLog::D(TAG, "ExitScene");
    _walk.Kill();
    SetOnly("stand", "sit");
    _walk = Engine::Tweens::Move(transform(), {_rightX, _y, 0}, _exitTime)
                .SetEase(Engine::Ease::Linear)
                .SetDelay(kExitDelay);
}

void UnitLuckyCat::Disappear() {
    KLog::D(TAG, "Disappear");
    CanClick = false;
    if (Engine::Animator* animator = _animator.Get()) {
        animator->ResetTrigger("disappear");
        animator->SetTrigger("disappear");
    }
    // Keeps Update from calling ExitScene for a visit that has already ended.
    _state = kStateAway;
    // The walk stops where the cat vanished; the cycle starts again from the left.
    _walk.Kill();
    // Drops an earlier pending reset, so that a second call does not leave two running.
    StopRoutine(_reset);
    _reset = StartRoutine(ResetLater());
}

Engine::Routine UnitLuckyCat::ResetLater() {
    co_await Engine::Seconds{kDisappearSeconds};
    // Restarts the timer, so the next absence is measured from this moment and not from the call
    // to Disappear.
    ResetPosition();
    SetOnly("stand", "disappear");
}

void UnitLuckyCat::Register() {
    Engine::ComponentRegistry::Register<UnitLuckyCat>("UnitLuckyCat")
        .Field("animator", &UnitLuckyCat::_animator)
        .Field("leftX", &UnitLuckyCat::_leftX)
        .Field("midX", &UnitLuckyCat::_midX)
        .Field("rightX", &UnitLuckyCat::_rightX)
        .Field("y", &UnitLuckyCat::_y)
        .Field("enterTime", &UnitLuckyCat::_enterTime)
        .Field("exitTime", &UnitLuckyCat::_exitTime);
}

}  // namespace Nimbra
