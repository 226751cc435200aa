// The offscreen display's direct drawing (SoftBlitter with SoftRaster) against
// SDL's own software geometry path, which it replaces: the same shapes drawn
// both ways onto the same background must give the same picture, up to a
// pixel's shift along outlines. Also what SDL's path gives for free: a
// translucent shape made of several triangles blends each pixel once, and the
// renderer's clip rect holds, and a clear of the target lands before what is
// drawn after it.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Painter.h"
#include "engine/render/SoftBlitter.h"
#include "engine/render/TextureUpload.h"
#include "engine/window/SdlPtr.h"

using namespace Engine;

namespace {

constexpr int kSize = 120;
constexpr Uint32 kBackground = 0xFF806040u;

// A 16 x 16 picture in quadrants: red, green (opaque), blue at half alpha, clear.
Sdl::SurfacePtr Quadrants() {
    Sdl::SurfacePtr s{SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888)};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const Uint32 p =
                y < 8 ? (x < 8 ? 0xFFE02020u : 0xFF20C040u) : (x < 8 ? 0x802040F0u : 0x00FFFFFFu);
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = p;
        }
    return s;
}

// One side of the comparison: a target, its software renderer and a painter.
struct Side {
    explicit Side(bool direct) {
        target.reset(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_FillRect(target.get(), nullptr, kBackground);
        renderer.reset(SDL_CreateSoftwareRenderer(target.get()));
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
        painter = std::make_unique<Painter>(renderer.get());
        if (direct) {
            blitter = std::make_unique<SoftBlitter>(renderer.get(), target.get());
            painter->SetSoftBlitter(blitter.get());
        }
        Sdl::SurfacePtr pixels = Quadrants();
        texture = UploadTexture(renderer.get(), pixels.get());
    }
    void Finish() {
        painter->Flush();
        SDL_RenderFlush(renderer.get());
    }
    Uint32 At(int x, int y) const {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(target->pixels) +
                                               y * target->pitch)[x];
    }

    Sdl::SurfacePtr target;
    Sdl::RendererPtr renderer;
    std::unique_ptr<Painter> painter;
    std::unique_ptr<SoftBlitter> blitter;
    Sdl::TexturePtr texture;
};

int Diff(Uint32 p, Uint32 q) {
    int d = 0;
    for (int shift : {0, 8, 16})
        d = std::max(d, std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                 static_cast<int>((q >> shift) & 0xFF)));
    return d;
}

// Whether the pixel (x, y) of `a` is in `b` too, within two pixels of there:
// outlines and texel edges may move by a pixel or two, colours may not.
bool Explained(const Side& a, int x, int y, const Side& b) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int bx = std::clamp(x + dx, 0, kSize - 1), by = std::clamp(y + dy, 0, kSize - 1);
            if (Diff(a.At(x, y), b.At(bx, by)) <= 12) return true;
        }
    return false;
}

// Local units to pixels: turned by `degrees` (counter-clockwise, y up) about
// the target's centre, scaled by `scale`.
PixelMap Turned(float degrees, float scale = 1) {
    const float r = degrees * 3.14159265f / 180, cs = std::cos(r) * scale, sn = std::sin(r) * scale;
    return {cs, -sn, -sn, -cs, kSize / 2.0f, kSize / 2.0f};
}

struct Case {
    std::string name;
    bool textured;
    PixelMap map;
    UvRect uv;
    SDL_Color color;
    bool fan = false;  // a round dot of 16 sides instead of the square
};

void DrawCase(Side& side, const Case& c) {
    SDL_Texture* texture = c.textured ? side.texture.get() : nullptr;
    if (!c.fan) {
        side.painter->Quad(texture, c.map, {-20, -20, 40, 40}, c.uv, c.color);
        return;
    }
    Vector2 points[18], uvs[18] = {};
    points[0] = {0, 0};
    for (int k = 0; k <= 16; ++k) {
        const float a = static_cast<float>(k) * 6.28318530718f / 16;
        points[k + 1] = {std::cos(a) * 25, std::sin(a) * 25};
    }
    side.painter->Fan(texture, c.map, points, uvs, 18, c.color);
}

TEST(SoftRaster, ShapesLookAsSdlsGeometryPathDrawsThem) {
    const Case cases[] = {
        {"turned picture", true, Turned(30), {}, {255, 255, 255, 255}},
        {"turned tinted translucent picture", true, Turned(-50, 1.5f), {}, {255, 128, 64, 160}},
        {"mirrored turned picture", true, Turned(120), {1, 0, 0, 1}, {255, 255, 255, 255}},
        {"sheared picture", true, {1.2f, 0.3f, 0.5f, -1.0f, 60, 60}, {}, {255, 255, 255, 255}},
        {"turned plain fill", false, Turned(20), {}, {30, 200, 90, 128}},
        {"plain opaque fill", false, Turned(0), {}, {10, 20, 200, 255}},
        {"plain translucent fill", false, Turned(0, 1.3f), {}, {200, 50, 50, 100}},
        {"round dot", false, Turned(0), {}, {250, 250, 40, 190}, true},
    };
    for (const Case& c : cases) {
        Side sdl(false), direct(true);
        ASSERT_TRUE(sdl.texture && direct.texture && SourcePixels(direct.texture.get()));
        DrawCase(sdl, c);
        DrawCase(direct, c);
        sdl.Finish();
        direct.Finish();
        int changed = 0, off = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                if (sdl.At(x, y) != kBackground) ++changed;
                if (!Explained(direct, x, y, sdl) || !Explained(sdl, x, y, direct)) ++off;
            }
        ASSERT_GT(changed, 500) << c.name << ": the shape is drawn";
        // SDL blends translucent pixels on a seam between its triangles twice
        // (a line of pixels, at most a percent or two of the shape); the
        // direct path does not (the next test), which leaves those alone.
        EXPECT_LE(off, changed / 50)
            << c.name << ": " << off << " of " << changed << " pixels differ";
        EXPECT_LE(
            Diff(sdl.At(kSize / 2 + 3, kSize / 2 + 3), direct.At(kSize / 2 + 3, kSize / 2 + 3)), 3)
            << c.name;
    }
}

TEST(SoftRaster, TranslucentShapesBlendEachPixelOnceAndStayInTheClip) {
    Side side(true);
    // A turned translucent square is two triangles; a dot is sixteen.
    side.painter->Quad(nullptr, Turned(33), {-40, -40, 80, 80}, {}, {30, 200, 90, 128});
    const Uint32 inside = side.At(kSize / 2, kSize / 2);
    for (int y = 35; y < 85; ++y)
        for (int x = 35; x < 85; ++x)
            ASSERT_EQ(side.At(x, y), inside) << "a seam at " << x << "," << y;
    // Everything drawn under a clip rect lands inside it: turned pictures,
    // dots and plain fills (the last covers the whole clip).
    Side clipped(true);
    const SDL_Rect clip{10, 20, 30, 25};
    SDL_RenderSetClipRect(clipped.renderer.get(), &clip);
    clipped.painter->Quad(clipped.texture.get(), Turned(10, 3), {-20, -20, 40, 40}, {},
                          {255, 255, 255, 255});
    DrawCase(clipped, {"dot", false, Turned(0, 2), {}, {250, 250, 40, 190}, true});
    clipped.painter->Quad(nullptr, Turned(0, 3), {-20, -20, 40, 40}, {}, {0, 0, 0, 255});
    clipped.Finish();
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool in =
                x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
            ASSERT_EQ(clipped.At(x, y), in ? 0xFF000000u : kBackground) << x << "," << y;
        }
}

TEST(SoftRaster, BlendsStraightAlphaWithTheTint) {
    Side side(true);
    // Half-alpha blue texels at half alpha again: a quarter of (32, 64, 240) over the background.
    // Slightly turned, so the raster (not the blitter of upright pictures) draws it.
    side.painter->Quad(side.texture.get(), Turned(5, 4), {-20, -20, 40, 40}, {},
                       {255, 255, 255, 128});
    side.Finish();
    const Uint32 p = side.At(kSize / 2 - 40, kSize / 2 + 40);  // the lower left quadrant
    auto mix = [](int src, int dst, int alpha) {
        return (src * alpha + dst * (255 - alpha)) / 255;
    };
    const int alpha = 64;  // 128 of the texel times 128 of the tint
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), mix(0x20, 0x80, alpha), 2);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), mix(0x40, 0x60, alpha), 2);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), mix(0xF0, 0x40, alpha), 2);
}

TEST(SoftRaster, AClearLandsBeforeWhatIsDrawnNextOrAtTheFramesEnd) {
    const SDL_Color clear{10, 20, 30, 255};
    const Uint32 clearPixel = 0xFF0A141Eu;
    {
        Side side(true);  // nothing drawn: the clear still lands
        side.painter->Clear(clear);
        side.blitter->EndFrame();
        EXPECT_EQ(side.At(0, 0), clearPixel);
        EXPECT_EQ(side.At(kSize - 1, kSize - 1), clearPixel);
    }
    {
        Side side(true);  // a translucent fill blends over the clear, not the old pixels
        side.painter->Clear(clear);
        side.painter->Quad(nullptr, Turned(0), {-10, -10, 20, 20}, {}, {250, 250, 250, 128});
        side.blitter->EndFrame();
        EXPECT_EQ(side.At(0, 0), clearPixel);
        const Uint32 mid = side.At(kSize / 2, kSize / 2);
        EXPECT_NEAR(static_cast<int>((mid >> 16) & 0xFF), (250 * 128 + 10 * 127) / 255, 1);
    }
    {
        Side side(true);  // an opaque picture over all of it: its pixels everywhere
        Sdl::SurfacePtr solid{
            SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888)};
        SDL_FillRect(solid.get(), nullptr, 0xFF336699u);
        Sdl::TexturePtr texture = UploadTexture(side.renderer.get(), solid.get());
        side.painter->Clear(clear);
        side.painter->Quad(texture.get(), Turned(0, 2), {-30, -30, 60, 60}, {},
                           {255, 255, 255, 255});
        side.blitter->EndFrame();
        EXPECT_EQ(side.At(0, 0), 0xFF336699u);
        EXPECT_EQ(side.At(kSize / 2, kSize / 2), 0xFF336699u);
    }
}

TEST(SoftRaster, BrokenOrFarOffShapesDrawNothing) {
    Side side(true);
    const float nan = std::nanf("");
    const PixelMap maps[] = {
        {nan, 0, 0, 1, 60, 60},                                    // a broken transform
        {1, 0, 0, 1, std::numeric_limits<float>::infinity(), 60},  // at infinity
        {1, 0.3f, 0, 1, -1e9f, 60},                                // far off to the left
        {0, 0, 0, 0, 60, 60},                                      // collapsed to a point
    };
    for (const PixelMap& map : maps) {
        side.painter->Quad(side.texture.get(), map, {-20, -20, 40, 40}, {}, {255, 255, 255, 255});
        side.painter->Quad(nullptr, map, {-20, -20, 40, 40}, {}, {255, 0, 0, 128});
        DrawCase(side, {"dot", false, map, {}, {250, 250, 40, 190}, true});
    }
    side.Finish();
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) ASSERT_EQ(side.At(x, y), kBackground) << x << "," << y;
}

}  // namespace
