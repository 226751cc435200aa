// Application events: quitting is raised once after a request, pause only
// on a change.

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Application.h"
#include "engine/runtime/Signal.h"

using namespace Engine;

// The state lives in static functions and outlasts the test, so it is reset first, in case an
// earlier test left some, and again at the end for the next one.
TEST(Application, QuittingIsRaisedOnceAndPauseOnChange) {
    Application::ResetForTests();
    int quits = 0;
    std::vector<bool> pauses;
    // The slots capture locals by reference. Declared after them, the connections are dropped
    // before those locals go.
    ScopedConnection q = Application::quitting().Connect([&] { ++quits; });
    ScopedConnection p = Application::pauseChanged().Connect([&](bool b) { pauses.push_back(b); });
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(quits, 0) << "a request only; the main loop raises the event";
    Application::RaiseQuitting();
    Application::RaiseQuitting();
    EXPECT_EQ(quits, 1);
    Application::SetPaused(true);
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    Application::ResetForTests();
}
