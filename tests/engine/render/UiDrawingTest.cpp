// UI drawing on the offscreen display, read back pixel by pixel: colours and
// transparency groups, draw order (siblings, canvases by order then tree), fill amounts, 9-slice
// against simple stretching, texts placed by their alignment with inline
// sprites, and the text cache not rasterising an unchanged text again.

#include <SDL_image.h>

#include "engine/figure/ParticleSystem.h"
#include "engine/render/DrawTestRig.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "support/TempDir.h"

using namespace Engine;
using BackendTest::DrawRig;
using BackendTest::Near;
using BackendTest::Str;

namespace {

// Positions count from the canvas centre, which is pixel (100, 100) of the target, and one unit is
// one pixel. The boxes at x -50, 0 and 50 are therefore probed at pixels 50, 100 and 150.
TEST(UiDrawing, ImageColourAlphaAndTransparencyGroupsMultiply) {
    DrawRig rig;
    // Opaque black adds nothing to a blend, so the expected channels are just colour times alpha:
    // half-transparent green gives 0.5 x 255, about 128.
    rig.display->drawer().background = {0, 0, 0, 255};
    DrawRig::Box(rig.canvas, {-50, 0}, {40, 40}, {1, 0, 0, 1});
    DrawRig::Box(rig.canvas, {0, 0}, {40, 40}, {0, 1, 0, 0.5f});
    GameObject* group = DrawRig::Element(rig.canvas, {50, 0}, {40, 40});
    group->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // The second group sits inside the first, so the box under it is faded twice: 255 x 0.5 x 0.5
    // is about 64. A result of 128 would mean that only one group was applied.
    GameObject* inner = DrawRig::Element(group, {0, 0}, {40, 40});
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    DrawRig::Box(inner, {0, 0}, {40, 40}, {0, 0, 1, 1});

    rig.display->DrawFrame();
    EXPECT_TRUE(Near(rig.At(50, 100), 255, 0, 0)) << Str(rig.At(50, 100));
    EXPECT_TRUE(Near(rig.At(100, 100), 0, 128, 0)) << Str(rig.At(100, 100));
    EXPECT_TRUE(Near(rig.At(150, 100), 0, 0, 64)) << Str(rig.At(150, 100));
    // Row 10 is 90 pixels above the centre, while the boxes reach only 20 pixels from it.
    EXPECT_TRUE(Near(rig.At(100, 10), 0, 0, 0)) << "outside every image";
}

// All boxes share a centre and differ in size, so each probe further down leaves one more box
// behind: row 100 is in the 20 box, 115 only in the 50 and larger ones, 140 in the 100 and 200
// ones, and 190 in the 200 one alone.
TEST(UiDrawing, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    DrawRig rig;
    DrawRig::Box(rig.canvas, {0, 0}, {100, 100}, {1, 0, 0, 1});
    DrawRig::Box(rig.canvas, {0, 0}, {50, 50}, {0, 1, 0, 1});
    // Made first but sorted above the first canvas.
    GameObject* top = rig.MakeCanvas("Top", 5);
    DrawRig::Box(top, {0, 0}, {20, 20}, {0, 0, 1, 1});
    // The negative order has to push this canvas under the rig's own, although it is made last and
    // its box covers the whole target.
    GameObject* below = rig.MakeCanvas("Below", -1);
    DrawRig::Box(below, {0, 0}, {200, 200}, {1, 1, 1, 1});

    rig.display->DrawFrame();
    EXPECT_TRUE(Near(rig.At(100, 100), 0, 0, 255)) << Str(rig.At(100, 100));
    EXPECT_TRUE(Near(rig.At(100, 115), 0, 255, 0)) << Str(rig.At(100, 115));
    EXPECT_TRUE(Near(rig.At(100, 140), 255, 0, 0)) << Str(rig.At(100, 140));
    EXPECT_TRUE(Near(rig.At(100, 190), 255, 255, 255)) << "the lowest canvas shows around";
}

// Both canvases have the same order and equal boxes at the same place, so the centre pixel shows
// which canvas was drawn last.
TEST(UiDrawing, CanvasesOfEqualOrderDrawInTreeOrderNotEnableOrder) {
    DrawRig rig;
    GameObject* second = rig.MakeCanvas("Second", 0);
    DrawRig::Box(rig.canvas, {0, 0}, {50, 50}, {1, 0, 0, 1});
    DrawRig::Box(second, {0, 0}, {50, 50}, {0, 1, 0, 1});
    // Re-enabling the first canvas must not lift it above the later one.
    rig.canvas->SetActive(false);
    rig.canvas->SetActive(true);
    rig.display->DrawFrame();
    EXPECT_TRUE(Near(rig.At(100, 100), 0, 255, 0)) << Str(rig.At(100, 100));
    // Moving the second canvas to the front of the sibling list makes the first one draw last. The
    // orders stay equal, so the next frame must pick up the change from the tree alone.
    second->SetSiblingIndex(0);
    rig.display->DrawFrame();
    EXPECT_TRUE(Near(rig.At(100, 100), 255, 0, 0)) << Str(rig.At(100, 100));
}

// The two boxes are switched off in different ways: the left one through its whole object, the
// right one through the component alone while its object stays active.
TEST(UiDrawing, InactiveAndDisabledGraphicsAreNotDrawn) {
    DrawRig rig;
    DrawRig::Box(rig.canvas, {-50, 0}, {40, 40}, {1, 0, 0, 1})->gameObject().SetActive(false);
    DrawRig::Box(rig.canvas, {50, 0}, {40, 40}, {1, 0, 0, 1})->SetEnabled(false);
    rig.display->DrawFrame();
    EXPECT_TRUE(Near(rig.At(50, 100), 0, 0, 0));
    EXPECT_TRUE(Near(rig.At(150, 100), 0, 0, 0));
}

TEST(UiDrawing, FillAmountShowsPartOfTheImage) {
    struct Case {
        Image::FillMethod method;
        // One pixel that must be filled and one that must stay background. At 0.25, Horizontal
        // fills columns 50 to 75, so 60 is lit and 90 dark. Vertical fills from the bottom, rows
        // 125 to 150, so 140 is lit and 110 dark.
        int litX, litY, darkX, darkY;
    };
    // A 100 x 100 image at the centre (pixels 50..150), filled to 0.25.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 60, 100, 90, 100},
        {Image::FillMethod::Vertical, 100, 140, 100, 110},
        {Image::FillMethod::Radial360, 130, 70, 70,
         130},  // clockwise from the top: top-right quarter
    };
    for (const Case& c : cases) {
        // A new rig for each case keeps the image of the case before out of the picture.
        DrawRig rig;
        Image* img = DrawRig::Box(rig.canvas, {0, 0}, {100, 100}, {1, 1, 1, 1});
        img->type = Image::Type::Filled;
        img->fillMethod = c.method;
        img->SetFillAmount(0.25f);
        rig.display->DrawFrame();
        EXPECT_TRUE(Near(rig.At(c.litX, c.litY), 255, 255, 255))
            << static_cast<int>(c.method) << " " << Str(rig.At(c.litX, c.litY));
        EXPECT_TRUE(Near(rig.At(c.darkX, c.darkY), 0, 0, 0))
            << static_cast<int>(c.method) << " " << Str(rig.At(c.darkX, c.darkY));
    }
}

// A 30 x 30 picture: a red frame 10 pixels wide around a green centre.
std::shared_ptr<Sprite> FramedSprite(const NimbraTest::TempDir& dir) {
    Sdl::SurfacePtr s{SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_ARGB8888)};
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_Rect centre{10, 10, 10, 10};
    // Filled after the red and over it, so only the outer 10 pixels stay red.
    SDL_FillRect(s.get(), &centre, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "frame";
    // The sprite names its picture by path, so the surface has to be written out as a real PNG.
    sprite->file = (dir.path() / "frame.png").string();
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. After a failed save the sprite is still handed back.
    EXPECT_EQ(IMG_SavePNG(s.get(), sprite->file.c_str()), 0);
    // The sizes are entered by hand and must agree with the 30 x 30 surface above; the rect then
    // takes in the whole picture.
    sprite->textureWidth = sprite->textureHeight = 30;
    sprite->rect = {0, 0, 30, 30};
    // Every border entry equals the width of the red frame, so a 9-slice cuts exactly where red
    // meets green.
    for (float& b : sprite->border) b = 10;
    return sprite;
}

// The 30-pixel picture is drawn at 120, four times its size. Simple stretches the red frame from
// 10 to 40 pixels, so it covers columns 40 to 80 and column 55 is red. Sliced keeps it at 10,
// columns 40 to 50, so column 55 already shows the green centre.
TEST(UiDrawing, SlicedKeepsBordersWhereSimpleStretchesThem) {
    NimbraTest::TempDir dir;
    auto sprite = FramedSprite(dir);
    for (Image::Type type : {Image::Type::Simple, Image::Type::Sliced}) {
        DrawRig rig;
        Image* img = DrawRig::Box(rig.canvas, {0, 0}, {120, 120}, {1, 1, 1, 1});
        img->sprite = sprite;
        img->type = type;
        rig.display->DrawFrame();
        // Pixels 40..160; 15 in from the edge is past a 10-unit border but inside a stretched one.
        SDL_Color in = rig.At(55, 100);
        // Four pixels in from both edges is inside the frame in either mode, so the corner must be
        // red both times.
        SDL_Color corner = rig.At(44, 44);
        EXPECT_TRUE(Near(corner, 255, 0, 0)) << Str(corner);
        if (type == Image::Type::Sliced)
            EXPECT_TRUE(Near(in, 0, 255, 0)) << "sliced " << Str(in);
        else
            EXPECT_TRUE(Near(in, 255, 0, 0)) << "simple " << Str(in);
        EXPECT_TRUE(Near(rig.At(100, 100), 0, 255, 0)) << Str(rig.At(100, 100));
    }
}

// Lit pixels (any channel above 64) in the pixel rect [x0, x1) x [y0, y1).
int Lit(const DrawRig& rig, int x0, int y0, int x1, int y1) {
    // The upper limits are exclusive, so neighbouring rects never count a pixel twice. The count
    // only tells texts apart from a dark background.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            SDL_Color c = rig.At(x, y);
            // A channel of exactly 64 does not count, which leaves the faintest edge pixels of
            // smoothed glyphs out.
            n += (c.r > 64 || c.g > 64 || c.b > 64) ? 1 : 0;
        }
    return n;
}

// The rect is centred on the 200-pixel target and so covers pixels 10 to 190 both ways. The colour
// is left at the component's default; tests that depend on a colour set it on the returned Text.
Text* AddText(GameObject* parent, std::string s, TextAlignment a) {
    auto* t = DrawRig::Element(parent, {0, 0}, {180, 180})->AddComponent<Text>();
    t->SetText(std::move(s));
    t->SetFontSize(30);
    t->alignment = a;
    return t;
}

TEST(UiDrawing, TextSitsWhereItsAlignmentPutsIt) {
    struct Case {
        TextAlignment alignment;
        int x0, y0, x1, y1;  // the ninth of the 180 x 180 rect (10..190) the text must fall in
    };
    const Case cases[] = {
        {TextAlignment::TopLeft, 10, 10, 70, 70},
        {TextAlignment::Center, 70, 70, 130, 130},
        {TextAlignment::BottomRight, 130, 130, 190, 190},
    };
    for (const Case& c : cases) {
        DrawRig rig;
        AddText(rig.canvas, "Ab", c.alignment)->color = {1, 1, 1, 1};
        rig.display->DrawFrame();
        // Together the two counts pin the place down: enough lit pixels inside the ninth shows
        // that the text was drawn at all, and equal counts show that nothing was lit elsewhere.
        // Equality alone would also hold for an empty picture.
        int inside = Lit(rig, c.x0, c.y0, c.x1, c.y1);
        int all = Lit(rig, 0, 0, DrawRig::kSize, DrawRig::kSize);
        EXPECT_GT(inside, 20) << static_cast<int>(c.alignment);
        EXPECT_EQ(inside, all) << static_cast<int>(c.alignment) << ": glyphs outside their place";
    }
}

TEST(UiDrawing, WrappedChineseTextStaysInsideItsRect) {
    DrawRig rig;
    // Ten full-width glyphs at size 30 need far more than 100 units, and there are no spaces, so
    // the line has to break between characters.
    Text* t = AddText(rig.canvas, "猫咪猫咪猫咪猫咪猫咪", TextAlignment::TopLeft);
    t->SetWordWrap(true);
    t->gameObject().rectTransform()->SetSizeDelta({100, 180});  // pixels 50..150
    rig.display->DrawFrame();
    // The layout is read after the frame, when text, wrapping and the narrower rect are all set.
    EXPECT_GE(t->layout().lines.size(), 2u);
    int all = Lit(rig, 0, 0, DrawRig::kSize, DrawRig::kSize);
    EXPECT_GT(all, 200);
    // The right limit is 152 rather than 150, which lets a glyph's edge spill over by up to two
    // pixels. Rows are not limited here.
    EXPECT_EQ(Lit(rig, 50, 0, 152, DrawRig::kSize), all)
        << "wrapped lines stay in the rect's width";
    // The rect starts at row 10, so rows 50 to 100 lie below a first line of size 30.
    EXPECT_GT(Lit(rig, 50, 50, 150, 100), 20) << "the second line is drawn";
}

TEST(UiDrawing, InlineSpriteIsDrawnFromTheSheetUntinted) {
    DrawRig rig;
    // Black glyphs vanish on the black background; the sprite keeps its own colours.
    Text* t = AddText(rig.canvas, "<sprite=3>", TextAlignment::Center);
    // If the sprite were multiplied by the text colour it would turn black too, and no pixel in
    // the centre square would count as lit.
    t->color = {0, 0, 0, 1};
    rig.display->DrawFrame();
    EXPECT_GT(Lit(rig, 80, 80, 120, 120), 100);
}

// The text cache counts its renderings. The first frame sets the baseline, five more frames must
// leave it alone, and changing one digit must add exactly one.
TEST(UiDrawing, UnchangedTextIsNotRenderedAgain) {
    DrawRig rig;
    Text* t = AddText(rig.canvas, "鱼 123", TextAlignment::Center);
    rig.display->DrawFrame();
    int first = rig.display->drawer().texts().renderCount();
    // Without this check a counter stuck at zero would pass the comparison for unchanged frames.
    EXPECT_GT(first, 0);
    for (int i = 0; i < 5; ++i) rig.display->DrawFrame();
    EXPECT_EQ(rig.display->drawer().texts().renderCount(), first);
    t->SetText("鱼 124");
    rig.display->DrawFrame();
    EXPECT_EQ(rig.display->drawer().texts().renderCount(), first + 1);
}

TEST(UiDrawing, TextsNoLongerDrawnAreDropped) {
    DrawRig rig;
    Text* t = AddText(rig.canvas, "gone", TextAlignment::Center);
    rig.display->DrawFrame();
    EXPECT_EQ(rig.display->drawer().texts().size(), 1);
    t->gameObject().SetActive(false);
    // Many frames are drawn because only the end result matters here: the entry must be gone by
    // then, whichever frame drops it.
    for (int i = 0; i < 200; ++i) rig.display->DrawFrame();
    EXPECT_EQ(rig.display->drawer().texts().size(), 0);
}

}  // namespace

namespace {

// The outer mask covers pixels 50 to 150. The inner one is centred on pixel (140, 60) and covers
// columns 110 to 170 and rows 30 to 90, so its box may show only in columns 110 to 150 and rows 50
// to 90.
TEST(UiDrawing, RectMaskClipsItsSubtreeAndNestedMasksIntersect) {
    DrawRig rig;
    rig.display->drawer().background = {0, 0, 0, 255};
    GameObject* view = DrawRig::Element(rig.canvas, {0, 0}, {100, 100});
    view->AddComponent<RectMask>();
    DrawRig::Box(view, {0, 0}, {180, 40}, {1, 0, 0, 1});  // wider than the mask
    GameObject* inner = DrawRig::Element(view, {40, 40}, {60, 60});
    inner->AddComponent<RectMask>();
    DrawRig::Box(inner, {0, 0}, {60, 60}, {0, 1, 0, 1});
    DrawRig::Box(rig.canvas, {0, -80}, {20, 20}, {0, 0, 1, 1});  // after the masks: unclipped

    rig.display->DrawFrame();
    EXPECT_TRUE(Near(rig.At(60, 100), 255, 0, 0)) << "inside the mask";
    EXPECT_TRUE(Near(rig.At(40, 100), 0, 0, 0)) << "cut at the mask's edge";
    EXPECT_TRUE(Near(rig.At(135, 65), 0, 255, 0)) << "inside both masks";
    // Pixel (155, 45) is inside the inner mask but outside the outer one. It would be green if the
    // inner clip replaced the outer instead of being cut by it.
    EXPECT_TRUE(Near(rig.At(155, 45), 0, 0, 0)) << "the inner mask reaches past the outer one";
    EXPECT_TRUE(Near(rig.At(100, 180), 0, 0, 255)) << "the clip ends with the subtree";
}

TEST(UiDrawing, ParticlesOnAUiElementDrawInTreeOrderWithTheirColourOverLife) {
    DrawRig rig;
    rig.display->drawer().background = {0, 0, 0, 255};
    DrawRig::Box(rig.canvas, {0, 0}, {100, 100}, {0, 0, 1, 1});
    // The element is only 10 x 10 while the particle is 60 wide, so the test also shows that the
    // element's rect does not limit the particle.
    GameObject* fx = DrawRig::Element(rig.canvas, {0, 0}, {10, 10});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->main.simulationSpace = ParticleSystem::SimulationSpace::Local;
    // Without speed the particle stays on the element's centre and covers pixels 70 to 130, which
    // the probes at 120 and 140 rely on.
    ps->main.startSpeed = 0;
    ps->main.startSize = 60;  // canvas units
    ps->main.startLifetime = 2;
    ps->main.startColor = {1, 1, 0, 1};
    // The colour over life stays white and only its alpha falls from 1 to 0, so the yellow start
    // colour keeps its hue while it fades.
    ps->colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    // No steady emission and a burst of one give a single particle. Overlapping ones would add up
    // and spoil the half-faded colour.
    ps->rateOverTime = 0;
    ps->burst = 1;
    ps->Play();
    DrawRig::Box(rig.canvas, {0, 0}, {20, 20}, {1, 0, 0, 1});  // a later sibling covers it

    rig.display->DrawFrame();
    EXPECT_TRUE(Near(rig.At(120, 100), 255, 255, 0)) << "over the earlier sibling";
    EXPECT_TRUE(Near(rig.At(100, 100), 255, 0, 0)) << "under the later one";
    EXPECT_TRUE(Near(rig.At(140, 100), 0, 0, 255)) << "the size is 60 units";
    // One second is half of the two-second life, so alpha is 0.5. Yellow at one half over the blue
    // box gives half of every channel, about 128 each.
    ps->Simulate(1);
    rig.display->DrawFrame();
    EXPECT_TRUE(Near(rig.At(120, 100), 128, 128, 128, 4))
        << "half faded at half its life " << Str(rig.At(120, 100));
}

TEST(UiDrawing, TransparencyGroupsApplyAsEffectiveAlphaSays) {
    // A blue box under the groups each case makes; its drawn blue is 255 x its alpha.
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture and get the rig as their
        // argument.
        GameObject* (*build)(DrawRig& rig);  // the box's parent
        float alpha;
    };
    const Case cases[] = {
        {"ignoreParentGroups stops the groups above",
         [](DrawRig& rig) {
             GameObject* outer = DrawRig::Element(rig.canvas, {0, 0}, {40, 40});
             outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
             GameObject* inner = DrawRig::Element(outer, {0, 0}, {40, 40});
             auto* g = inner->AddComponent<CanvasGroup>();
             g->alpha = 0.8f;
             // With the flag the result is 0.8; without it the outer group would bring it down to
             // 0.8 x 0.5 = 0.4.
             g->ignoreParentGroups = true;
             return inner;
         },
         0.8f},
        {"only an object's first group counts, even when it is disabled",
         [](DrawRig& rig) {
             GameObject* o = DrawRig::Element(rig.canvas, {0, 0}, {40, 40});
             // The first group is the one consulted. Being disabled it fades nothing, and the 0.5
             // on the second group must not take its place, so alpha stays 1.
             o->AddComponent<CanvasGroup>()->SetEnabled(false);
             o->AddComponent<CanvasGroup>()->alpha = 0.5f;
             return o;
         },
         1.0f},
        {"a group above the canvas applies to it",
         [](DrawRig& rig) {
             GameObject* holder = GameObject::Create("holder");
             holder->AddComponent<CanvasGroup>()->alpha = 0.5f;
             GameObject* canvas = rig.MakeCanvas("Held", 5);
             // The canvas is moved under the holder after it is made, so the group is found
             // through the parent chain beyond the canvas itself.
             canvas->SetParent(holder);
             return canvas;
         },
         0.5f},
        {"siblings do not share a group",
         [](DrawRig& rig) {
             GameObject* faded = DrawRig::Element(rig.canvas, {0, 0}, {40, 40});
             faded->AddComponent<CanvasGroup>()->alpha = 0.25f;
             // This red box lands around column 40, away from the probed centre. It gives the
             // faded group something to draw before its sibling.
             DrawRig::Box(faded, {-60, 0}, {10, 10}, {1, 0, 0, 1});
             return DrawRig::Element(rig.canvas, {0, 0}, {40, 40});
         },
         1.0f},
    };
    for (const Case& c : cases) {
        DrawRig rig;
        Image* box = DrawRig::Box(c.build(rig), {0, 0}, {40, 40}, {0, 0, 1, 1});
        // The computed alpha is checked before the drawn pixel, so a failure tells a wrong group
        // rule from wrong drawing. ASSERT leaves the whole test, so later cases do not run after a
        // failure.
        ASSERT_NEAR(box->EffectiveAlpha(), c.alpha, 1e-6f) << c.name;
        SDL_Color at = rig.Draw(100, 100);
        // For 0.8 this is 204. For 0.5 the product is 127.5, which rounds up to 128, and the
        // tolerance of 1 accepts a drawer that rounds down.
        int blue = static_cast<int>(std::lround(255 * c.alpha));
        EXPECT_TRUE(Near(at, 0, 0, blue, 1)) << c.name << " " << Str(at);
    }
}

}  // namespace
