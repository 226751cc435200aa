// The effects scene (tests/assets/demo/Scenes/effects) drawn offscreen at
// 540 x 1170 after five frames, checked at places of known colour: a
// full-screen dark panel in the UI canvas covers the yard, but a sprite lifted
// to the "UI" layer (with its world text label) and a particle burst on that
// layer draw above it, while the temp canvas stays on top of them; a sprite
// turned 60 degrees about y is half as wide; a smoke emitter on the yard
// layer shows under the panel. The same checks read the PNG the game binary
// writes when NIMBRA_EFFECTS_SCREENSHOT names it (tests/scenarios/engine.cmake).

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

// A world unit is 117 pixels (camera size 5 on 1170); the centre is (270, 585).
void ExpectEffects(const PixelAt& at) {
    struct Spot {
        const char* what;
        int x, y, r, g, b, tol;
    };
    const Spot spots[] = {
        {"UI-layer sprite above the dark panel", 110, 430, 255, 0, 0, 3},
        {"temp canvas above the lifted sprite", 150, 410, 255, 0, 255, 3},
        {"a yard sprite under the panel", 410, 430, 0, 0, 102, 3},
        {"the yard under the panel", 20, 20, 41, 72, 31, 3},
        {"a sprite turned 60 degrees about y keeps its middle", 410, 644, 102, 102, 0, 3},
        {"but is half as wide", 450, 644, 41, 72, 31, 3},
        {"the particle burst on the UI layer", 130, 878, 255, 204, 51, 14},
    };
    for (const Spot& s : spots) {
        SDL_Color c = at(s.x, s.y);
        EXPECT_TRUE(Near(c, s.r, s.g, s.b, s.tol)) << s.what << " " << Str(c);
    }
    SDL_Color smoke = at(410, 872);
    EXPECT_GT(smoke.r, 70) << "smoke puffs over the dark yard " << Str(smoke);
    int white = 0;
    for (int y = 295; y < 345; ++y)
        for (int x = 100; x < 160; ++x) white += Near(at(x, y), 255, 255, 255, 10) ? 1 : 0;
    EXPECT_GT(white, 60) << "the world text label over the lifted sprite";
}

TEST(EffectsScene, LiftedSpriteAndBurstDrawAboveTheDarkPanel) {
    Resources::SetRoot(std::string(NIMBRA_SOURCE_DIR) + "/tests/assets/demo");
    std::string error;
    auto display = OffscreenDisplay::Create(
        {.kind = DisplayKind::Offscreen, .width = 540, .height = 1170}, error);
    ASSERT_TRUE(display) << error;
    {
        Runtime runtime;
        RegisterEngineExtComponents();
        display->Attach(runtime);
        ASSERT_TRUE(SceneManager::LoadScene("effects"));
        for (int i = 0; i < 5; ++i) runtime.Step(1.0 / 60);
        ExpectEffects([&](int x, int y) { return display->PixelAt(x, y); });
        EXPECT_GT(display->drawer().lastFrame().particles, 30);
    }
    Resources::SetRoot(NIMBRA_ASSETS_DIR);
    Screen::SetSize(1080, 2340);
}

TEST(EffectsScreenshot, BinaryWroteTheEffects) {
    const char* file = std::getenv("NIMBRA_EFFECTS_SCREENSHOT");
    if (!file) GTEST_SKIP() << "run by the engine scenario after the binary wrote its PNG";
    Sdl::SurfacePtr loaded{IMG_Load(file)};
    ASSERT_TRUE(loaded) << file << ": " << SDL_GetError();
    Sdl::SurfacePtr png{SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0)};
    ASSERT_EQ(png->w, 540);
    ASSERT_EQ(png->h, 1170);
    ExpectEffects([&](int x, int y) {
        const auto* row = static_cast<const Uint8*>(png->pixels) + y * png->pitch;
        SDL_Color c;
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], png->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    });
}

}  // namespace
