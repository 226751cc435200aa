// On a software renderer without the soft blitter (a window without a GPU)
// the frame drawer sends axis-aligned pictures as SDL copies instead of
// triangles: the pixels must be the ones SDL draws from the triangles
// (flipped, tinted, scaled, a sub-rect of the sheet, mirrored by the scale).

#include <SDL_image.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/figure/SpriteRenderer.h"
#include "engine/render/DrawTestRig.h"
#include "engine/render/FrameDrawer.h"
#include "engine/space/Camera.h"
#include "support/TempDir.h"

using namespace Engine;
using BackendTest::Str;

namespace {

// Both tests build one scene and have two frame drawers render it, each onto its own software
// surface, then compare the surfaces pixel by pixel. The first test sets a drawer with copies on
// against one with copies off. The second sets a drawer that lives through a series of changes
// against a new one made after each change. The scene and the screen size are shared by the
// drawers, so the size is set before drawing and put back at the end.
constexpr int kSize = 120;

// SDL's software renderer on a surface of its own, drawn by its own drawer.
struct Target {
    // Declaration order matters: the renderer's initializer takes the surface, and members are
    // destroyed in reverse, so the surface outlives the renderer that draws into it.
    Sdl::SurfacePtr surface{
        SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888)};
    Sdl::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    std::unique_ptr<FrameDrawer> drawer;
    explicit Target(bool copies) {
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
        drawer = std::make_unique<FrameDrawer>(renderer.get());
        drawer->SetQuadCopies(copies);
    }
    ~Target() { drawer.reset(); }  // its textures go before the renderer
    // The pitch counts bytes, so the row is found on a byte pointer before the cast to 32-bit
    // pixels. There is no bounds check: x and y must lie in 0 to kSize - 1. Read only after
    // SDL_RenderPresent, since SDL may still hold queued draws before it.
    Uint32 Pixel(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        return reinterpret_cast<const Uint32*>(row)[x];
    }
};

// A 16 x 12 picture of four coloured quarters, so flips and sub-rects show.
std::shared_ptr<Sprite> Quarters(const NimbraTest::TempDir& dir) {
    Sdl::SurfacePtr s{SDL_CreateRGBSurfaceWithFormat(0, 16, 12, 32, SDL_PIXELFORMAT_ARGB8888)};
    // The third colour has alpha 128, so one quarter must blend with what lies beneath it while
    // the others are opaque.
    const Uint32 colours[4] = {
        SDL_MapRGBA(s->format, 255, 0, 0, 255), SDL_MapRGBA(s->format, 0, 255, 0, 255),
        SDL_MapRGBA(s->format, 0, 0, 255, 128), SDL_MapRGBA(s->format, 255, 255, 255, 255)};
    for (int q = 0; q < 4; ++q) {
        // Quarters run left to right, then down: q = 2 gives x = 0, y = 6, the lower left.
        // SDL_FillRect writes without blending, which keeps the alpha of 128 in the picture.
        SDL_Rect r{(q % 2) * 8, (q / 2) * 6, 8, 6};
        SDL_FillRect(s.get(), &r, colours[q]);
    }
    auto sprite = std::make_shared<Sprite>();
    // The surface is freed on return and the sprite carries just this path, so the caller's
    // directory has to outlive the drawing.
    sprite->file = (dir.path() / "quarters.png").string();
    EXPECT_EQ(IMG_SavePNG(s.get(), sprite->file.c_str()), 0);
    sprite->textureWidth = 16;
    sprite->textureHeight = 12;
    sprite->rect = {0, 0, 16, 12};
    return sprite;
}

TEST(QuadCopy, CopiesDrawTheSamePixelsAsTheTriangles) {
    Resources::SetRoot(NIMBRA_ASSETS_DIR);
    Runtime runtime;
    NimbraTest::TempDir dir;
    Screen::SetSize(kSize, kSize);
    GameObject* cam =
        GameObject::Create(GameObject::Desc{.name = "Main Camera", .tag = "MainCamera"});
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 0.6f;  // 100 pixels a unit
    auto whole = Quarters(dir);
    // A copy of its own, so cutting its rect leaves the whole picture's rect alone while both name
    // the same PNG.
    auto part = std::make_shared<Sprite>(*whole);
    part->rect = {8, 0, 8, 6};  // one quarter of the sheet
    struct Placed {
        std::shared_ptr<Sprite> sprite;
        Vector3 position, scale;
        Color color;
        bool flipX, flipY;
    };
    // At 100 pixels a unit, x = -0.3 lands at 60 - 30 = 30 and x = 0.27 at 87. Uneven scales such
    // as 2.5 by 1.7 make the two paths agree on rounding too.
    const Placed placed[] = {
        {whole, {-0.3f, 0.3f, 0}, {2, 2, 1}, {}, false, false},
        {whole, {0.27f, 0.31f, 0}, {2.5f, 1.7f, 1}, {1, 0.5f, 0.25f, 0.75f}, true, false},
        {whole, {-0.28f, -0.33f, 0}, {-1.3f, 3, 1}, {}, false, true},  // mirrored by its scale
        {part, {0.3f, -0.3f, 0}, {3.1f, 3.1f, 1}, {0.5f, 1, 1, 1}, true, true},
    };
    for (const Placed& p : placed) {
        GameObject* o = GameObject::Create("s");
        o->transform().SetPosition(p.position);
        o->transform().SetLocalScale(p.scale);
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = p.sprite;
        sr->color = p.color;
        sr->flipX = p.flipX;
        sr->flipY = p.flipY;
    }
    Target copies(true), triangles(false);
    copies.drawer->Draw();
    SDL_RenderPresent(copies.renderer.get());
    triangles.drawer->Draw();
    SDL_RenderPresent(triangles.renderer.get());
    // One call for each of the four sprites on the copying side.
    EXPECT_EQ(copies.drawer->lastFrame().drawCalls, 4);
    int differing = 0, lit = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // The comparison adds 0 or 1 and takes in all four channels, with no tolerance.
            differing += copies.Pixel(x, y) != triangles.Pixel(x, y);
            // The mask drops alpha, so a pixel counts as lit when its colour is not black. Without
            // this count, two empty pictures would pass as equal.
            lit += (triangles.Pixel(x, y) & 0xFFFFFF) != 0;
        }
    EXPECT_GT(lit, kSize * kSize / 8) << "the sprites cover a good part of the target";
    EXPECT_EQ(differing, 0);
    Screen::SetSize(1080, 2340);
}

// A drawer keeps each world sprite's copy between frames: after any change
// to what a copy is made of, its next frame must match a new drawer's.
TEST(QuadCopy, KeptCopiesFollowEveryChangeToTheirSprite) {
    Resources::SetRoot(NIMBRA_ASSETS_DIR);
    Runtime runtime;
    NimbraTest::TempDir dir;
    Screen::SetSize(kSize, kSize);
    GameObject* camObject =
        GameObject::Create(GameObject::Desc{.name = "Main Camera", .tag = "MainCamera"});
    camObject->transform().SetPosition({0, 0, -10});
    auto* cam = camObject->AddComponent<Camera>();
    cam->orthographicSize = 0.6f;
    auto sheet = Quarters(dir);
    // It shares the PNG but not the Sprite object, so the later in-place edits of the sheet do not
    // reach it.
    auto other = std::make_shared<Sprite>(*sheet);
    other->rect = {0, 6, 8, 6};
    std::vector<SpriteRenderer*> renderers;
    for (int i = 0; i < 3; ++i) {
        GameObject* o = GameObject::Create("s");
        o->transform().SetPosition({-0.3f + 0.3f * static_cast<float>(i), 0.1f, 0});
        o->transform().SetLocalScale({2, 2, 1});
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = sheet;
        sr->sortingOrder = i;
        renderers.push_back(sr);
    }
    SpriteRenderer* first = renderers[0];
    // The changes add up: each one acts on the scene the previous ones left. Once the first
    // renderer has swapped its sprite, the edits to the sheet show on the other two alone, and
    // "mirrored" runs with flipX still set.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"moved",
         [&] {
             first->transform().SetPosition({-0.1f, -0.2f, 0});
         }},
        {"tinted",
         [&] {
             first->color = {1, 0.5f, 0.25f, 0.5f};
         }},
        {"flipped", [&] { first->flipX = true; }},
        {"sprite swapped", [&] { first->sprite = other; }},
        {"sheet cut in place",
         [&] {
             // The renderers' sprite pointers stay the same here, so a drawer that compared
             // pointers alone would miss the change.
             sheet->rect = {8, 6, 8, 6};
         }},
        {"pivot moved in place",
         [&] {
             sheet->pivot = {0, 1};
         }},
        {"order changed", [&] { renderers[2]->sortingOrder = -1; }},
        {"hidden", [&] { first->color.a = 0; }},
        {"camera moved",
         [&] {
             // Every sprite shifts by 0.2 * 100 = 20 pixels though none was touched. The first is
             // hidden meanwhile, so when shown again it must appear at its new place.
             camObject->transform().SetPosition({0.2f, 0, -10});
         }},
        {"shown again", [&] { first->color.a = 1; }},
        {"mirrored",
         [&] {
             first->transform().SetLocalScale({-2, 2, 1});
         }},
    };
    Target kept(true);
    for (const auto& [what, change] : changes) {
        // This frame makes the drawer keep copies of the state before the change; the frame after
        // it has to notice the difference.
        kept.drawer->Draw();
        change();
        kept.drawer->Draw();
        SDL_RenderPresent(kept.renderer.get());
        // A new drawer has no earlier frame to reuse, which makes it the reference. Its surface is
        // new as well, so a match also needs the kept drawer to paint over its older frames.
        Target fresh(true);
        fresh.drawer->Draw();
        SDL_RenderPresent(fresh.renderer.get());
        EXPECT_EQ(kept.drawer->lastFrame().worldSprites, fresh.drawer->lastFrame().worldSprites)
            << what;
        EXPECT_EQ(kept.drawer->lastFrame().drawCalls, fresh.drawer->lastFrame().drawCalls) << what;
        int differing = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) differing += kept.Pixel(x, y) != fresh.Pixel(x, y);
        EXPECT_EQ(differing, 0) << what;
    }
    // Copies turned off: the kept ones are not sent, the triangles are.
    kept.drawer->SetQuadCopies(false);
    kept.drawer->Draw();
    SDL_RenderPresent(kept.renderer.get());
    Target triangles(false);
    triangles.drawer->Draw();
    SDL_RenderPresent(triangles.renderer.get());
    // Only the number of calls is compared here, not the pixels.
    EXPECT_EQ(kept.drawer->lastFrame().drawCalls, triangles.drawer->lastFrame().drawCalls);
    // The screen size outlasts the test, so it is put back for those that follow.
    Screen::SetSize(1080, 2340);
}

}  // namespace
