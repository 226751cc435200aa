/*
 * Carries an amount of fish from a point in the yard to the cattery as a pooled unit moved by a
 * tween sequence. The static entry forwards to the instance held in one shared slot, which Awake
 * fills and OnDestroy empties. The fish is credited when the sequence completes, or at once when
 * no unit can be had.
 */
#include "field/CoinContainer.h"

#include "core/KLog.h"
#include "economy/FishManager.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Transform.h"
#include "engine/tween/Tweens.h"
#include "field/UnitCattery.h"

namespace Nimbra {

namespace {
Engine::Handle<CoinContainer>& Slot() {
    static Engine::Handle<CoinContainer> s_instance;
    return s_instance;
}
}  // namespace

CoinContainer* CoinContainer::Instance() {
    return Slot().Get();
}

void CoinContainer::Awake() {
    Slot() = this;
}

void CoinContainer::OnDestroy() {
    // Clears the slot only while it still holds this object, so a container that woke later and
    // took the slot over keeps it.
    if (Slot().Get() == this) Slot().Reset();
}

void CoinContainer::GenGoldUnit(Engine::Vector3 spawnWorldPos, double gold) {
    if (CoinContainer* c = Instance()) c->CreateFlyingGoldUnit(spawnWorldPos, gold);
}

void CoinContainer::CreateFlyingGoldUnit(Engine::Vector3 spawnPos, double gold) {
    UnitBallPool* pool = _ballPool.Get();
    UnitBall* unit = pool ? pool->GetItem() : nullptr;
    UnitCattery* cattery = UnitCattery::Instance();
    if (!unit) {
        // Without a unit to show the flight, the fish is still the player's.
        KLog::W("CoinContainer", "CreateFlyingGoldUnit; no unit; credited at once");
        FishManager::Instance().IncreaseNum(gold, false);
        if (cattery) cattery->PlayAnimFish();
        return;
    }
    unit->transform().SetPosition(spawnPos);
    Engine::Vector3 up{spawnPos.x - _spawnOffsetX, spawnPos.y + _distanceUp, spawnPos.z};
    // Without a cattery the unit still lands (where it rose) and is credited.
    Engine::Vector3 dest = cattery ? cattery->FishLandingPoint() : up;
    // With the default values the rise takes 0.5 / 0.8 = 0.625 s, and a cattery 6 units away adds
    // 6 / 3 = 2 s after the wait of 0.5 s. A speed of zero or less gives a time of 0 instead of a
    // division by zero.
    float upTime = _speedUp > 0 ? _distanceUp / _speedUp : 0;
    float flyTime = _speedFly > 0 ? Engine::Vector3::Distance(up, dest) / _speedFly : 0;
    Engine::Handle<UnitBall> handle = unit;
    ++_inFlight;
    Engine::Handle<CoinContainer> self = this;
    auto seq = Engine::Tweens::Sequence();
    seq.Append(Engine::Tweens::Move(unit->transform(), up, upTime))
        .AppendInterval(_timeWait)
        .Append(Engine::Tweens::Move(unit->transform(), dest, flyTime));
    // The callback runs after the flight, when the scene may have changed, so it holds handles and
    // looks each object up again; the credit depends on none of them.
    seq.OnComplete([handle, self, gold] {
        if (CoinContainer* c = self.Get()) --c->_inFlight;
        if (UnitBall* u = handle.Get()) u->ReleaseToPool();
        FishManager::Instance().IncreaseNum(gold, false);
        if (UnitCattery* cat = UnitCattery::Instance()) cat->PlayAnimFish();
    });
}

void CoinContainer::Register() {
    Engine::ComponentRegistry::Register<CoinContainer>("CoinContainer")
        .Field("distanceUp", &CoinContainer::_distanceUp)
        .Field("spawnOffsetX", &CoinContainer::_spawnOffsetX)
        .Field("timeWait", &CoinContainer::_timeWait)
        .Field("speedUp", &CoinContainer::_speedUp)
        .Field("speedFly", &CoinContainer::_speedFly)
        .Field("ballPool", &CoinContainer::_ballPool)
        .Field("mousePool", &CoinContainer::_mousePool);
}

void RegisterFlyingUnits() {
    Engine::ComponentRegistry::Register<UnitBall>("UnitBall");
    Engine::ComponentRegistry::Register<UnitMouse>("UnitMouse");
    RegisterPoolType<UnitBallPool>("UnitBallPool");
    RegisterPoolType<UnitMousePool>("UnitMousePool");
}

}  // namespace Nimbra
