// World drawing through the main camera: sprite renderers ordered by sorting
// layer, sorting group and order (ties in tree order), flips and tints, and
// figures drawing their slots at their bones.

#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include "engine/figure/Figure.h"
#include "engine/figure/SpriteRenderer.h"
#include "engine/object/Layers.h"
#include "engine/render/DrawTestRig.h"
#include "engine/space/Camera.h"
#include "support/TempDir.h"

using namespace Engine;
using BackendTest::DrawRig;
using BackendTest::Near;
using BackendTest::Str;

namespace {

// A 20 x 20 picture at 100 pixels per unit, white with a black left half.
std::shared_ptr<Sprite> HalfSprite(const NimbraTest::TempDir& dir) {
    Sdl::SurfacePtr s{SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888)};
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    // The black half makes the sprite's direction visible, and it stays black under any tint,
    // while the white half takes on the tint unchanged.
    SDL_Rect left{0, 0, 10, 20};
    SDL_FillRect(s.get(), &left, SDL_MapRGBA(s->format, 0, 0, 0, 255));
    auto sprite = std::make_shared<Sprite>();
    sprite->file = (dir.path() / "half.png").string();
    EXPECT_EQ(IMG_SavePNG(s.get(), sprite->file.c_str()), 0);
    // Must match the surface size above, as the numbers are set by hand and not read from the
    // file.
    sprite->textureWidth = sprite->textureHeight = 20;
    sprite->rect = {0, 0, 20, 20};
    return sprite;
}

// A camera that shows 2 x 2 world units on the 200 x 200 target: 100 pixels a unit.
struct World {
    DrawRig rig;
    NimbraTest::TempDir dir;
    // Members are initialised in the order they are declared, and this one writes its picture into
    // dir, so dir has to stay above it.
    std::shared_ptr<Sprite> sprite = HalfSprite(dir);
    World() {
        // The tag marks this as the main camera, which tests later reach through Camera::main().
        GameObject* cam =
            GameObject::Create(GameObject::Desc{.name = "Main Camera", .tag = "MainCamera"});
        cam->transform().SetPosition({0, 0, -10});
        // The size is half the height of the view, so 1 shows two units on 200 pixels.
        cam->AddComponent<Camera>()->orthographicSize = 1;
    }
    // With a null parent the sprite becomes a root object. Sprites added this way lie exactly on
    // top of each other, so only the draw order decides which colour shows.
    SpriteRenderer* Add(GameObject* parent, Color color, int order, const char* layer = "Default") {
        GameObject* o = GameObject::Create("s", parent);
        // 20 pixels at 100 per unit are 0.2 units; times 5 that is one unit, or pixels 50 to 150
        // on the target. The black half ends at column 100.
        o->transform().SetLocalScale({5, 5, 1});  // 100 x 100 pixels, centred
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
        sr->color = color;
        sr->sortingOrder = order;
        sr->sortingLayerName = layer;
        return sr;
    }
    // Draws a new frame on every call, so a test can change something and ask again. Column 125 is
    // in the white half, where the tint shows in full.
    SDL_Color RightHalf() {
        rig.display->DrawFrame();
        return rig.At(125, 100);
    }
};

TEST(WorldDrawing, SpritesSortByLayerGroupAndOrderThenTreeOrder) {
    struct Case {
        const char* name;
        void (*build)(World& w);
        int r, g, b;  // colour on top
    };
    const Case cases[] = {
        {"higher order on top though made first",
         [](World& w) {
             w.Add(nullptr, {1, 0, 0, 1}, 2);
             w.Add(nullptr, {0, 1, 0, 1}, 1);
         },
         255, 0, 0},
        {"equal keys: later in the tree on top",
         [](World& w) {
             w.Add(nullptr, {1, 0, 0, 1}, 0);
             w.Add(nullptr, {0, 1, 0, 1}, 0);
         },
         0, 255, 0},
        {"a later layer beats any order",
         [](World& w) {
             // Order 0 in the later layer must win against order 1000 in the default one: the
             // layer is compared first and the order only within a layer.
             w.Add(nullptr, {1, 0, 0, 1}, 0, "UI");
             w.Add(nullptr, {0, 1, 0, 1}, 1000);
         },
         255, 0, 0},
        {"a sorting group's order stands for its sprites",
         [](World& w) {
             GameObject* group = GameObject::Create("group");
             // The group enters the comparison with 5 against the red sprite's 3. The blue
             // sprite's own -10 would lose, but it counts only among the sprites of its group.
             group->AddComponent<SortingGroup>()->sortingOrder = 5;
             w.Add(group, {0, 0, 1, 1}, -10);
             w.Add(nullptr, {1, 0, 0, 1}, 3);
         },
         0, 0, 255},
    };
    for (const Case& c : cases) {
        // A fresh world per case, so sprites of the case before cannot cover the result.
        World w;
        c.build(w);
        SDL_Color top = w.RightHalf();
        EXPECT_TRUE(Near(top, c.r, c.g, c.b)) << c.name << " " << Str(top);
    }
}

TEST(WorldDrawing, UiLayerObjectsDrawBetweenTheCanvasesKeepingTheirGroupOrder) {
    World w;
    // The UI canvas (order 0) darkens everything; a temp canvas (order 10) has a white box.
    DrawRig::Box(w.rig.canvas, {0, 0}, {200, 200}, {0.2f, 0.2f, 0.2f, 1});
    GameObject* temp = w.rig.MakeCanvas("Temp", 10);
    // This box covers columns 120 to 130 only. Column 125 therefore tells whether the cat is over
    // or under the temp canvas, and column 140 shows the cat against the dark canvas alone.
    DrawRig::Box(temp, {25, 0}, {10, 10}, {1, 1, 1, 1});
    GameObject* cat = GameObject::Create("cat");
    auto* group = cat->AddComponent<SortingGroup>();
    group->sortingLayerName = "UI";
    group->sortingOrder = 1;
    w.Add(cat, {1, 0, 0, 1}, 1);
    w.Add(cat, {0, 1, 0, 1}, 0);  // later in the tree, but lower inside the group
    // Called after both sprites are attached, so they change layer together with the cat.
    SetLayerRecursively(*cat, "UI");

    w.rig.display->DrawFrame();
    EXPECT_TRUE(Near(w.rig.At(140, 100), 255, 0, 0)) << "above the dark canvas, group order kept";
    EXPECT_TRUE(Near(w.rig.At(125, 100), 255, 255, 255)) << "under the temp canvas";
    EXPECT_TRUE(Near(w.rig.At(10, 10), 51, 51, 51)) << "the dark canvas around";
    group->sortingOrder = 20;
    w.rig.display->DrawFrame();
    EXPECT_TRUE(Near(w.rig.At(125, 100), 255, 0, 0)) << "an order above the temp canvas's";
    // Only the object layer changes here; the group's sorting layer is still "UI". The cat still
    // drops below the canvas, so it is the object layer that lifts it among the canvases.
    SetLayerRecursively(*cat, "Default");
    w.rig.display->DrawFrame();
    EXPECT_TRUE(Near(w.rig.At(140, 100), 51, 51, 51)) << "back in the yard, under the canvas";
    w.rig.canvas->SetActive(false);
    temp->SetActive(false);
    // Clears just the Default bit. Both canvases are off by now, so nothing covers the cat and
    // black can only mean that the camera left it out.
    Camera::main()->cullingMask = ~Layers::Bit(Layers::kDefault);
    EXPECT_TRUE(Near(w.RightHalf(), 0, 0, 0)) << "the main camera skips layers not in its mask";
}

TEST(WorldDrawing, FlipAndTintAndMovingTheCamera) {
    World w;
    SpriteRenderer* sr = w.Add(nullptr, {1, 1, 0, 1}, 0);
    w.rig.display->DrawFrame();
    EXPECT_TRUE(Near(w.rig.At(75, 100), 0, 0, 0));
    EXPECT_TRUE(Near(w.rig.At(125, 100), 255, 255, 0));
    // The mirror runs through the sprite's centre, so the halves swap while the sprite still
    // covers pixels 50 to 150.
    sr->flipX = true;
    w.rig.display->DrawFrame();
    EXPECT_TRUE(Near(w.rig.At(75, 100), 255, 255, 0)) << "flipped: the white half on the left";
    EXPECT_TRUE(Near(w.rig.At(125, 100), 0, 0, 0));
    // Half a unit is 50 pixels, so the sprite now covers columns 0 to 100 with its flipped white
    // half in 0 to 50. Column 40 is lit and column 125 is past the sprite.
    Camera::main()->transform().SetPosition({0.5f, 0, -10});  // the sprite moves left by 50 pixels
    w.rig.display->DrawFrame();
    EXPECT_TRUE(Near(w.rig.At(40, 100), 255, 255, 0)) << Str(w.rig.At(40, 100));
    EXPECT_TRUE(Near(w.rig.At(125, 100), 0, 0, 0));
}

TEST(WorldDrawing, FigureSlotsFollowTheirBones) {
    World w;
    GameObject* o = GameObject::Create("cat");
    auto* f = o->AddComponent<Figure>();
    // The arm sits 0.5 units right of the root, which is pixel column 150.
    f->inlineData = nlohmann::json::parse(R"({
      "bones": [ {"name": "root"}, {"name": "arm", "parent": "root", "x": 0.5} ],
      "slots": [ {"name": "hand", "bone": "arm"} ] })");
    f->Initialize();
    // Stops the test here, because the lookups below use the slots and bones they find without
    // checking them.
    ASSERT_TRUE(f->valid());
    f->FindSlot("hand")->sprite = w.sprite;
    f->FindSlot("hand")->color = {0, 1, 1, 1};
    // The sprite is 0.2 units wide, so doubled it covers columns 130 to 170: black up to 150 and
    // cyan after it. That is why 160 is lit and 140 dark.
    f->FindBone("arm")->scaleX = f->FindBone("arm")->scaleY = 2;  // 40 x 40 pixels at x = 150
    w.rig.display->DrawFrame();
    EXPECT_TRUE(Near(w.rig.At(160, 100), 0, 255, 255)) << Str(w.rig.At(160, 100));
    EXPECT_TRUE(Near(w.rig.At(140, 100), 0, 0, 0)) << "the sprite's black half";
    EXPECT_TRUE(Near(w.rig.At(100, 100), 0, 0, 0)) << "nothing at the root";
    // The turn carries the arm to row 50 and rotates the sprite with it, so the half that pointed
    // right now points up and covers rows 30 to 50.
    f->FindBone("root")->rotation = 90;  // the arm turns up: now above the centre
    w.rig.display->DrawFrame();
    EXPECT_TRUE(Near(w.rig.At(100, 40), 0, 255, 255)) << Str(w.rig.At(100, 40));
    EXPECT_EQ(w.rig.display->drawer().lastFrame().worldSprites, 1);
}

TEST(WorldDrawing, TheUiCanvasDrawsAboveTheWorld) {
    World w;
    // A sorting layer named "UI" and a high order only rank the sprite among world sprites. The
    // object itself is not moved to the UI layer, so the canvas must still cover it.
    w.Add(nullptr, {1, 0, 0, 1}, 1000, "UI");
    DrawRig::Box(w.rig.canvas, {0, 0}, {200, 200}, {0, 0, 1, 1});
    EXPECT_TRUE(Near(w.RightHalf(), 0, 0, 255));
}

TEST(WorldDrawing, TheNearestSortingGroupDecidesEvenWhenDisabledOrAddedLast) {
    struct Case {
        const char* name;
        void (*build)(World& w);
        int r, g, b;  // colour on top
    };
    const Case cases[] = {
        {"a disabled nearest group leaves the sprite its own order, not the outer group's",
         [](World& w) {
             GameObject* outer = GameObject::Create("outer");
             outer->AddComponent<SortingGroup>()->sortingOrder = 5;
             GameObject* inner = GameObject::Create("inner", outer);
             // If the search went on to the outer group, its 5 would beat the red sprite's 3 and
             // blue would show. With the sprite's own -10, red wins.
             inner->AddComponent<SortingGroup>()->SetEnabled(false);
             w.Add(inner, {0, 0, 1, 1}, -10);
             w.Add(nullptr, {1, 0, 0, 1}, 3);
         },
         255, 0, 0},
        {"a group added after the renderer on the same object still counts",
         [](World& w) {
             SpriteRenderer* sr = w.Add(nullptr, {0, 0, 1, 1}, -10);
             // The renderer exists before its group does, so the group must be found even when it
             // comes later on the object.
             sr->gameObject().AddComponent<SortingGroup>()->sortingOrder = 5;
             w.Add(nullptr, {1, 0, 0, 1}, 3);
         },
         0, 0, 255},
    };
    for (const Case& c : cases) {
        World w;
        c.build(w);
        SDL_Color top = w.RightHalf();
        EXPECT_TRUE(Near(top, c.r, c.g, c.b)) << c.name << " " << Str(top);
    }
}

TEST(WorldDrawing, TheOrderFollowsChangesBetweenFrames) {
    // The drawer keeps last frame's sort while nothing changed: every change must still show.
    World w;
    SpriteRenderer* red = w.Add(nullptr, {1, 0, 0, 1}, 2);
    SpriteRenderer* green = w.Add(nullptr, {0, 1, 0, 1}, 1);
    EXPECT_TRUE(Near(w.RightHalf(), 255, 0, 0));
    // Drawing the same state twice covers the path where the kept sort is used again.
    EXPECT_TRUE(Near(w.RightHalf(), 255, 0, 0)) << "an unchanged frame";
    green->sortingOrder = 3;
    EXPECT_TRUE(Near(w.RightHalf(), 0, 255, 0)) << "a new order";
    green->SetEnabled(false);
    EXPECT_TRUE(Near(w.RightHalf(), 255, 0, 0)) << "a renderer switched off";
    green->SetEnabled(true);
    green->sortingLayerName = "Background";
    // The layer's name is already set on the sprite when the layer gets its value. At -1 it lies
    // below the default, so green drops under red in spite of its higher order.
    SortingLayer::Define("Background", -1);
    EXPECT_TRUE(Near(w.RightHalf(), 255, 0, 0)) << "a layer defined below the default";
    red->gameObject().SetActive(false);
    // Green showing up again proves that it was only covered before, not missing.
    EXPECT_TRUE(Near(w.RightHalf(), 0, 255, 0)) << "an object switched off";
    // Layers are defined through a static call and not through this World, so the value is set
    // back by hand.
    SortingLayer::Define("Background", 0);
}

}  // namespace
