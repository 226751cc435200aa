/*
 * Sets visibility, then the red point, then calls OnButtonAwake; Awake is final, so subclasses put
 * their setup in that hook.
 */
#include "ui/home/red/RedHomeButtonBase.h"

#include "engine/object/GameObject.h"

namespace Nimbra {

void RedHomeButtonBase::Awake() {
    gameObject().SetActive(IsEnable());
    CheckRedPoint();
    OnButtonAwake();
}

void RedHomeButtonBase::CheckRedPoint() {
    for (int i = 0; i < gameObject().childCount(); ++i) {
        Engine::GameObject* child = gameObject().GetChild(i);
        if (child->name() == kRedPointName) {
            child->SetActive(IsRedPointDisplay());
            // Stops at the first match; a second child of that name is left as it was.
            return;
        }
    }
}

}  // namespace Nimbra
