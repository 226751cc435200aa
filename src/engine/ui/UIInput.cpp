/*
 * Runs in the AfterInput hook and turns the mouse state into Click, OnBeginDrag, OnDrag and
 * OnEndDrag calls. Progress between frames sits in one function-local State: the button and the
 * drag target are chosen at the press, and later frames read them back through handles. Process
 * handles press, drag start, drag move and release in that order, so a press and a release in the
 * same frame still make a complete click.
 */
#include "engine/ui/UIInput.h"

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/space/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/UIRaycast.h"

namespace Engine {

namespace {
struct State {
    Runtime* runtime = nullptr;
    Connection connection;
    Handle<Button> pressed;
    Handle<Component> dragTarget;
    bool dragging = false;
    PointerEventData data;
};
State& S() {
    static State s_state;
    return s_state;
}

IDragHandler* AsDrag(Component* c) {
    return c ? dynamic_cast<IDragHandler*>(c) : nullptr;
}

// The drag target's canvas camera, looked up per event so none is kept past its life.
const Camera* CameraOf(const Component* c) {
    Canvas* canvas = c ? Canvas::RootCanvasOf(c->gameObject()) : nullptr;
    return canvas ? canvas->camera() : nullptr;
}
}  // namespace

void UIInput::Ensure() {
    State& s = S();
    Runtime& rt = Runtime::Current();
    // The runtime's address alone is not enough: a connection that has been cut must be remade
    // even when the runtime is the same.
    if (s.runtime == &rt && s.connection.connected()) return;
    s.connection.Disconnect();
    s.runtime = &rt;
    s.pressed.Reset();
    s.dragTarget.Reset();
    s.dragging = false;
    s.connection = rt.Hook(FrameHook::AfterInput).Connect([] { Process(); });
}

Button* UIInput::ButtonAt(Vector2 screen) {
    Graphic* hit = UIRaycast::Raycast(screen);
    if (!hit) return nullptr;
    Button* b = hit->gameObject().GetComponentInParent<Button>();
    return b && b->IsInteractable() ? b : nullptr;
}

Component* UIInput::DragHandlerAt(Vector2 screen) {
    Graphic* hit = UIRaycast::Raycast(screen);
    // Climbs from the hit graphic to the root, so the nearest object with a usable handler wins
    // and, within one object, the lowest component index.
    for (const GameObject* o = hit ? &hit->gameObject() : nullptr; o; o = o->parent())
        for (int i = 0; i < o->componentCount(); ++i) {
            Component* c = o->GetComponentAt(i);
            if (AsDrag(c) && c->isActiveAndEnabled() && !c->IsDestroying()) return c;
        }
    return nullptr;
}

bool UIInput::dragging() {
    return S().dragging;
}

void UIInput::Process() {
    State& s = S();
    Vector2 at = Input::mousePosition().xy();
    if (Input::GetMouseButtonDown(0)) {
        // A press that starts while an old drag still runs (a lost release) ends it first.
        if (IDragHandler* old = s.dragging ? AsDrag(s.dragTarget.Get()) : nullptr) {
            s.data.camera = CameraOf(s.dragTarget.Get());
            old->OnEndDrag(s.data);
        }
        s.pressed = ButtonAt(at);
        Component* target = DragHandlerAt(at);
        s.dragTarget = target;
        s.dragging = false;
        s.data = {at, {}, at, nullptr};
    }
    // The release frame counts as held, so a pointer that moves far and lifts in one frame starts
    // a drag instead of clicking.
    bool held = Input::GetMouseButton(0) || Input::GetMouseButtonUp(0);
    IDragHandler* drag = AsDrag(s.dragTarget.Get());
    s.data.camera = CameraOf(s.dragTarget.Get());
    if (held && drag && !s.dragging &&
        Vector2::Distance(at, s.data.pressPosition) >= IDragHandler::kDragThreshold) {
        s.dragging = true;
        s.pressed.Reset();  // a drag is no click
        // The drag begins at the press point and the next block reports the whole way since then.
        // Pressed at (100, 100) and now at (130, 100), if that reaches the threshold: begin at
        // (100, 100), then OnDrag with delta (30, 0).
        s.data.position = s.data.pressPosition;
        s.data.delta = {};
        drag->OnBeginDrag(s.data);
    }
    if (s.dragging && drag && at != s.data.position) {
        s.data.delta = at - s.data.position;
        s.data.position = at;
        drag->OnDrag(s.data);
    }
    if (Input::GetMouseButtonUp(0)) {
        if (s.dragging && drag) drag->OnEndDrag(s.data);
        s.dragging = false;
        s.dragTarget.Reset();
        Button* pressed = s.pressed.Get();
        // Cleared before Click, so code run by the click finds no press pending.
        s.pressed.Reset();
        // ButtonAt tests IsInteractable again, so a button disabled since the press is not
        // clicked.
        if (pressed && ButtonAt(at) == pressed) pressed->Click();
    }
}

}  // namespace Engine
