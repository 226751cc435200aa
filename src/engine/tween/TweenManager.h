#pragma once
// Runs the stand-alone tweens of the current Runtime: connected to its tweens
// phase on first use, it advances every running tween once a frame and drops
// the ended ones. Tweens made during the walk first move on the next frame.
// Internal to the tween library; the game uses Tweens.h.

#include <memory>
#include <vector>

#include "engine/runtime/Signal.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Runtime;

class TweenManager {
public:
    // The manager bound to Runtime::Current() (rebound, and emptied, when that changes).
    static TweenManager& Get();

    void Add(std::shared_ptr<Tween> tween);
    void Tick();

    // Stops the running tweens that animate `target`; returns how many.
    int Kill(const Object& target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object& target) const;
    // Stand-alone tweens that are active.
    int ActiveCount() const;

private:
    void Bind(Runtime& runtime);

    Runtime* _runtime = nullptr;
    Connection _connection;
    std::vector<std::shared_ptr<Tween>> _running;
    std::vector<std::shared_ptr<Tween>> _added;
    // The matches of the outermost Kill, kept to reuse its storage: pooled
    // objects kill their tweens on every reuse.
    std::vector<std::shared_ptr<Tween>> _killWork;
    bool _killing = false;
    bool _ticking = false;
};

}  // namespace Engine
