#include "engine/ui/UIInput.h"

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRaycast.h"

namespace Engine {

namespace {
struct State {
    Runtime* runtime = nullptr;
    Connection connection;
    Handle<Button> pressed;
};
State& S() {
    static State s_state;
    return s_state;
}
}  // namespace

void UIInput::Ensure() {
    State& s = S();
    Runtime& rt = Runtime::Current();
    if (s.runtime == &rt && s.connection.connected()) return;
    s.connection.Disconnect();
    s.runtime = &rt;
    s.pressed.Reset();
    s.connection = rt.Hook(FrameHook::AfterInput).Connect([] { Process(); });
}

Button* UIInput::ButtonAt(Vector2 screen) {
    Graphic* hit = UIRaycast::Raycast(screen);
    if (!hit) return nullptr;
    Button* b = hit->gameObject().GetComponentInParent<Button>();
    return b && b->IsInteractable() ? b : nullptr;
}

void UIInput::Process() {
    State& s = S();
    if (Input::GetMouseButtonDown(0)) s.pressed = ButtonAt(Input::mousePosition().xy());
    if (Input::GetMouseButtonUp(0)) {
        Button* pressed = s.pressed.Get();
        s.pressed.Reset();
        if (pressed && ButtonAt(Input::mousePosition().xy()) == pressed) pressed->Click();
    }
}

}  // namespace Engine
