#pragma once
// The cattery building of the yard: where flying fish units land, where the
// fish and red-packet icons start their flight to the bars, and the watcher
// that raises the cattery level whenever fish changes. Its collider is
// tagged "Cattery" (a press opens the cattery panel). One per yard scene.

#include "core/ScopedSubscription.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace Nimbra {

class UnitCattery : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> _spawnFish;
    Engine::Handle<Engine::GameObject> _spawnRp;
    float _upDistance = 70;

    static UnitCattery* Instance();

    // Where fish units land (the cattery itself when the point is unset).
    Engine::Vector3 FishLandingPoint() const;
    // Fish icon (red-packet icon) from the cattery up and on to its bar.
    void PlayAnimFish();
    void PlayAnimDp();
    // A short squash-and-stretch of the building as fish arrives (restarts
    // from its resting scale when fish arrives again during one).
    void Bounce();
    int bounces() const { return _bounces; }
    int iconFlights() const { return _iconFlights; }

    static void Register();

protected:
    void Awake() override;
    void OnDestroy() override;
    bool ReceivesFrameHooks() const override { return false; }

private:
    void PlayAnim(const Engine::GameObject* start, int iconType, Engine::GameObject* target);
    Engine::Routine LineFlyLater(int iconType, Engine::Vector2 from, Engine::Vector2 to);

    ScopedSubscription _fishChanged;
    int _iconFlights = 0;
    int _bounces = 0;
    Engine::Vector3 _restScale{1, 1, 1};
};

}  // namespace Nimbra
