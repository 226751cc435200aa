/*
 * Sorts SDL events into pointer calls on Input, quit or pause calls on Application, and a resize
 * flag that is polled with TakeResized. Positions depend on the sizes last given to SetSizes, so
 * those must be current before events are handled. The finger table maps SDL finger ids to small
 * engine ids from touch down to touch up.
 */
#include "engine/input/sdl/EventTranslator.h"

#include <algorithm>
#include <utility>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"

namespace Engine {

void EventTranslator::SetSizes(int windowW, int windowH, int pixelW, int pixelH) {
    // At least 1, since FromWindow divides by the window size.
    _windowW = std::max(1, windowW);
    _windowH = std::max(1, windowH);
    _pixelW = std::max(1, pixelW);
    _pixelH = std::max(1, pixelH);
}

bool EventTranslator::TakeResized() {
    return std::exchange(_resized, false);
}

// Maps the centre of a window point, hence the 0.5. With an 800x600 window on a 1600x1200
// drawable, (0, 0) becomes (1, 1199).
Vector2 EventTranslator::FromWindow(int x, int y) const {
    float sx = static_cast<float>(_pixelW) / static_cast<float>(_windowW);
    float sy = static_cast<float>(_pixelH) / static_cast<float>(_windowH);
    return {(static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(_windowH - y) - 0.5f) * sy};
}

// SDL gives touch positions as 0..1 shares of the window, so only the drawable size matters:
// (0.25, 0.25) on 1600x1200 gives (400, 900).
Vector2 EventTranslator::FromTouch(float x, float y) const {
    return {x * static_cast<float>(_pixelW), (1 - y) * static_cast<float>(_pixelH)};
}

// Returns the id this finger already holds; an unknown finger gets -1 unless add is set. With ids
// 0 and 1 in use and no mouse button held, lifting 0 makes the next new finger 0 again.
int EventTranslator::FingerFor(SDL_FingerID id, bool add) {
    for (const Finger& f : _fingers)
        if (f.sdl == id) return f.id;
    if (!add) return -1;
    // The held mouse button keeps finger 0.
    int free = _mouseDown ? 1 : 0;
    auto taken = [this](int id) {
        return std::any_of(_fingers.begin(), _fingers.end(),
                           [id](const Finger& f) { return f.id == id; });
    };
    while (taken(free)) ++free;
    _fingers.push_back({id, free});
    return free;
}

void EventTranslator::Release(SDL_FingerID id) {
    std::erase_if(_fingers, [id](const Finger& f) { return f.sdl == id; });
}

void EventTranslator::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            Application::Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            Application::SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Application::SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                Application::SetPaused(true);
            else if (e.window.event == SDL_WINDOWEVENT_RESTORED)
                Application::SetPaused(false);
            else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                _resized = true;
            else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                Application::Quit();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            _mouseDown = true;
            Input::QueuePointerDown(FromWindow(e.button.x, e.button.y), 0);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // A release whose press was not taken here, such as one begun outside the window, is
            // dropped so that Input gets no unmatched release.
            if (!_mouseDown) break;
            _mouseDown = false;
            Input::QueuePointerUp(FromWindow(e.button.x, e.button.y), 0);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::QueuePointerMove(FromWindow(e.motion.x, e.motion.y), 0);
            break;
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            Input::QueuePointerDown(FromTouch(e.tfinger.x, e.tfinger.y),
                                    FingerFor(e.tfinger.fingerId, true));
            break;
        case SDL_FINGERMOTION:
            // Touches skipped at finger down never enter the table, so their motion and release
            // find -1 and are skipped too.
            if (int id = FingerFor(e.tfinger.fingerId, false); id >= 0)
                Input::QueuePointerMove(FromTouch(e.tfinger.x, e.tfinger.y), id);
            break;
        case SDL_FINGERUP:
            if (int id = FingerFor(e.tfinger.fingerId, false); id >= 0) {
                Input::QueuePointerUp(FromTouch(e.tfinger.x, e.tfinger.y), id);
                Release(e.tfinger.fingerId);
            }
            break;
        default:
            break;
    }
}

}  // namespace Engine
