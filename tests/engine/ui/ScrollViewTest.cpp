// Scroll views headless: a drag moves the content with the finger and the
// release lets it glide and stop, elastic ends spring back, a drag over a
// button is no click, a recycling grid keeps only the cells in view (plus its
// margin) alive and reuses them, jumps to an index, and a mask hides what
// lies outside it from presses; a grid layout places its cells.

#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Instantiate.h"
#include "engine/space/Canvas.h"
#include "engine/space/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/ExtComponents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RecyclingGrid.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRaycast.h"

using namespace Engine;
using nlohmann::json;

namespace {

// An overlay canvas at one canvas unit per pixel (1080 wide screen): a
// 600 x 800 viewport in the middle scrolling 40 cells of 280 x 180 in two
// columns, 20 apart (a line every 200 units, 4 lines in view). Each cell has
// a button (id = 100) so drags that start on a cell can be checked for clicks.
const json kGallery = json::parse(R"({
  "name": "Gallery", "rect": {},
  "components": [ { "type": "Canvas", "renderMode": "Overlay", "matchWidthOrHeight": 0 } ],
  "children": [
    { "name": "Scroll", "rect": { "sizeDelta": [600, 800] },
      "components": [ { "type": "Image", "color": [0.1, 0.1, 0.1, 1] }, { "type": "RectMask" },
                      { "type": "ScrollRect", "content": "Scroll/Content", "vertical": true },
                      { "type": "RecyclingGrid", "cellPrototype": "Scroll/Cell", "count": 40,
                        "columns": 2, "cellSize": [280, 180], "spacing": 20,
                        "padding": [10, 10, 0, 0], "marginLines": 1 } ],
      "children": [
        { "name": "Content", "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1],
                                       "sizeDelta": [0, 0] } },
        { "name": "Cell", "active": false, "rect": {},
          "components": [ { "type": "Image", "color": [0.8, 0.6, 0.2, 1] },
                          { "type": "Button", "id": 100 } ],
          "children": [ { "name": "Label", "rect": {}, "components": [ { "type": "Text", "raycastTarget": false } ] } ] }
      ] },
    { "name": "Jump", "rect": { "anchoredPosition": [0, -600], "sizeDelta": [200, 100] },
      "components": [ { "type": "Image" }, { "type": "Button", "id": 30, "target": "Scroll" } ] }
  ]
})");

// Builds the gallery afresh for each test and drives it only through queued pointer input and
// whole frames. The pointers are set in SetUp and belong to the object tree under `root`.
class ScrollViewTest : public ::testing::Test {
protected:
    // The component types are registered before the template that names them is instantiated.
    // Input is shared by all tests, so it is reset before and after each one. The closing frame
    // lets the grid make its first cells, which the tests look up straight away.
    void SetUp() override {
        Resources::SetRoot(NIMBRA_ASSETS_DIR);
        RegisterEngineExtComponents();
        Input::Reset();
        root = Instantiate(Template("Test/Gallery", kGallery));
        ASSERT_NE(root, nullptr);
        scroll = root->FindChild("Scroll")->GetComponent<ScrollRect>();
        grid = root->FindChild("Scroll")->GetComponent<RecyclingGrid>();
        content = root->FindChild("Scroll/Content")->rectTransform();
        Frame();
    }
    void TearDown() override { Input::Reset(); }

    void Frame() { rt.Step(1 / 60.0); }
    Vector2 ScreenOf(const GameObject& o) const {
        // No camera is passed, since the canvas is an overlay.
        return RectTransformUtility::WorldToScreenPoint(nullptr, o.rectTransform()->WorldCenter());
    }
    Vector2 ViewCentre() const { return ScreenOf(*root->FindChild("Scroll")); }
    // Press at `from`, move there in `steps` frames, release.
    void Drag(Vector2 from, Vector2 to, int steps = 10) {
        // The press gets a frame of its own, so the moves after it are seen as travel from that
        // point. The last move already lands on `to`, so the release adds no distance.
        Input::QueuePointerDown(from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            Input::QueuePointerMove(from + (to - from) * (static_cast<float>(i) / steps));
            Frame();
        }
        Input::QueuePointerUp(to);
        Frame();
    }
    // Grows as the list scrolls towards its end, is 0 at the top, and goes negative when the
    // content is pulled below the top.
    float Offset() const { return content->anchoredPosition().y; }
    // Counts the live cells and the spare ones waiting for reuse.
    int Children() const { return content->gameObject().childCount(); }

    Runtime rt;
    GameObject* root = nullptr;
    ScrollRect* scroll = nullptr;
    RecyclingGrid* grid = nullptr;
    RectTransform* content = nullptr;
};

}  // namespace

TEST_F(ScrollViewTest, DragFollowsTheFingerThenGlidesToAStopWithoutClicking) {
    int clicks = 0;
    GameObject* cell = grid->CellAt(2);
    ASSERT_NE(cell, nullptr);
    cell->GetComponent<Button>()->onClick.Connect([&] { ++clicks; });
    Vector2 start = ScreenOf(*cell);

    Input::QueuePointerDown(start);
    Frame();
    Input::QueuePointerMove(start + Vector2{0, 5});
    Frame();
    EXPECT_EQ(Offset(), 0) << "under the threshold nothing moves";
    // The 5 units held back by the threshold are not lost: the offset is the full 300 from the
    // press, not 295.
    Input::QueuePointerMove(start + Vector2{0, 300});
    Frame();
    EXPECT_FLOAT_EQ(Offset(), 300) << "the content follows the finger from the press";
    // One more move just before the release, so that the content has speed when it is let go.
    Input::QueuePointerMove(start + Vector2{0, 400});
    Frame();
    Input::QueuePointerUp(start + Vector2{0, 400});
    Frame();
    EXPECT_EQ(clicks, 0) << "a drag is no click";
    float released = Offset();
    EXPECT_GT(scroll->velocity().y, 0);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_GT(Offset(), released + 50) << "inertia carries it on";
    // The limit of 600 frames, ten seconds, keeps the test from hanging if the velocity never
    // becomes exactly zero.
    for (int i = 0; i < 600 && scroll->velocity() != Vector2{}; ++i) Frame();
    EXPECT_EQ(scroll->velocity(), Vector2{}) << "and it comes to rest";
    float rest = Offset();
    Frame();
    EXPECT_EQ(Offset(), rest);

    // A tap on a cell still clicks it.
    GameObject* tapped = grid->CellAt(grid->firstLive() + 4);
    // With two columns, four cells on is the third live line. The first may be the margin line
    // hidden above the view and the second may be cut by its edge, but this one is in view.
    ASSERT_NE(tapped, nullptr);
    tapped->GetComponent<Button>()->onClick.Connect([&] { ++clicks; });
    // Press and release arrive in the same frame and must still count as a click.
    Input::QueuePointerDown(ScreenOf(*tapped));
    Input::QueuePointerUp(ScreenOf(*tapped));
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, EndsSpringBackWhenElasticAndHoldWhenClamped) {
    // Screen y points up, so subtracting moves the finger down and drags the content away from the
    // top edge.
    Drag(ViewCentre(), ViewCentre() - Vector2{0, 300});  // pull the top down
    EXPECT_LT(Offset(), 0) << "stretched past the top";
    EXPECT_GT(Offset(), -300) << "with resistance";
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(Offset(), 0, 0.5f) << "springs back to the top";

    scroll->movementType = ScrollRect::MovementType::Clamped;
    // Far more travel than the list is long, in only four moves, so a clamp that lets any of it
    // through would show.
    Drag(ViewCentre(), ViewCentre() + Vector2{0, 5000}, 4);
    for (int i = 0; i < 120; ++i) Frame();
    float end = 3980 - 800;  // 20 lines of 200 less the last gap, less the view
    EXPECT_FLOAT_EQ(Offset(), end) << "clamped at the bottom end";
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0);
}

TEST_F(ScrollViewTest, OnlyCellsInViewPlusTheMarginLiveAndAreReused) {
    // 4 lines in view and one margin line below (none above the first).
    EXPECT_EQ(grid->firstLive(), 0);
    // Five lines of two cells: four in view and one margin line, so indexes 0 to 9.
    EXPECT_EQ(grid->lastLive(), 9);
    EXPECT_EQ(Children(), 10);
    EXPECT_EQ(grid->CellAt(3)->name(), "3");
    EXPECT_EQ(grid->CellAt(3)->GetComponentInChildren<Text>()->text(), "3")
        << "without a provider the label shows the index";
    // Cell 3 sits in the second column of the second line.
    Vector2 local = grid->CellAt(3)->rectTransform()->anchoredPosition();
    // Left padding of 10, one column step of 280 + 20, then half a cell, as the anchored position
    // is the cell's centre. Downwards it is one line step of 200 and half of 180, negative because
    // y points up.
    EXPECT_FLOAT_EQ(local.x, 10 + 300 + 140);
    EXPECT_FLOAT_EQ(local.y, -(200 + 90));

    std::set<const GameObject*> made;
    for (int i = 0; i < 30; ++i) {
        // Thirty drags of 120 make 3600, more than the 3180 there is to scroll, so the whole list
        // passes by.
        Drag(ViewCentre(), ViewCentre() + Vector2{0, 120}, 3);
        for (int k = 0; k < Children(); ++k) made.insert(content->gameObject().GetChild(k));
        // At an offset such as 100 the 800 tall view cuts the first and the last of 5 lines. With
        // a margin line at each end that is 7 lines of 2 cells.
        EXPECT_LE(grid->liveCount(), 14) << "at most 5 lines partly in view and the margins";
    }
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(grid->lastLive(), 39) << "scrolled to the end";
    // The set holds the address of each object ever seen under the content, so a cell made anew in
    // place of a reused one would raise the count.
    EXPECT_EQ(made.size(), 14u) << "cells are reused, not made anew";
    for (int i = 0; i < Children(); ++i) {
        const GameObject* c = content->gameObject().GetChild(i);
        // A live cell is named after its index and must be the one the grid returns for it; an
        // inactive one must carry the spare name.
        EXPECT_TRUE(c->activeSelf() ? grid->CellAt(std::stoi(c->name())) == c
                                    : c->name() == "free");
    }
}

TEST_F(ScrollViewTest, JumpToAndTheJumpButtonShowTheCell) {
    std::vector<int> provided;
    grid->SetProvider([&](GameObject& cell, int index) {
        provided.push_back(index);
        cell.GetComponentInChildren<Text>(true)->SetText("cat " + std::to_string(index));
    });
    EXPECT_EQ(provided.size(), 10u) << "every live cell is handed out again";

    // True if the cell is alive and its centre lies inside the viewport. A missing cell gives
    // false whatever the placeholder point is.
    auto inView = [&](int index) {
        GameObject* c = grid->CellAt(index);
        Vector2 p = c ? ScreenOf(*c) : Vector2{-1, -1};
        return c && root->FindChild("Scroll")->GetComponent<Graphic>()->ContainsScreenPoint(p);
    };
    grid->JumpTo(20);
    EXPECT_TRUE(inView(20));
    EXPECT_FLOAT_EQ(Offset(), 2000) << "its line starts the view";
    EXPECT_EQ(grid->CellAt(20)->GetComponentInChildren<Text>()->text(), "cat 20");

    grid->JumpTo(0);
    Input::QueuePointerDown(ScreenOf(*root->FindChild("Jump")));
    Input::QueuePointerUp(ScreenOf(*root->FindChild("Jump")));
    Frame();
    EXPECT_TRUE(inView(30)) << "the button jumps to the index of its id";
    EXPECT_FLOAT_EQ(Offset(), 3000);
    grid->JumpTo(39);
    EXPECT_FLOAT_EQ(Offset(), 3980 - 800) << "as far as the end allows";

    grid->ScrollTo(4, 0.25f);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FLOAT_EQ(Offset(), 400);
    EXPECT_TRUE(inView(4));

    // Three cells fill two lines, 380 tall, which is less than the view, so the offset of 400 has
    // to fall back to 0.
    grid->SetCount(3);
    EXPECT_EQ(grid->liveCount(), 3);
    EXPECT_EQ(Offset(), 0) << "a short list rests at the top";
    grid->SetCount(0);
    EXPECT_EQ(grid->liveCount(), 0);
}

TEST_F(ScrollViewTest, MaskedCellsOutsideTheViewCatchNoPresses) {
    // Cell 8 lives in the margin line just below the view.
    GameObject* below = grid->CellAt(8);
    ASSERT_NE(below, nullptr);
    // The centre of cell 8 is 4 * 200 + 90 = 890 below the top of the content, 90 past the lower
    // edge of the view. The press may hit something else or nothing, but not this cell.
    Vector2 p = ScreenOf(*below);
    Graphic* hit = UIRaycast::Raycast(p);
    EXPECT_TRUE(hit == nullptr || hit->gameObject().name() != "8");
    // The mask must not block what is inside it: a cell in view still takes the press.
    EXPECT_EQ(UIRaycast::Raycast(ScreenOf(*grid->CellAt(0)))->gameObject().name(), "0");
}

TEST_F(ScrollViewTest, GridLayoutFillsRowsAndTheFitterGrowsToThem) {
    const json grid = json::parse(R"({
      "name": "Icons", "rect": { "sizeDelta": [500, 0] },
      "components": [ { "type": "GridLayoutGroup", "cellSize": [100, 50], "spacing": [20, 10],
                        "padding": 5 },
                      { "type": "ContentSizeFitter", "horizontalFit": "Unconstrained" } ],
      "children": [ { "rect": {} }, { "rect": {} }, { "rect": {} }, { "rect": {} }, { "rect": {} } ]
    })");
    GameObject* g = Instantiate(Template("Test/Icons", grid), root);
    ASSERT_NE(g, nullptr);
    Frame();
    // (500 - 10 + 20) / 120 = 4 cells a row: two rows.
    EXPECT_FLOAT_EQ(g->rectTransform()->rect().height, 5 + 50 + 10 + 50 + 5);
    RectTransform* fifth = g->GetChild(4)->rectTransform();
    // The fifth cell opens the second row: its centre is half a cell in from the left padding, and
    // one row step of 60 plus half of 50 down. The fourth closes the first row, three column steps
    // of 120 to the right.
    EXPECT_EQ(fifth->anchoredPosition(), (Vector2{5 + 50, -(5 + 60 + 25)}));
    EXPECT_EQ(g->GetChild(3)->rectTransform()->anchoredPosition(), (Vector2{5 + 360 + 50, -30}));
}

// Has its own setup because it needs a different template from the one the fixture builds: one
// row, with the content growing in width.
TEST(ScrollViewHorizontal, ARowOfCellsScrollsSidewaysAndJumpsByColumn) {
    Runtime rt;
    Resources::SetRoot(NIMBRA_ASSETS_DIR);
    RegisterEngineExtComponents();
    Input::Reset();
    const json strip = json::parse(R"({
      "name": "Strip", "rect": {},
      "components": [ { "type": "Canvas", "renderMode": "Overlay" } ],
      "children": [
        { "name": "Scroll", "rect": { "sizeDelta": [300, 120] },
          "components": [ { "type": "Image" }, { "type": "RectMask" },
                          { "type": "ScrollRect", "content": "Scroll/Content", "horizontal": true,
                            "vertical": false, "movementType": "Clamped" },
                          { "type": "RecyclingGrid", "cellPrototype": "Cell", "count": 10,
                            "cellSize": [100, 100], "spacing": [20, 0], "marginLines": 1 } ],
          "children": [ { "name": "Content", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 1],
                                                       "pivot": [0, 1], "sizeDelta": [0, 0] } } ] },
        { "name": "Cell", "active": false, "rect": {}, "components": [ { "type": "Image" } ] }
      ]
    })");
    GameObject* root = Instantiate(Template("Test/Strip", strip));
    ASSERT_NE(root, nullptr);
    rt.Step(1 / 60.0);
    auto* grid = root->FindChild("Scroll")->GetComponent<RecyclingGrid>();
    RectTransform* content = root->FindChild("Scroll/Content")->rectTransform();
    // 300 wide: columns 0..2 in view (the third in part), one margin column.
    EXPECT_EQ(grid->firstLive(), 0);
    EXPECT_EQ(grid->lastLive(), 3);
    EXPECT_FLOAT_EQ(content->rect().width, 10 * 100 + 9 * 20);
    grid->JumpTo(5);
    // Content moves left to show later columns, so x becomes negative, by 120 a column.
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -5 * 120);
    // The view now spans 600 to 900, which touches columns 5 to 7; the margin adds column 4 before
    // them and 8 after.
    EXPECT_EQ(grid->firstLive(), 4);
    EXPECT_EQ(grid->lastLive(), 8);
    // Column 9 starts at 1080, but the content is only 1180 wide and the view takes 300 of it, so
    // the scroll stops at 880.
    grid->JumpTo(9);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -(1180 - 300)) << "clamped at the right end";
    EXPECT_NE(grid->CellAt(9), nullptr);
    EXPECT_FLOAT_EQ(grid->CellAt(9)->rectTransform()->anchoredPosition().x, 9 * 120 + 50);
}
