/*
 * Runs a small particle simulation. Play resets the running state and emits the burst; Update then
 * hands the frame time to Simulate, which moves the live particles, drops the expired ones and
 * emits new ones, in that order. Colour and size are not stored as they change: ColorOf and SizeOf
 * derive them from the particle's age when asked.
 */
#include "engine/figure/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Color operator+(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
Color operator-(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
Color operator*(Color a, float k) {
    return {a.r * k, a.g * k, a.b * k, a.a * k};
}
// Needs keys sorted by t; outside their range the nearest end key holds. With size 1 at t 0 and
// size 0 at t 1, t 0.25 gives 1 + (0 - 1) * 0.25 = 0.75. Two keys at the same t make a step.
template <class Key, class Value, class Get>
Value Curve(const std::vector<Key>& keys, float t, Value none, Get get) {
    if (keys.empty()) return none;
    if (t <= keys.front().t) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].t) continue;
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        float k = b.t > a.t ? (t - a.t) / (b.t - a.t) : 1;
        return get(a) + (get(b) - get(a)) * k;
    }
    return get(keys.back());
}

}  // namespace

void ParticleSystem::Awake() {
    if (main.playOnAwake) Play();
}

void ParticleSystem::Play() {
    _particles.clear();
    // A negative maxParticles would become a huge size in the cast, hence the floor of 0.
    _particles.reserve(static_cast<std::size_t>(std::max(main.maxParticles, 0)));
    _playing = true;
    _stopped = false;
    _time = 0;
    _emitDebt = 0;
    // Seeded from the instance id, so each Play of a system repeats its random sequence. Must
    // precede Emit, which draws from it.
    _seed = static_cast<unsigned>(GetInstanceID()) * 2654435761u + 1;
    Emit(burst);
}

void ParticleSystem::Stop(bool clear) {
    // Emission ends now; live particles fly out their lifetime unless cleared.
    _stopped = true;
    if (clear) _particles.clear();
    // Simulate does nothing once _playing is false, so it stays set while live particles remain.
    if (_particles.empty()) _playing = false;
}

void ParticleSystem::Update() {
    if (_playing) Simulate(Time::deltaTime);
}

float ParticleSystem::Random01() {
    // A small generator of our own: the effect's look needs no shared random stream.
    _seed = _seed * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(_seed >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count) {
    bool world = main.simulationSpace == SimulationSpace::World;
    Vector3 origin = world ? transform().position() : Vector3{};
    // World particles carry the object's scale from their birth.
    float scale = world ? std::abs(transform().lossyScale().x) : 1;
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < main.maxParticles; ++i) {
        float a = (angle + (Random01() - 0.5f) * std::clamp(spread, 0.0f, 360.0f)) * kDegToRad;
        Vector3 dir{std::cos(a), std::sin(a), 0};
        float speed =
            main.startSpeed * (1 + (Random01() * 2 - 1) * std::clamp(speedJitter, 0.0f, 1.0f));
        Vector3 at = origin;
        if (shapeRadius > 0) {
            // The square root spreads points evenly over the disc; a plain random radius would
            // crowd the centre.
            float r = shapeRadius * std::sqrt(Random01()) * scale;
            float b = Random01() * 2 * std::numbers::pi_v<float>;
            at += Vector3{std::cos(b) * r, std::sin(b) * r, 0};
        }
        _particles.push_back(
            {at, dir * (speed * scale), 0, main.startLifetime, main.startSize * scale});
    }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1;
    Color k =
        Curve(colorOverLifetime, t, Color{1, 1, 1, 1}, [](const ColorKey& c) { return c.color; });
    Color s = main.startColor;
    return {s.r * k.r, s.g * k.g, s.b * k.b, s.a * k.a};
}

float ParticleSystem::SizeOf(const Particle& p) const {
    float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1;
    return p.size * Curve(sizeOverLifetime, t, 1.0f, [](const SizeKey& k) { return k.size; });
}

void ParticleSystem::Simulate(float seconds) {
    if (!_playing || seconds <= 0) return;
    float scale =
        main.simulationSpace == SimulationSpace::World ? std::abs(transform().lossyScale().x) : 1;
    Vector3 pull{gravity.x * scale * seconds, gravity.y * scale * seconds, 0};
    for (Particle& p : _particles) {
        p.age += seconds;
        p.velocity += pull;
        p.position += p.velocity * seconds;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    // Read before _time advances, so the step that crosses the duration still emits for its full
    // length.
    bool emitting = isEmitting();
    _time += seconds;
    if (emitting && rateOverTime > 0) {
        // Fractions carry over: at 20 per second and steps of 0.016 s the debt grows by 0.32, so
        // the fourth step reaches 1.28, emits one and keeps 0.28.
        _emitDebt += rateOverTime * seconds;
        int n = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(n);
        Emit(n);
    }
    if (!isEmitting() && _particles.empty()) _playing = false;
}

}  // namespace Engine
