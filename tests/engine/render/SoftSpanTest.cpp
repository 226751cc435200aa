// The pixel loops of the offscreen display: every pixel of a run gets the
// straight-alpha blend (the four-at-a-time part and the rest alike), the tint
// multiplies each channel, clear texels leave the target, opaque ones replace it.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/SoftSpan.h"

using namespace Engine;

namespace {

Uint32 Argb(int a, int r, int g, int b) {
    return (static_cast<Uint32>(a) << 24) | (static_cast<Uint32>(r) << 16) |
           (static_cast<Uint32>(g) << 8) | static_cast<Uint32>(b);
}

int Channel(Uint32 p, int shift) {
    return static_cast<int>((p >> shift) & 0xFF);
}

// What `s` tinted by `t` over `d` should give, channel by channel (a, r, g, b).
Uint32 Expected(Uint32 s, SDL_Color t, Uint32 d) {
    const double tint[4] = {t.a / 255.0, t.r / 255.0, t.g / 255.0, t.b / 255.0};
    double src[4];
    for (int k = 0; k < 4; ++k) src[k] = Channel(s, 24 - 8 * k) * tint[k];
    const double a = src[0] / 255.0;
    Uint32 out = 0;
    for (int k = 0; k < 4; ++k) {
        const double dst = Channel(d, 24 - 8 * k);
        const double v = k == 0 ? src[0] + dst * (1 - a) : src[k] * a + dst * (1 - a);
        out |= static_cast<Uint32>(std::lround(v)) << (24 - 8 * k);
    }
    return out;
}

bool Close(Uint32 p, Uint32 q) {
    for (int shift : {0, 8, 16, 24})
        if (std::abs(Channel(p, shift) - Channel(q, shift)) > 1) return false;
    return true;
}

std::string Hex(Uint32 p) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", p);
    return text;
}

struct Case {
    const char* name;
    Uint32 src;
    SDL_Color tint;
    Uint32 dst;
};

const Case kCases[] = {
    {"half alpha", Argb(128, 240, 20, 60), {255, 255, 255, 255}, Argb(255, 10, 200, 90)},
    {"faint over translucent", Argb(9, 255, 255, 0), {255, 255, 255, 255}, Argb(100, 0, 50, 250)},
    {"tinted opaque", Argb(255, 200, 100, 50), {128, 255, 64, 255}, Argb(255, 1, 2, 3)},
    {"tinted translucent", Argb(200, 90, 180, 250), {255, 40, 200, 77}, Argb(255, 250, 5, 128)},
    {"clear stays clear", Argb(0, 255, 255, 255), {255, 255, 255, 255}, Argb(255, 33, 66, 99)},
    {"tinted to clear", Argb(255, 255, 255, 255), {255, 255, 255, 0}, Argb(255, 33, 66, 99)},
    {"opaque replaces", Argb(255, 12, 34, 56), {255, 255, 255, 255}, Argb(77, 200, 200, 200)},
};

TEST(SoftSpan, EveryPixelOfARunBlendsAlike) {
    // Eleven pixels: two groups of four and a rest of three.
    for (const Case& c : kCases) {
        std::vector<Uint32> src(11, c.src), dst(11, c.dst);
        BlendSpan(dst.data(), src.data(), 11, c.tint);
        const Uint32 want = Expected(c.src, c.tint, c.dst);
        for (int i = 0; i < 11; ++i) {
            EXPECT_TRUE(Close(dst[i], want))
                << c.name << " pixel " << i << ": " << Hex(dst[i]) << " want " << Hex(want);
            EXPECT_EQ(dst[i], dst[0]) << c.name << " pixel " << i;
        }
    }
}

TEST(SoftSpan, MixedRunsAndFillsBlendPixelByPixel) {
    // Neighbours differ, so a lane mix-up inside a group of four shows.
    std::vector<Uint32> src, dst;
    for (const Case& c : kCases) src.push_back(c.src), dst.push_back(c.dst);
    const SDL_Color tint{255, 200, 150, 220};
    std::vector<Uint32> out = dst;
    BlendSpan(out.data(), src.data(), static_cast<int>(out.size()), tint);
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_TRUE(Close(out[i], Expected(src[i], tint, dst[i])))
            << kCases[i].name << ": " << Hex(out[i]);

    for (SDL_Color fill : {SDL_Color{30, 200, 90, 128}, SDL_Color{255, 0, 10, 1},
                           SDL_Color{5, 6, 7, 255}, SDL_Color{9, 9, 9, 0}}) {
        out = dst;
        FillSpan(out.data(), static_cast<int>(out.size()), fill);
        const Uint32 s = Argb(fill.a, fill.r, fill.g, fill.b);
        for (std::size_t i = 0; i < out.size(); ++i)
            EXPECT_TRUE(Close(out[i], Expected(s, {255, 255, 255, 255}, dst[i])))
                << "fill alpha " << int(fill.a) << " over " << Hex(dst[i]) << ": " << Hex(out[i]);
    }
}

}  // namespace
