#pragma once
// A pressable UI element. A click is a press and a release of the primary
// pointer both over this button (the topmost raycast target under the
// pointer, or one of its children); it then calls the target's
// OnButtonClickEvent(id) and afterwards every onClick listener. Presses are
// read from the engine's input state by UIInput in the input phase.
//
// Template fields: "id", "target" (path of an object in the template whose
// first IButtonClickHandler component is called), "interactable".

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/runtime/Signal.h"

namespace Engine {

class IButtonClickHandler;

class Button : public Component {
public:
    int id = 0;
    bool interactable = true;
    // Listeners added by code (the guide's highlighted copy adds one).
    Signal<> onClick;

    void SetTarget(Component* handler);
    // The handler the id goes to; null when none or gone.
    IButtonClickHandler* target() const;
    // True when enabled, interactable and no transparency group above blocks it.
    bool IsInteractable() const;
    // Runs the click now (the target first, then the listeners).
    void Click();

protected:
    void OnEnable() override;
    bool ReceivesFrameHooks() const override { return false; }

private:
    Handle<Component> _target;
};

}  // namespace Engine
