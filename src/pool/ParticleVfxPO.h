#pragma once
// A pooled particle effect that plays once and gives itself back to its pool
// after its longest particle system's main duration of game time (so not
// while the time scale is 0). The systems are those on its object and its
// active children when it wakes. Played by the field controller's smoke and
// merge pools (ParticleVfxPool); the caller places it after Play.

#include <vector>

#include "engine/figure/ParticleSystem.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "pool/CustomPoolGO.h"

namespace Nimbra {

class ParticleVfxPO : public CustomPoolGO {
public:
    // Starts every system and the return to the pool. Playing again while it
    // runs restarts both (one return only). Refused (logged) on an inactive object.
    void Play();
    float duration() const { return _duration; }
    int particleSystemCount() const { return static_cast<int>(_particleSystems.size()); }

protected:
    void Awake() override;

private:
    Engine::Routine ReturnAfterDuration();

    std::vector<Engine::Handle<Engine::ParticleSystem>> _particleSystems;
    float _duration = 0;
    Engine::RoutineHandle _return;
};

}  // namespace Nimbra
