#pragma once
// Turns each production of a cat into a small flying fish unit that rises
// from the cat, waits, and flies to the cattery, where the amount is
// credited (on arrival, not saved). Called by every cat production through
// the static GenGoldUnit; one per yard scene (static instance).

#include "engine/math/Vector.h"
#include "engine/object/Handle.h"
#include "field/FlyingUnits.h"

namespace Nimbra {

class CoinContainer : public Engine::Component {
public:
    float _distanceUp = 0.5f;
    float _spawnOffsetX = 0.2f;
    float _timeWait = 0.5f;
    float _speedUp = 0.8f;
    float _speedFly = 3;
    Engine::Handle<UnitBallPool> _ballPool;
    Engine::Handle<UnitMousePool> _mousePool;

    static CoinContainer* Instance();
    // A unit carrying `gold` from `spawnWorldPos`; without a container nothing
    // happens and nothing is credited.
    static void GenGoldUnit(Engine::Vector3 spawnWorldPos, double gold);
    void CreateFlyingGoldUnit(Engine::Vector3 spawnPos, double gold);
    // Units in flight now.
    int unitsInFlight() const { return _inFlight; }

    static void Register();

protected:
    void Awake() override;
    void OnDestroy() override;
    bool ReceivesFrameHooks() const override { return false; }

private:
    int _inFlight = 0;
};

}  // namespace Nimbra
