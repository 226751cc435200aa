// Input state: presses and releases show for one frame, touches carry their
// phases, and the UI's hit test decides whether the pointer is over UI.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/PointerOverUI.h"
#include "engine/runtime/Runtime.h"

using namespace Engine;

TEST(Input, PressesAndReleasesShowForOneFrameAndTouchesCarryPhases) {
    Runtime rt;
    Input::QueuePointerDown({10, 20});
    rt.Step(0.016);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    rt.Step(0.016);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::QueuePointerMove({15, 20});
    rt.Step(0.016);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{5, 0}));
    Input::QueuePointerUp({15, 25});
    rt.Step(0.016);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    rt.Step(0.016);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition().xy(), (Vector2{15, 25}));

    // The UI's hit test decides whether the pointer is over UI.
    PointerOverUI::SetHitTest([](Vector2 p) { return p.y > 100; });
    EXPECT_FALSE(IsPointerOverUI());
    Input::QueuePointerDown({0, 200}, 3);
    rt.Step(0.016);
    EXPECT_TRUE(IsPointerOverUI(3));
    EXPECT_FALSE(IsPointerOverUI(4));
    PointerOverUI::SetHitTest({});
    EXPECT_FALSE(IsPointerOverUI(3));
}
