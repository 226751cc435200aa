#pragma once
// Turns SDL events into the engine's input and application signals: the
// left mouse button is the primary pointer (finger 0); touches become
// fingers with the lowest free ids, so the first finger down is the primary
// one; mouse events SDL makes up from touches are ignored (no double press).
// Window close and app termination ask the loop to quit (which then saves);
// going to the background or minimising pauses, coming back resumes.
// Positions are converted from window points (y down) to screen pixels
// (y up) of the drawable, which is larger on a high-DPI display.
// Used by the window display each frame; tests feed it events directly.

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/math/Vector.h"

namespace Engine {

class EventTranslator {
public:
    // Window size in points and drawable size in pixels.
    void SetSizes(int windowW, int windowH, int pixelW, int pixelH);
    void Handle(const SDL_Event& e);
    // True once a resize event was handled since the last call.
    bool TakeResized();

private:
    Vector2 FromWindow(int x, int y) const;
    Vector2 FromTouch(float x, float y) const;
    int FingerFor(SDL_FingerID id, bool add);
    void Release(SDL_FingerID id);

    int _windowW = 1, _windowH = 1, _pixelW = 1, _pixelH = 1;
    bool _mouseDown = false;
    bool _resized = false;
    struct Finger {
        SDL_FingerID sdl;
        int id;
    };
    std::vector<Finger> _fingers;
};

}  // namespace Engine
