#pragma once
// Size of the screen (window or offscreen surface) in pixels; set by the
// backend or the driver, read by cameras and canvases. Headless default:
// 1080 x 2340, a 9:19.5 portrait phone.

namespace Engine {

struct Screen {
    static inline int width = 1080;
    static inline int height = 2340;
    static void SetSize(int w, int h) {
        width = w > 0 ? w : 1;
        height = h > 0 ? h : 1;
    }
};

}  // namespace Engine
