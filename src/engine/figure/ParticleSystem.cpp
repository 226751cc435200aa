#include "engine/figure/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"

namespace Engine {

void ParticleSystem::Awake() {
    if (main.playOnAwake) Play();
}

void ParticleSystem::Play() {
    _particles.clear();
    _particles.reserve(static_cast<std::size_t>(std::max(main.maxParticles, 0)));
    _playing = true;
    _stopped = false;
    _time = 0;
    _emitDebt = 0;
    _seed = static_cast<unsigned>(GetInstanceID()) * 2654435761u + 1;
    Emit(burst);
}

void ParticleSystem::Stop(bool clear) {
    // Emission ends now; live particles fly out their lifetime unless cleared.
    _stopped = true;
    if (clear) _particles.clear();
    if (_particles.empty()) _playing = false;
}

void ParticleSystem::Update() {
    if (_playing) Simulate(Time::deltaTime);
}

void ParticleSystem::Emit(int count) {
    Vector3 origin = transform().position();
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < main.maxParticles; ++i) {
        // A small generator of our own: the effect's look needs no shared random stream.
        _seed = _seed * 1664525u + 1013904223u;
        float angle = static_cast<float>(_seed >> 8) / static_cast<float>(1u << 24) * 2 *
                      std::numbers::pi_v<float>;
        Vector3 dir{std::cos(angle), std::sin(angle), 0};
        _particles.push_back(
            {origin, dir * main.startSpeed, 0, main.startLifetime, main.startSize});
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (!_playing || seconds <= 0) return;
    for (Particle& p : _particles) {
        p.age += seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    bool emitting = isEmitting();
    _time += seconds;
    if (emitting && rateOverTime > 0) {
        _emitDebt += rateOverTime * seconds;
        int n = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(n);
        Emit(n);
    }
    if (!isEmitting() && _particles.empty()) _playing = false;
}

}  // namespace Engine
