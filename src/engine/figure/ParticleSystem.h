#pragma once
// A small particle effect: while playing it emits particles at a rate for
// its main duration (or endlessly when looping), plus a burst on Play; each
// flies out from a circle of shapeRadius, within `spread` degrees around
// `angle` (90 = up; 360 = every way), at the start speed (varied by
// speedJitter), pulled by `gravity`, for its lifetime; it stops once the last
// particle is gone. Colour and size follow the over-lifetime keys (linear
// between keys, times the start values). Speeds, sizes and the radius are in
// the units of the system's own space: in World simulation the object's
// scale applies at emission and particles stay where they were emitted when
// the object moves; in Local they move with it.
// Time is game time (frozen at time scale 0). The frame drawer draws
// particles() in the system's sorting place (like a sprite renderer: its
// sorting layer and order, or the SortingGroup above it; on a UI element in
// tree order). Pooled effects read duration to know when they are done.
// Particle storage is reserved on Play: steady play allocates nothing.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/resource/Assets.h"

namespace Engine {

class ParticleSystem : public Component {
public:
    enum class SimulationSpace { Local, World };
    struct Main {
        float duration = 1;
        bool loop = false;
        bool playOnAwake = false;
        float startLifetime = 0.5f;
        float startSpeed = 1;
        float startSize = 0.2f;
        Color startColor;
        int maxParticles = 50;
        SimulationSpace simulationSpace = SimulationSpace::World;
    };
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float age = 0;
        float lifetime = 0;
        float size = 0;
    };
    // A key of an over-lifetime curve: `t` is the share of the lifetime (0..1).
    struct ColorKey {
        float t = 0;
        Color color;
    };
    struct SizeKey {
        float t = 0;
        float size = 1;
    };

    Main main;
    // Particles per second while emitting; `burst` at once on Play.
    float rateOverTime = 20;
    int burst = 0;
    float angle = 90;
    float spread = 360;
    float speedJitter = 0;  // 0..1: speeds vary by up to this share either way
    float shapeRadius = 0;
    Vector2 gravity;
    // Sorted by t; empty means constant.
    std::vector<ColorKey> colorOverLifetime;
    std::vector<SizeKey> sizeOverLifetime;
    std::shared_ptr<const Sprite> sprite;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void Play();
    // Stops emitting; with `clear` the live particles vanish too.
    void Stop(bool clear = false);
    bool isPlaying() const { return _playing; }
    bool isEmitting() const {
        return _playing && !_stopped && (main.loop || _time < main.duration);
    }
    // Seconds since Play.
    float time() const { return _time; }
    const std::vector<Particle>& particles() const { return _particles; }
    // The particle's colour and size now (start values times the curves).
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    // Moves the effect on by `seconds` (Update does this with the game frame time).
    void Simulate(float seconds);

protected:
    void Awake() override;
    void Update() override;

private:
    void Emit(int count);
    float Random01();

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _stopped = false;
    float _time = 0;
    float _emitDebt = 0;
    unsigned _seed = 1;
};

}  // namespace Engine
