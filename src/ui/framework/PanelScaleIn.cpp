/*
 * Plays a scale tween on its own transform at each enable and restores full size at each disable.
 * Both hooks kill earlier tweens first, so none is left to write over the scale they set.
 */
#include "ui/framework/PanelScaleIn.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/object/Transform.h"
#include "engine/tween/Tweens.h"

namespace Nimbra {

void PanelScaleIn::OnEnable() {
    Engine::Transform& t = transform();
    Engine::Tweens::Kill(transform());
    // Set before the tween is made, so by default the plate grows from 0.85 to 1.
    t.SetLocalScale({_from, _from, 1});
    Engine::Tweens::Scale(t, 1.0f, _seconds).SetEase(Engine::Ease::OutBack).SetUnscaledTime();
}

void PanelScaleIn::OnDisable() {
    // A panel closed mid-way opens again from the start, never stuck small.
    Engine::Tweens::Kill(transform());
    transform().SetLocalScale({1, 1, 1});
}

void PanelScaleIn::Register() {
    Engine::ComponentRegistry::Register<PanelScaleIn>("PanelScaleIn")
        .Field("from", &PanelScaleIn::_from)
        .Field("seconds", &PanelScaleIn::_seconds);
}

}  // namespace Nimbra
