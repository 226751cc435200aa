#pragma once
// A small particle effect: while playing it emits particles at a rate for
// its main duration (or endlessly when looping), each flying straight out at
// a start speed for its lifetime; it stops once the last particle is gone.
// Time is game time (frozen at time scale 0). Drawing backends read
// particles(); pooled effects read duration to know when they are done.
// Particle storage is reserved on Play: steady play allocates nothing.

#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/resource/Assets.h"

namespace Engine {

class ParticleSystem : public Component {
public:
    struct Main {
        float duration = 1;
        bool loop = false;
        bool playOnAwake = false;
        float startLifetime = 0.5f;
        float startSpeed = 1;
        float startSize = 0.2f;
        Color startColor;
        int maxParticles = 50;
    };
    struct Particle {
        Vector3 position;  // world
        Vector3 velocity;
        float age = 0;
        float lifetime = 0;
        float size = 0;
    };

    Main main;
    // Particles per second while emitting; `burst` at once on Play.
    float rateOverTime = 20;
    int burst = 0;
    std::shared_ptr<const Sprite> sprite;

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

    // Moves the effect on by `seconds` (Update does this with the game frame time).
    void Simulate(float seconds);

protected:
    void Awake() override;
    void Update() override;

private:
    void Emit(int count);

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _stopped = false;
    float _time = 0;
    float _emitDebt = 0;
    unsigned _seed = 1;
};

}  // namespace Engine
