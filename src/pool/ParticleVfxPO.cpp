#include "pool/ParticleVfxPO.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "pool/ParticleVfxPool.h"

namespace Nimbra {

void ParticleVfxPO::Awake() {
    std::vector<Engine::ParticleSystem*> found;
    gameObject().GetComponentsInChildren<Engine::ParticleSystem>(found, false);
    _particleSystems.assign(found.begin(), found.end());
    _duration = 0;
    for (Engine::ParticleSystem* ps : found) _duration = std::max(_duration, ps->main.duration);
}

void ParticleVfxPO::Play() {
    for (const auto& h : _particleSystems)
        if (Engine::ParticleSystem* ps = h.Get()) ps->Play();
    // A second Play must not schedule a second release: that would release twice.
    StopRoutine(_return);
    _return = StartRoutine(ReturnAfterDuration());
}

Engine::Routine ParticleVfxPO::ReturnAfterDuration() {
    // A float duration sits a hair above its decimal value (1.2f > 1.2): without
    // the tolerance the return slips a whole frame past the authored time.
    co_await Engine::Seconds{static_cast<double>(_duration) - 1e-6};
    ReleaseToPool();
}

void RegisterParticleVfxComponents() {
    Engine::ComponentRegistry::Register<ParticleVfxPO>("ParticleVfxPO");
    RegisterPoolType<ParticleVfxPool>("ParticleVfxPool");
}

}  // namespace Nimbra
