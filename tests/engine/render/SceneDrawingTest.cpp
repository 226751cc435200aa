// Scenes of tests/assets/demo drawn offscreen at 540 x 1170 after five
// frames, checked at places of known colour; the same checks read the PNG
// the game binary writes when the scene's variable names it (the ctests in
// tests/scenarios/backend.cmake and engine.cmake run the binary first).
// demo: world sprites in sorting order, the slider's fill at half its bar,
// the temp canvas above the UI canvas, and the Chinese title and button
// label drawn in their rects (its window run, 450 x 975, is checked too).
// effects: a full-screen dark panel in the UI canvas covers the yard, but a
// sprite lifted to the "UI" layer (with its world text label) and a particle
// burst on that layer draw above it, while the temp canvas stays on top of
// them; a sprite turned 60 degrees about y is half as wide; a smoke emitter
// on the yard layer shows under the panel.

#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <SDL_image.h>

#include "engine/render/DrawTestRig.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ExtComponents.h"

using namespace Engine;
using BackendTest::Near;
using BackendTest::Str;

namespace {

using PixelAt = std::function<SDL_Color(int, int)>;

// A pixel (in 540-wide coordinates) near a colour, or with more red than `r`.
struct Spot {
    enum class Want { Near, RedAbove };
    const char* what;
    int x, y;
    int r, g, b, tol;
    Want want = Want::Near;
};

// More than `atLeast` pixels (at 540 wide) of a box near a colour.
struct Patch {
    const char* what;
    int x0, y0, x1, y1;
    int r, g, b, tol;
    int atLeast;
};

struct SceneCase {
    const char* scene;
    const char* screenshotVariable;
    bool windowToo;  // the PNG may be the window's 450 x 975
    std::vector<Spot> spots;
    std::vector<Patch> patches;
    int FrameStats::*stat;  // a count of the last frame, within [statMin, statMax]
    int statMin, statMax;
};

const SceneCase kDemo{
    "demo",
    "NIMBRA_DEMO_SCREENSHOT",
    true,
    // Canvas units are half a pixel (1080 wide on 540); a world unit is 117 pixels.
    {
        {"red sprite (order 1) over blue", 328, 994, 255, 0, 0, 3},
        {"blue sprite (order 0) over green", 211, 994, 0, 0, 255, 3},
        {"green sprite (order -1)", 94, 994, 0, 255, 0, 3},
        {"slider fill up to half the bar", 120, 460, 255, 191, 0, 3},
        {"slider background past half", 420, 460, 64, 64, 77, 3},
        {"temp canvas above the UI canvas", 470, 85, 255, 0, 255, 3},
        {"UI canvas swatch around it", 495, 85, 0, 255, 255, 3},
    },
    {
        {"the brown title glyphs", 170, 230, 450, 290, 115, 64, 26, 12, 300},
        {"the white button label", 140, 616, 400, 704, 255, 255, 255, 8, 300},
    },
    &FrameStats::worldSprites,
    6,
    6,
};

const SceneCase kEffects{
    "effects",
    "NIMBRA_EFFECTS_SCREENSHOT",
    false,
    // A world unit is 117 pixels (camera size 5 on 1170); the centre is (270, 585).
    {
        {"UI-layer sprite above the dark panel", 110, 430, 255, 0, 0, 3},
        {"temp canvas above the lifted sprite", 150, 410, 255, 0, 255, 3},
        {"a yard sprite under the panel", 410, 430, 0, 0, 102, 3},
        {"the yard under the panel", 20, 20, 41, 72, 31, 3},
        {"a sprite turned 60 degrees about y keeps its middle", 410, 644, 102, 102, 0, 3},
        {"but is half as wide", 450, 644, 41, 72, 31, 3},
        {"the particle burst on the UI layer", 130, 878, 255, 204, 51, 14},
        {"smoke puffs over the dark yard", 410, 872, 70, 0, 0, 0, Spot::Want::RedAbove},
    },
    {
        {"the world text label over the lifted sprite", 100, 295, 160, 345, 255, 255, 255, 10, 60},
    },
    &FrameStats::particles,
    31,
    INT_MAX,
};

// `scale`: the picture's width over 540.
void ExpectScene(const SceneCase& c, const PixelAt& at, double scale) {
    auto px = [scale](int v) { return static_cast<int>(v * scale); };
    for (const Spot& s : c.spots) {
        SDL_Color colour = at(px(s.x), px(s.y));
        if (s.want == Spot::Want::RedAbove)
            EXPECT_GT(colour.r, s.r) << c.scene << ": " << s.what << " " << Str(colour);
        else
            EXPECT_TRUE(Near(colour, s.r, s.g, s.b, s.tol))
                << c.scene << ": " << s.what << " " << Str(colour);
    }
    for (const Patch& p : c.patches) {
        int n = 0;
        for (int y = px(p.y0); y < px(p.y1); ++y)
            for (int x = px(p.x0); x < px(p.x1); ++x)
                n += Near(at(x, y), p.r, p.g, p.b, p.tol) ? 1 : 0;
        EXPECT_GT(n, static_cast<int>(p.atLeast * scale * scale)) << c.scene << ": " << p.what;
    }
}

void DrawAndCheck(const SceneCase& c) {
    Resources::SetRoot(std::string(NIMBRA_SOURCE_DIR) + "/tests/assets/demo");
    std::string error;
    auto display = OffscreenDisplay::Create(
        {.kind = DisplayKind::Offscreen, .width = 540, .height = 1170}, error);
    ASSERT_TRUE(display) << error;
    {
        Runtime runtime;
        RegisterEngineExtComponents();
        display->Attach(runtime);
        ASSERT_TRUE(SceneManager::LoadScene(c.scene)) << c.scene;
        for (int i = 0; i < 5; ++i) runtime.Step(1.0 / 60);
        ExpectScene(
            c, [&](int x, int y) { return display->PixelAt(x, y); }, 1);
        const int stat = display->drawer().lastFrame().*c.stat;
        EXPECT_GE(stat, c.statMin) << c.scene;
        EXPECT_LE(stat, c.statMax) << c.scene;
    }
    Resources::SetRoot(NIMBRA_ASSETS_DIR);
    Screen::SetSize(1080, 2340);
}

void CheckScreenshot(const SceneCase& c) {
    const char* file = std::getenv(c.screenshotVariable);
    if (!file) GTEST_SKIP() << "run by a scenario after the binary wrote its PNG";
    Sdl::SurfacePtr loaded{IMG_Load(file)};
    ASSERT_TRUE(loaded) << file << ": " << SDL_GetError();
    Sdl::SurfacePtr png{SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0)};
    // The offscreen run's 540 x 1170, or (where allowed) the window's 450 x 975.
    ASSERT_TRUE(png->w == 540 || (c.windowToo && png->w == 450)) << png->w;
    ASSERT_EQ(png->h * 6, png->w * 13);
    ExpectScene(
        c,
        [&](int x, int y) {
            const auto* row = static_cast<const Uint8*>(png->pixels) + y * png->pitch;
            SDL_Color colour;
            SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], png->format, &colour.r, &colour.g,
                        &colour.b, &colour.a);
            return colour;
        },
        png->w / 540.0);
}

TEST(SceneDrawing, DrawsKnownColoursAtKnownPlaces) {
    for (const SceneCase* c : {&kDemo, &kEffects}) DrawAndCheck(*c);
}

// Named apart, so each scenario runs the check of its own picture.
TEST(DemoScreenshot, BinaryWroteTheDemo) {
    CheckScreenshot(kDemo);
}

TEST(EffectsScreenshot, BinaryWroteTheEffects) {
    CheckScreenshot(kEffects);
}

}  // namespace
