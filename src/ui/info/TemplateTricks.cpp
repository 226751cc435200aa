/*
 * Turns on a button's animator, shows listed objects after a wait, and registers the three
 * component types under the names templates use.
 */
#include "ui/info/TemplateTricks.h"

#include "engine/object/ComponentRegistry.h"

namespace Nimbra {

void TrickButtonBreath::Awake() {
    _animator = GetComponent<Engine::Animator>();
    if (auto* animator = _animator.Get()) animator->SetEnabled(true);
}

Engine::Routine TrickDelayShow::DelayShow() {
    co_await Engine::Seconds{DelayTime()};
    // Handles are resolved only after the wait, so a target destroyed meanwhile is skipped.
    for (const auto& target : _targetList)
        if (Engine::GameObject* o = target.Get()) o->SetActive(true);
}

// Two of the types name this function as a friend so that it can bind their private fields.
void RegisterTemplateTricks() {
    Engine::ComponentRegistry::Register<TrickButtonBreath>("TrickButtonBreath");
    Engine::ComponentRegistry::Register<TrickDelayShow>("TrickDelayShow")
        .Field("targets", &TrickDelayShow::_targetList);
    Engine::ComponentRegistry::Register<NativeAdHeightFitter>("NativeAdHeightFitter")
        .Field("targetUI", &NativeAdHeightFitter::_targetUI);
}

}  // namespace Nimbra
