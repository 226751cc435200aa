// The demo scene (tests/assets/demo) drawn offscreen at 540 x 1170, checked
// at places of known colour: world sprites in sorting order, the slider's
// fill at half its bar, the temp canvas above the UI canvas, and the
// Chinese title and button label drawn in their rects. The same checks read
// the PNG the game binary writes when NIMBRA_DEMO_SCREENSHOT names it (the
// ctests in tests/scenarios/backend.cmake run the binary first, offscreen
// and, where xvfb-run is found, in a window).

#include <cstdlib>
#include <functional>

#include <SDL_image.h>

#include "engine/render/DrawTestRig.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ExtComponents.h"

using namespace Engine;
using BackendTest::Near;
using BackendTest::Str;

namespace {

using PixelAt = std::function<SDL_Color(int, int)>;

int Count(const PixelAt& at, int x0, int y0, int x1, int y1, int r, int g, int b, int tol) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += Near(at(x, y), r, g, b, tol) ? 1 : 0;
    return n;
}

// `scale`: the picture's width over 540 (the window's 450 x 975 is 5/6).
void ExpectDemo(const PixelAt& at, double scale = 1) {
    auto px = [scale](int v) { return static_cast<int>(v * scale); };
    struct Spot {
        const char* what;
        int x, y, r, g, b;
    };
    // Canvas units are half a pixel (1080 wide on 540); a world unit is 117 pixels.
    const Spot spots[] = {
        {"red sprite (order 1) over blue", 328, 994, 255, 0, 0},
        {"blue sprite (order 0) over green", 211, 994, 0, 0, 255},
        {"green sprite (order -1)", 94, 994, 0, 255, 0},
        {"slider fill up to half the bar", 120, 460, 255, 191, 0},
        {"slider background past half", 420, 460, 64, 64, 77},
        {"temp canvas above the UI canvas", 470, 85, 255, 0, 255},
        {"UI canvas swatch around it", 495, 85, 0, 255, 255},
    };
    for (const Spot& s : spots) {
        SDL_Color c = at(px(s.x), px(s.y));
        EXPECT_TRUE(Near(c, s.r, s.g, s.b)) << s.what << " " << Str(c);
    }
    int area = static_cast<int>(300 * scale * scale);
    EXPECT_GT(Count(at, px(170), px(230), px(450), px(290), 115, 64, 26, 12), area)
        << "the brown title glyphs";
    EXPECT_GT(Count(at, px(140), px(616), px(400), px(704), 255, 255, 255, 8), area)
        << "the white button label";
}

TEST(DemoScene, DrawsKnownColoursAtKnownPlaces) {
    Resources::SetRoot(std::string(NIMBRA_SOURCE_DIR) + "/tests/assets/demo");
    std::string error;
    auto display = OffscreenDisplay::Create(
        {.kind = DisplayKind::Offscreen, .width = 540, .height = 1170}, error);
    ASSERT_TRUE(display) << error;
    {
        Runtime runtime;
        RegisterEngineExtComponents();
        display->Attach(runtime);
        ASSERT_TRUE(SceneManager::LoadScene("demo"));
        for (int i = 0; i < 5; ++i) runtime.Step(1.0 / 60);
        ExpectDemo([&](int x, int y) { return display->PixelAt(x, y); });
        EXPECT_EQ(display->drawer().lastFrame().worldSprites, 6);
    }
    Resources::SetRoot(NIMBRA_ASSETS_DIR);
    Screen::SetSize(1080, 2340);
}

TEST(DemoScreenshot, BinaryWroteTheDemo) {
    const char* file = std::getenv("NIMBRA_DEMO_SCREENSHOT");
    if (!file) GTEST_SKIP() << "run by the backend scenario after the binary wrote its PNG";
    Sdl::SurfacePtr loaded{IMG_Load(file)};
    ASSERT_TRUE(loaded) << file << ": " << SDL_GetError();
    Sdl::SurfacePtr png{SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0)};
    // The offscreen run's 540 x 1170, or the window's 450 x 975: the same portrait.
    ASSERT_TRUE(png->w == 540 || png->w == 450) << png->w;
    ASSERT_EQ(png->h * 6, png->w * 13);
    ExpectDemo(
        [&](int x, int y) {
            const auto* row = static_cast<const Uint8*>(png->pixels) + y * png->pitch;
            SDL_Color c;
            SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], png->format, &c.r, &c.g, &c.b,
                        &c.a);
            return c;
        },
        png->w / 540.0);
}

}  // namespace
