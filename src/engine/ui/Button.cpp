#include "engine/ui/Button.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IButtonClickHandler.h"
#include "engine/ui/UIInput.h"

namespace Engine {

void Button::SetTarget(Component* handler) {
    _target = handler;
}

IButtonClickHandler* Button::target() const {
    return dynamic_cast<IButtonClickHandler*>(_target.Get());
}

bool Button::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}

void Button::Click() {
    // The handler may destroy this button's panel: the object stays until the
    // end of the frame, so the listeners below still run on a live object.
    if (IButtonClickHandler* h = target()) h->OnButtonClickEvent(id);
    onClick.Emit();
}

void Button::OnEnable() {
    UIInput::Ensure();
}

}  // namespace Engine
