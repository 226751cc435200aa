/*
 * Runs a state machine read from JSON. SetController parses and checks the data, and the default
 * state is entered there or in Awake, whichever finds the other already done. Update then advances
 * the state's clock, takes at most one triggered transition, follows "next" when a one-shot state
 * has run out, and applies the scale pulse of the state it ended up in. State changes go through
 * Enter, which restarts the clock and starts the figure's animation.
 */
#include "engine/figure/Animator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "engine/figure/Figure.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace Engine {

// Triggers are not cleared here, so one set earlier can still fire a transition of the new
// controller.
bool Animator::SetController(const nlohmann::json& c) {
    _states.clear();
    _transitions.clear();
    _default.clear();
    _state.clear();
    try {
        if (!c.is_object()) throw std::runtime_error("the controller must be an object");
        const nlohmann::json states =
            c.value("states", nlohmann::json::object());  // kept alive for items()
        for (const auto& [name, s] : states.items()) {
            State st;
            st.animation = s.value("animation", std::string());
            st.loop = s.value("loop", true);
            st.duration = s.value("duration", 0.0f);
            st.next = s.value("next", std::string());
            if (s.contains("pulse")) {
                const auto& p = s.at("pulse");
                st.pulse = true;
                st.pulseMin = p.at(0).get<float>();
                st.pulseMax = p.at(1).get<float>();
                st.pulsePeriod = p.at(2).get<float>();
                // The period is a divisor in Update. Written as a negated test so that NaN is
                // refused too.
                if (!(st.pulsePeriod > 0))
                    throw std::runtime_error("pulse period must be > 0; state=" + name);
            }
            _states[name] = std::move(st);
        }
        // Read after the states, because each target is checked against them.
        for (const auto& t : c.value("transitions", nlohmann::json::array())) {
            Transition tr{t.value("from", std::string("any")), t.at("to").get<std::string>(),
                          t.at("trigger").get<std::string>()};
            if (!_states.count(tr.to))
                throw std::runtime_error("transition to an unknown state; to=" + tr.to);
            _transitions.push_back(std::move(tr));
        }
        // Without "default" the first name in map order is taken, not the first in the file:
        // "stand" followed by "sit" starts in "sit".
        _default = c.value("default", _states.empty() ? std::string() : _states.begin()->first);
        if (!_default.empty() && !_states.count(_default))
            throw std::runtime_error("unknown default state; default=" + _default);
    } catch (const std::exception& e) {
        Log::Write(LogLevel::Error, fmt::format("Animator: bad controller; error={}", e.what()));
        _states.clear();
        _transitions.clear();
        _default.clear();
        return false;
    }
    if (!_default.empty() && _awake) Enter(_default);  // before Awake, Awake enters it
    return true;
}

void Animator::Awake() {
    _awake = true;
    // A state entered through Play before Awake is kept.
    if (_state.empty() && !_default.empty()) Enter(_default);
}

void Animator::SetTrigger(std::string_view name) {
    // Holds a name once, so setting a trigger twice before Update still fires a single transition.
    if (!IsTriggerSet(name)) _triggers.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase(_triggers, name);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(_triggers.begin(), _triggers.end(), name) != _triggers.end();
}

bool Animator::Play(std::string_view state) {
    auto it = _states.find(state);
    if (it == _states.end()) {
        Log::Write(LogLevel::Error, fmt::format("Animator: no state; state={}", state));
        return false;
    }
    Enter(it->first);
    return true;
}

// Entering the current state again restarts it. A state without an animation, or with one the
// figure lacks, leaves track 0 playing what it had.
void Animator::Enter(const std::string& state) {
    _state = state;
    _stateTime = 0;
    const State& s = _states.at(state);
    if (!s.animation.empty())
        if (auto* figure = GetComponent<Figure>(); figure && figure->HasAnimation(s.animation))
            figure->SetAnimation(0, s.animation, s.loop);
}

void Animator::Update() {
    if (_state.empty()) return;
    _stateTime += Time::deltaTime;
    // The first listed match wins and ends the loop, so one Update cannot chain transitions; other
    // triggers stay set for later.
    for (const Transition& t : _transitions) {
        if ((t.from != "any" && t.from != _state) || !IsTriggerSet(t.trigger)) continue;
        ResetTrigger(t.trigger);
        Enter(t.to);
        break;
    }
    const State& s = _states.at(_state);
    if (!s.loop && !s.next.empty()) {
        // The state's own duration comes first, then that of the figure's entry if it still plays
        // this animation. With neither, the length is 0 and the state moves on at once. For 0.5 s
        // and steps of 0.25 s, the second Update enters the next state.
        float length = s.duration;
        if (length <= 0)
            if (auto* figure = GetComponent<Figure>())
                if (auto e = figure->GetCurrent(0); e && e->animation == s.animation)
                    length = e->duration;
        if (_stateTime >= length) Enter(s.next);
    }
    // Looked up again, since the step above may have changed the state.
    const State& now = _states.at(_state);
    if (now.pulse) {
        // Taken once, at the first pulse, and multiplied afresh each time; using the current scale
        // instead would compound the factor every frame.
        if (!_haveBaseScale) {
            _baseScale = transform().localScale();
            _haveBaseScale = true;
        }
        // Maps the sine from -1..1 onto min..max. With [1, 1.08, 1.2] the factor is 1.04 at 0 s,
        // 1.08 at 0.3 s and 1 at 0.9 s.
        float phase = std::sin(2 * std::numbers::pi_v<float> * _stateTime / now.pulsePeriod);
        float k = now.pulseMin + (now.pulseMax - now.pulseMin) * (phase + 1) / 2;
        transform().SetLocalScale(_baseScale * k);
    }
}

}  // namespace Engine
