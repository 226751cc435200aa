// Window events into the engine: the mouse as the primary pointer, touches as
// fingers with phases and reused ids, made-up mouse events from touches
// ignored, high-DPI scaling and the flip to y up; close, background and
// minimise reaching the application signals.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/sdl/EventTranslator.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"

using namespace Engine;

namespace {

// SDL_Event is a union, so the coordinates have to go into the member that matches the type:
// motion for moves, button for presses and releases. The button is the left one in every case, and
// a `which` of 0 stands for a real mouse.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y down, unlike the
// mouse's window coordinates.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.touchId = 1;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}

// Window events share one type; what happened is in the inner event field.
SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// Application state is shared between tests, so it is reset before and after each one; otherwise a
// pause or quit request from one test would show in the next. The runtime is declared before the
// translator, so it exists first and goes last.
struct Fixture {
    Runtime runtime;
    EventTranslator events;
    Fixture() {
        Application::ResetForTests();
        // The window is 100 by 200 and the drawable 200 by 400, so positions double and y is
        // flipped against 400.
        events.SetSizes(100, 200, 200, 400);  // a 2x high-DPI drawable
    }
    ~Fixture() { Application::ResetForTests(); }
};

TEST(EventTranslator, MouseIsThePrimaryPointerInDrawablePixelsYUp) {
    Fixture f;
    f.events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    // Handle only queues the input; it shows in Input after this call, which the tests make
    // directly instead of running a whole step.
    Input::ApplyQueued();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The pointer is taken at the middle of its window pixel: (10 + 0.5) * 2 = 21, and for y 400 -
    // (20 + 0.5) * 2 = 359.
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 21);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 359);
    f.events.Handle(Mouse(SDL_MOUSEMOTION, 50, 100));
    Input::ApplyQueued();
    EXPECT_TRUE(Input::GetMouseButton(0));
    // A held mouse button also appears as one touch, so code that reads touches works with a
    // mouse.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    f.events.Handle(Mouse(SDL_MOUSEBUTTONUP, 50, 100));
    Input::ApplyQueued();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FLOAT_EQ(Input::lastReleasePosition().x, 101);
    EXPECT_FLOAT_EQ(Input::lastReleasePosition().y, 199);
}

TEST(EventTranslator, MouseEventsMadeUpFromTouchesAreIgnored) {
    Fixture f;
    // SDL can send a mouse event along with a touch, marked by this id. Taking both would count
    // one tap twice.
    f.events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID));
    f.events.Handle(Mouse(SDL_MOUSEBUTTONUP, 10, 20, SDL_TOUCH_MOUSEID));
    Input::ApplyQueued();
    EXPECT_EQ(Input::pressCount(), 0);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(EventTranslator, TouchesAreFingersWithPhasesAndTheFirstIsPrimary) {
    Fixture f;
    // SDL's finger ids are arbitrary numbers; the engine hands out small ones in order of arrival,
    // so 77 becomes 0 and 12 becomes 1.
    f.events.Handle(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f));
    f.events.Handle(Finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f));
    Input::ApplyQueued();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Fractions scale straight to the drawable with no half pixel added: 0.25 * 200 = 50, and 400
    // - 0.75 * 400 = 100.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 50);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 100);
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the first finger is the primary pointer";

    f.events.Handle(Finger(SDL_FINGERMOTION, 12, 0.5f, 0.25f));
    f.events.Handle(Finger(SDL_FINGERUP, 77, 0.25f, 0.75f));
    Input::ApplyQueued();
    // A lifted finger stays in the list for this frame as Ended, so the second finger is still at
    // index 1.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    // From 0.5 to 0.25 in SDL's y is upwards: 200 becomes 300, a delta of +100.
    EXPECT_FLOAT_EQ(Input::GetTouch(1).deltaPosition.y, 100);

    // The freed id 0 goes to the next finger down.
    f.events.Handle(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
    Input::ApplyQueued();
    // Looks for id 0 together with Began, so the check does not depend on where the new finger
    // sits in the list.
    bool primaryAgain = false;
    for (int i = 0; i < Input::touchCount(); ++i)
        primaryAgain |=
            Input::GetTouch(i).fingerId == 0 && Input::GetTouch(i).phase == TouchPhase::Began;
    EXPECT_TRUE(primaryAgain);
    // Motion of an unknown finger is dropped.
    f.events.Handle(Finger(SDL_FINGERMOTION, 999, 0.9f, 0.9f));
    Input::ApplyQueued();
    // Fingers 12 and 5 are still down; 999 never went down, so its motion must not create a touch.
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST(EventTranslator, CloseBackgroundAndMinimiseReachTheApplication) {
    Fixture f;
    int pauses = 0, resumes = 0;
    // Declared after the counters, so it disconnects before they go out of scope and before the
    // fixture resets the application.
    ScopedConnection c =
        Application::pauseChanged().Connect([&](bool p) { (p ? pauses : resumes)++; });
    struct Case {
        SDL_Event event;
        bool paused;
    };
    SDL_Event bg{}, fg{};
    bg.type = SDL_APP_DIDENTERBACKGROUND;
    fg.type = SDL_APP_DIDENTERFOREGROUND;
    // Going to the background and minimising are separate routes to the same pause. The cases
    // alternate so that each one changes the state, which gives two signals of each kind.
    const Case cases[] = {{bg, true},
                          {fg, false},
                          {Window(SDL_WINDOWEVENT_MINIMIZED), true},
                          {Window(SDL_WINDOWEVENT_RESTORED), false}};
    for (const Case& k : cases) {
        f.events.Handle(k.event);
        EXPECT_EQ(Application::isPaused(), k.paused) << k.event.type;
    }
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(resumes, 2);
    // Checked before SDL_QUIT is sent, so pausing alone is shown not to ask for a quit.
    EXPECT_FALSE(Application::quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    f.events.Handle(quit);
    EXPECT_TRUE(Application::quitRequested());
}

TEST(EventTranslator, ResizeIsReportedOnce) {
    Fixture f;
    EXPECT_FALSE(f.events.TakeResized());
    f.events.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED));
    // Reading the flag clears it, so one size change is answered with true once.
    EXPECT_TRUE(f.events.TakeResized());
    EXPECT_FALSE(f.events.TakeResized());
}

}  // namespace
