/*
 * Turns earned fish into a unit that rises from its spot, waits, flies to the cattery and is
 * credited on landing. GenGoldUnit finds the container, CreateFlyingGoldUnit builds the tween
 * sequence, and Arrive adds the fish with its sound and bounce. The amount travels inside the
 * completion callback, so the credit needs neither the unit nor the container to survive the
 * flight.
 */
#include "field/CoinContainer.h"

#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "core/KLog.h"
#include "economy/FishManager.h"
#include "economy/GoldUtils.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/WorldText.h"
#include "field/UnitCattery.h"

namespace Nimbra {

namespace {
Engine::Handle<CoinContainer>& Slot() {
    static Engine::Handle<CoinContainer> s_instance;
    return s_instance;
}
// The arrival tick sounds at most this often (unscaled seconds).
constexpr double kCoinSoundGap = 0.12;

// The unit's "+N" label: shown while it rises over the cat and waits, gone for the flight.
Engine::GameObject* GainLabel(UnitBall& unit) {
    // A unit without a child of this name flies without a label.
    Engine::Transform* t = unit.transform().Find("Gain");
    return t ? &t->gameObject() : nullptr;
}

// The credit comes first and needs no cattery; sound and bounce are extras.
void Arrive(double gold) {
    FishManager::Instance().IncreaseNum(gold, false);
    AudioManager::PlaySoundThrottled(AudioSoundCode::coin_1, kCoinSoundGap);
    if (UnitCattery* cattery = UnitCattery::Instance()) {
        cattery->PlayAnimFish();
        cattery->Bounce();
    }
}
}  // namespace

CoinContainer* CoinContainer::Instance() {
    return Slot().Get();
}

void CoinContainer::Awake() {
    Slot() = this;
}

void CoinContainer::OnDestroy() {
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
        Arrive(gold);
        return;
    }
    unit->transform().SetPosition(spawnPos);
    if (Engine::GameObject* label = GainLabel(*unit)) {
        // The label and its light shade behind it (which keeps it readable over a cat).
        std::vector<Engine::WorldText*> texts;
        label->GetComponentsInChildren(texts, true);
        const std::string gain = "+" + GoldUtils::ConvertNumAbbreviation(gold);
        for (Engine::WorldText* text : texts) text->SetText(gain);
        // A finished flight leaves the label off; it is shown again only with the new text in
        // place.
        label->SetActive(true);
    }
    // With an offset of 0.5 and a rise of 1, a spawn at (2, 1) rises to (1.5, 2).
    Engine::Vector3 up{spawnPos.x - _spawnOffsetX, spawnPos.y + _distanceUp, spawnPos.z};
    // Without a cattery the unit still lands (where it rose) and is credited.
    Engine::Vector3 dest = cattery ? cattery->FishLandingPoint() : up;
    // The time covers the height alone, not the sideways drift: 1 up at speed 2 takes 0.5 s. A
    // speed of 0 or less makes the step take no time.
    float upTime = _speedUp > 0 ? _distanceUp / _speedUp : 0;
    float flyTime = _speedFly > 0 ? Engine::Vector3::Distance(up, dest) / _speedFly : 0;
    Engine::Handle<UnitBall> handle = unit;
    // Counted only once there is a unit to fly; the completion takes it off again.
    ++_inFlight;
    Engine::Handle<CoinContainer> self = this;
    auto seq = Engine::Tweens::Sequence();
    seq.Append(Engine::Tweens::Move(unit->transform(), up, upTime))
        .AppendInterval(_timeWait)
        .AppendCallback([handle] {
            if (UnitBall* u = handle.Get())
                if (Engine::GameObject* label = GainLabel(*u)) label->SetActive(false);
        })
        .Append(Engine::Tweens::Move(unit->transform(), dest, flyTime));
    // Arrive stands outside both tests, so the fish is credited even when the container or the
    // unit is gone. The label is hidden before the unit returns to its pool.
    seq.OnComplete([handle, self, gold] {
        if (CoinContainer* c = self.Get()) --c->_inFlight;
        if (UnitBall* u = handle.Get()) {
            if (Engine::GameObject* label = GainLabel(*u)) label->SetActive(false);
            u->ReleaseToPool();
        }
        Arrive(gold);
    });
}

// _inFlight is left out: it is a running count, not a setting.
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
