#pragma once
// An animation state controller with named triggers: states that play a
// figure animation (on a Figure of the same object, if any) and/or pulse the
// object's scale, and transitions taken when their trigger is set. Triggers
// stay set until a transition consumes them or ResetTrigger clears them.
// Transitions are checked in Update (only while enabled), in the order
// listed; "from": "any" matches every state. A one-shot state with "next"
// moves on when its time is up. Controller JSON (template field "controller"):
//
//   { "default": "stand",
//     "states": { "stand": {"animation": "stand", "loop": true},
//                 "sit": {"animation": "sit", "loop": true},
//                 "disappear": {"animation": "disappear", "loop": false, "duration": 0.4,
//                               "next": "stand"},
//                 "breath": {"pulse": [1, 1.08, 1.2]} },            // min, max scale, period
//     "transitions": [ {"from": "any", "to": "sit", "trigger": "sit"} ] }

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"
#include "engine/object/Component.h"

namespace Engine {

class Animator : public Component {
public:
    // Replaces the controller (states, transitions) and enters its default state.
    // False (logged) on a data error; the animator then has no states.
    bool SetController(const nlohmann::json& controller);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Enters a state at once; false (logged) when there is none of that name.
    bool Play(std::string_view state);
    const std::string& currentState() const { return _state; }
    // Seconds in the current state.
    float stateTime() const { return _stateTime; }

protected:
    void Awake() override;
    void Update() override;

private:
    struct State {
        std::string animation;
        bool loop = true;
        float duration = 0;  // 0: the figure animation's own end, when known
        std::string next;
        bool pulse = false;
        float pulseMin = 1, pulseMax = 1, pulsePeriod = 1;
    };
    struct Transition {
        std::string from, to, trigger;
    };
    void Enter(const std::string& state);

    std::map<std::string, State, std::less<>> _states;
    std::vector<Transition> _transitions;
    std::vector<std::string> _triggers;
    std::string _default;
    std::string _state;
    float _stateTime = 0;
    Vector3 _baseScale = Vector3::One();
    bool _haveBaseScale = false;
    bool _awake = false;
};

}  // namespace Engine
