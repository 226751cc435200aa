#pragma once
// Small components that panel templates carry:
//  - TrickButtonBreath: enables the animation controller of its object when
//    it wakes, so a button's looping attention pulse plays.
//  - TrickDelayShow: holds a list of objects and a delayed-show routine
//    (wait DelayTime of game time, then activate them); with IsTrickOn false
//    nothing starts it and the template's active flags stand.
//  - NativeAdHeightFitter: holds the UI rectangle reserved for a native
//    advertisement; no behaviour of its own.

#include <vector>

#include "engine/figure/Animator.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/object/RectTransform.h"
#include "engine/routine/Routine.h"

namespace Nimbra {

class TrickButtonBreath : public Engine::Component {
public:
    bool IsTrickOn() const { return true; }

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::Animator> _animator;
};

class TrickDelayShow : public Engine::Component {
public:
    bool IsTrickOn() const { return false; }
    float DelayTime() const { return 2; }
    const std::vector<Engine::Handle<Engine::GameObject>>& targets() const { return _targetList; }
    // Waits DelayTime of game time, then activates every target still alive.
    Engine::Routine DelayShow();

private:
    friend void RegisterTemplateTricks();
    std::vector<Engine::Handle<Engine::GameObject>> _targetList;
};

class NativeAdHeightFitter : public Engine::Component {
public:
    Engine::RectTransform* targetUI() const { return _targetUI.Get(); }

private:
    friend void RegisterTemplateTricks();
    Engine::Handle<Engine::RectTransform> _targetUI;
};

// Registers the three types ("TrickButtonBreath", "TrickDelayShow" with
// "targets", "NativeAdHeightFitter" with "targetUI").
void RegisterTemplateTricks();

}  // namespace Nimbra
