/*
 * Answers whether a screen point is over UI by handing positions from Input to one replaceable
 * callback, which starts out empty.
 */
#include "engine/input/PointerOverUI.h"

#include "engine/input/Input.h"

namespace Engine {

namespace {
PointerOverUI::HitTest& Test() {
    static PointerOverUI::HitTest s_test;
    return s_test;
}
}  // namespace

void PointerOverUI::SetHitTest(HitTest test) {
    Test() = std::move(test);
}

bool PointerOverUI::IsPointOverUI(Vector2 screen) {
    return Test() && Test()(screen);
}

bool IsPointerOverUI() {
    return PointerOverUI::IsPointOverUI(Input::mousePosition().xy());
}

// Searches only this frame's touches, so a finger that has none gives false.
bool IsPointerOverUI(int fingerId) {
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (t.fingerId == fingerId) return PointerOverUI::IsPointOverUI(t.position);
    }
    return false;
}

}  // namespace Engine
