// The yard camera frames its content inside the free area of any screen:
// the whole content shows, as large as fits, centred in the area.

#include <gtest/gtest.h>

#include "field/CameraSizeFitter.h"

namespace NimbraTest {
namespace {

using Engine::Rect;
using Nimbra::CameraSizeFitter;

TEST(CameraSizeFitter, FramesTheContentInTheFreeAreaOfEveryScreen) {
    struct Case {
        const char* what;
        int w, h;
        Rect area;  // pixels, origin bottom-left
    };
    const Rect content{-3.6f, -5.4f, 7.2f, 11.0f};
    for (const Case& c : {
             Case{"9:19.5, the width limits", 1080, 2340, {0, 0, 1080, 2340}},
             Case{"16:9, the band between the bars limits", 1080, 1920, {0, 350, 1080, 1080}},
             Case{"9:21 with a notch inset", 1080, 2520, {0, 350, 1080, 1600}},
             Case{"landscape column", 1920, 1080, {555, 200, 810, 600}},
         }) {
        SCOPED_TRACE(c.what);
        const CameraSizeFitter::Framing f = CameraSizeFitter::FrameFor(content, c.area, c.w, c.h);
        const float ppu = c.h / (2 * f.orthographicSize);
        auto toScreen = [&](float x, float y) {
            return Engine::Vector2{(x - f.position.x) * ppu + c.w / 2.0f,
                                   (y - f.position.y) * ppu + c.h / 2.0f};
        };
        const Engine::Vector2 lo = toScreen(content.x, content.y);
        const Engine::Vector2 hi = toScreen(content.x + content.width, content.y + content.height);
        const float eps = 0.5f;
        EXPECT_GE(lo.x, c.area.x - eps);
        EXPECT_GE(lo.y, c.area.y - eps);
        EXPECT_LE(hi.x, c.area.x + c.area.width + eps);
        EXPECT_LE(hi.y, c.area.y + c.area.height + eps);
        // As large as fits: one axis fills the area.
        const bool fillsWidth = std::abs((hi.x - lo.x) - c.area.width) < 1;
        const bool fillsHeight = std::abs((hi.y - lo.y) - c.area.height) < 1;
        EXPECT_TRUE(fillsWidth || fillsHeight);
        const Engine::Vector2 mid = (lo + hi) / 2;
        EXPECT_NEAR(mid.x, c.area.x + c.area.width / 2, eps);
        EXPECT_NEAR(mid.y, c.area.y + c.area.height / 2, eps);
    }
}

}  // namespace
}  // namespace NimbraTest
