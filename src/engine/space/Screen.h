#pragma once
// Size of the screen (window or offscreen surface) in pixels; set by the
// backend or the driver, read by cameras and canvases. Headless default:
// 1080 x 2340, a 9:19.5 portrait phone.
//
// The safe area is the part of the screen that no notch, rounded corner or
// home indicator covers. The platform reports it as insets in pixels from
// each edge; the desktop has none, and tests or the command line may set
// them to play a phone's screen. Main thread only.

#include <algorithm>

#include "engine/math/Vector.h"

namespace Engine {

struct ScreenInsets {
    int top = 0;
    int right = 0;
    int bottom = 0;
    int left = 0;
    constexpr bool operator==(const ScreenInsets&) const = default;
};

struct Screen {
    static inline int width = 1080;
    static inline int height = 2340;
    static inline ScreenInsets safeAreaInsets;

    static void SetSize(int w, int h) {
        width = w > 0 ? w : 1;
        height = h > 0 ? h : 1;
    }
    // Negative insets count as 0.
    static void SetSafeAreaInsets(ScreenInsets insets) {
        safeAreaInsets = {std::max(insets.top, 0), std::max(insets.right, 0),
                          std::max(insets.bottom, 0), std::max(insets.left, 0)};
    }
    // The safe area in pixels, origin bottom-left (the screen point convention);
    // never smaller than one pixel, even when the insets overlap.
    static Rect safeArea() {
        const ScreenInsets& s = safeAreaInsets;
        float x = static_cast<float>(std::min(s.left, width - 1));
        float y = static_cast<float>(std::min(s.bottom, height - 1));
        float w = std::max(static_cast<float>(width - s.right) - x, 1.0f);
        float h = std::max(static_cast<float>(height - s.top) - y, 1.0f);
        return {x, y, w, h};
    }
};

}  // namespace Engine
