// The shapes of an image without drawing it: the nine quads of a sliced
// sprite (corners keep their size, borders scale with pixels per unit and
// shrink together in a small rect), the rect a preserved aspect leaves,
// linear and radial fills, and a sprite's texture coordinates.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/ImageGeometry.h"

using namespace Engine;

namespace {

constexpr float kPi = 3.14159265f;
// The tolerance for rects and texture coordinates. Points get a wider one, 1e-3, since they come
// out of trigonometry.
constexpr float kEps = 1e-4f;

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.width, expected.width, kEps) << what;
    EXPECT_NEAR(actual.height, expected.height, kEps) << what;
}

// v runs down the texture while y runs up the rect: v0 belongs to the top edge and v1 to the
// bottom one. A bottom-left quad therefore ends at v 1.
void ExpectUv(const UvRect& actual, const UvRect& expected, const std::string& what) {
    EXPECT_NEAR(actual.u0, expected.u0, kEps) << what;
    EXPECT_NEAR(actual.v0, expected.v0, kEps) << what;
    EXPECT_NEAR(actual.u1, expected.u1, kEps) << what;
    EXPECT_NEAR(actual.v1, expected.v1, kEps) << what;
}

void ExpectPoint(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

}  // namespace

// The quads come in rows of three from the bottom, so 0 is the bottom-left corner, 4 the centre
// and 8 the top-right corner.
TEST(ImageGeometry, SlicedQuadsKeepCornersAndShareTheRest) {
    // A 30 x 30 pixel sprite with 10 pixel borders, the whole texture.
    const Rect pixels{0, 0, 30, 30};
    const UvRect whole{};
    // The borders cut the texture at 10 and 20 of 30 pixels, which is one third and two thirds.
    constexpr float t = 1.0f / 3, tt = 2.0f / 3;
    struct Case {
        const char* name;
        Rect rect;
        float pixelsPerUnit;
        int quad;  // bottom row first, left to right
        ImageQuad expected;
    };
    // A border is drawn at its pixels times 100 / pixels per unit: 10 pixels at 200 give 5. In a
    // rect 10 wide the side borders need 20, so both shrink by half to 5 and the centre has no
    // width, while top and bottom keep 10 and leave 60 - 20 = 40 between them. A height of 4
    // likewise leaves 2 each. The texture coordinates stay the same throughout, so a shrunken
    // border still shows its whole strip.
    const Case cases[] = {
        {"bottom-left corner", {0, 0, 100, 60}, 100, 0, {{0, 0, 10, 10}, {0, tt, t, 1}}},
        {"centre stretches", {0, 0, 100, 60}, 100, 4, {{10, 10, 80, 40}, {t, t, tt, tt}}},
        {"top-right corner", {0, 0, 100, 60}, 100, 8, {{90, 50, 10, 10}, {tt, 0, 1, t}}},
        {"bottom edge stretches", {0, 0, 100, 60}, 100, 1, {{10, 0, 80, 10}, {t, tt, tt, 1}}},
        {"offset rect", {-50, 20, 100, 60}, 100, 8, {{40, 70, 10, 10}, {tt, 0, 1, t}}},
        {"200 px per unit halves borders", {0, 0, 100, 60}, 200, 0, {{0, 0, 5, 5}, {0, tt, t, 1}}},
        {"no px per unit counts as 100", {0, 0, 100, 60}, 0, 0, {{0, 0, 10, 10}, {0, tt, t, 1}}},
        {"narrow rect shrinks side borders",
         {0, 0, 10, 60},
         100,
         3,
         {{0, 10, 5, 40}, {0, t, t, tt}}},
        {"narrow rect leaves no centre", {0, 0, 10, 60}, 100, 4, {{5, 10, 0, 40}, {t, t, tt, tt}}},
        {"low rect shrinks top and bottom", {0, 0, 100, 4}, 100, 6, {{0, 2, 10, 2}, {0, 0, t, t}}},
    };
    const float border[4] = {10, 10, 10, 10};
    for (const Case& c : cases) {
        const auto quads = SlicedQuads(c.rect, whole, pixels, border, c.pixelsPerUnit);
        const ImageQuad& q = quads[static_cast<std::size_t>(c.quad)];
        ExpectRect(q.rect, c.expected.rect, c.name);
        ExpectUv(q.uv, c.expected.uv, c.name);
    }
}

TEST(ImageGeometry, SlicedQuadsTileTheRectAndFollowAPartOfTheTexture) {
    // Uneven borders (left 4, bottom 2, right 6, top 8) of a 20 x 20 sprite at
    // (20, 0) in a 40 x 20 texture: its texture coordinates are u 0.5..1.
    const float border[4] = {4, 2, 6, 8};
    const Rect rect{0, 0, 50, 30};
    const auto quads = SlicedQuads(rect, {0.5f, 0, 1, 1}, {20, 0, 20, 20}, border, 100);
    // The areas must add up to 50 x 30 = 1500; a gap between quads would lower the sum and an
    // overlap would raise it.
    float area = 0;
    for (const ImageQuad& q : quads) area += q.rect.width * q.rect.height;
    EXPECT_NEAR(area, rect.width * rect.height, 1e-2f) << "the nine quads cover the rect once";
    ExpectRect(quads[0].rect, {0, 0, 4, 2}, "bottom-left keeps left and bottom");
    ExpectRect(quads[8].rect, {44, 22, 6, 8}, "top-right keeps right and top");
    // The sprite spans half the texture's width, so 4 of 20 pixels are 0.2 x 0.5 = 0.1 in u, from
    // 0.5 to 0.6. The bottom border is 2 of 20 pixels over the full height, so v runs from 0.9 to
    // 1.
    ExpectUv(quads[0].uv, {0.5f, 0.9f, 0.6f, 1}, "left border: 4 of the sprite's 20 px");
    // The right border takes 6 of 20 pixels, 0.3 x 0.5 = 0.15 in u, so it starts at 0.85.
    ExpectUv(quads[8].uv, {0.85f, 0, 1, 0.4f}, "top border: 8 of 20 px, v from the top");
}

TEST(ImageGeometry, PreserveAspectCentresTheLargestFit) {
    struct Case {
        const char* name;
        Rect rect, pixels, expected;
    };
    // The smaller of the two scales wins and the rest is split evenly. For 50 x 50 in 200 x 100
    // the scales are 4 and 2, so the result is 100 x 100 with (200 - 100) / 2 = 50 on either side.
    // A sprite rect without width has no aspect to keep, so the rect comes back as it was.
    const Case cases[] = {
        {"wide rect, square sprite", {0, 0, 200, 100}, {0, 0, 50, 50}, {50, 0, 100, 100}},
        {"tall rect, wide sprite", {0, 0, 100, 300}, {0, 0, 100, 50}, {0, 125, 100, 50}},
        {"same aspect", {10, 10, 40, 20}, {5, 5, 8, 4}, {10, 10, 40, 20}},
        {"empty sprite rect leaves the rect", {1, 2, 30, 40}, {0, 0, 0, 10}, {1, 2, 30, 40}},
    };
    for (const Case& c : cases) ExpectRect(PreserveAspect(c.rect, c.pixels), c.expected, c.name);
}

TEST(ImageGeometry, LinearFillsKeepTheLeftOrBottomPart) {
    Rect r{0, 0, 100, 40};
    UvRect uv{0.2f, 0.2f, 0.6f, 0.8f};
    // The rect and its coordinates are cut in place and by the same share, so the picture is
    // cropped and not squeezed: a quarter of u 0.2 to 0.6 ends at 0.3.
    FillHorizontal(r, uv, 0.25f);
    ExpectRect(r, {0, 0, 25, 40}, "horizontal: the left quarter");
    ExpectUv(uv, {0.2f, 0.2f, 0.3f, 0.8f}, "horizontal: u from u0");

    // The call above changed both, so they are set up again.
    r = {0, 0, 100, 40};
    uv = {0.2f, 0.2f, 0.6f, 0.8f};
    FillVertical(r, uv, 0.5f);
    ExpectRect(r, {0, 0, 100, 20}, "vertical: the bottom half");
    // Filling from the bottom keeps v1 and moves v0: 0.8 - 0.5 x 0.6 = 0.5.
    ExpectUv(uv, {0.2f, 0.5f, 0.6f, 0.8f}, "vertical: v up from the bottom (v1)");
}

// The fan must contain every corner it sweeps past as a point of its own; otherwise the triangle
// between the steps on either side would cut that corner off.
TEST(ImageGeometry, RadialFanRunsClockwiseFromTheTopThroughPassedCorners) {
    struct Case {
        const char* name;
        float amount;
        std::size_t points;  // centre, 65 steps, the corners passed
        Vector2 last;
    };
    // In a square the corners lie at 1/8, 3/8, 5/8 and 7/8 of a turn, so a quarter passes one, a
    // half two and three quarters three. The sliver stops at 0.1, before the first: 36 degrees
    // from the top, it leaves the upper edge at x = 50 + 50 x tan 36, about 86.3.
    const Case cases[] = {
        {"a quarter passes the top-right corner", 0.25f, 1 + 65 + 1, {100, 50}},
        {"a half passes two corners", 0.5f, 1 + 65 + 2, {50, 0}},
        {"three quarters pass three", 0.75f, 1 + 65 + 3, {0, 50}},
        {"a sliver passes none", 0.1f, 1 + 65, {100 * 0.5f + 50 * std::tan(0.2f * kPi), 100}},
    };
    const Rect r{0, 0, 100, 100};
    for (const Case& c : cases) {
        std::vector<Vector2> points{{7, 7}}, uvs{{7, 7}};  // replaced, not appended to
        RadialFan(r, {}, c.amount, points, uvs);
        // The sizes are asserted and not just expected, because the lines below index into both
        // lists.
        ASSERT_EQ(points.size(), c.points) << c.name;
        ASSERT_EQ(uvs.size(), c.points) << c.name;
        ExpectPoint(points[0], {50, 50}, std::string(c.name) + ": the centre");
        ExpectPoint(points[1], {50, 100}, std::string(c.name) + ": starts at the top");
        ExpectPoint(points.back(), c.last, std::string(c.name) + ": ends where the fill ends");
        ExpectPoint(uvs[1], {0.5f, 0}, std::string(c.name) + ": the top is v 0");
        // Starts at 2 because point 0 is the centre itself, which has no direction to compare.
        for (std::size_t i = 2; i < points.size(); ++i) {
            // Clockwise seen with y up: each point turns right of the one before.
            const Vector2 a{points[i - 1].x - 50, points[i - 1].y - 50};
            const Vector2 b{points[i].x - 50, points[i].y - 50};
            // The cross product is negative for a clockwise turn: from (0, 50) to (50, 50) it is 0
            // x 50 - 50 x 50 = -2500. The small allowance lets two points lie in the same
            // direction, give or take rounding.
            EXPECT_LE(a.x * b.y - a.y * b.x, 1e-3f) << c.name << " point " << i;
        }
    }
}

// Angles are in radians, clockwise from straight up, and the ray starts at the rect's centre.
TEST(ImageGeometry, RayToEdgeLeavesOnTheNearestSide) {
    struct Case {
        const char* name;
        Rect rect;
        float angle;
        Vector2 expected;
    };
    // For the diagonals the nearer side decides. In 200 x 100 the top is 50 away and the side 100,
    // so the ray stops at 50 up and 50 right, (150, 100). In 100 x 200 it is the side that comes
    // first, at (100, 150).
    const Case cases[] = {
        {"up", {0, 0, 100, 50}, 0, {50, 50}},
        {"right", {0, 0, 100, 50}, kPi / 2, {100, 25}},
        {"down", {0, 0, 100, 50}, kPi, {50, 0}},
        {"left", {0, 0, 100, 50}, 3 * kPi / 2, {0, 25}},
        {"diagonal of a wide rect leaves at the top", {0, 0, 200, 100}, kPi / 4, {150, 100}},
        {"diagonal of a tall rect leaves at the side", {0, 0, 100, 200}, kPi / 4, {100, 150}},
    };
    for (const Case& c : cases) ExpectPoint(RayToEdge(c.rect, c.angle), c.expected, c.name);
}

TEST(ImageGeometry, TextureUvOfASpriteRect) {
    struct Case {
        const char* name;
        Rect pixels;
        UvRect expected;
    };
    // Pixels are divided by the texture's 128 x 64, with y counted from the top: x 32 to 64 gives
    // u 0.25 to 0.5, and y 48 to 64 gives v 0.75 to 1. A rect lacking width or height stands for
    // the whole texture, even when its position is not zero.
    const Case cases[] = {
        {"a cell of a sheet", {32, 0, 32, 16}, {0.25f, 0, 0.5f, 0.25f}},
        {"the bottom-right cell", {96, 48, 32, 16}, {0.75f, 0.75f, 1, 1}},
        {"an empty rect is the whole texture", {0, 0, 0, 0}, {0, 0, 1, 1}},
        {"no height is the whole texture", {10, 10, 20, 0}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) ExpectUv(TextureUv(c.pixels, 128, 64), c.expected, c.name);
}
