// Drag and drop through queued pointer input on the real yard: grabbing and
// the cursors, the clamp to the yard, the walking area and the spread of a
// full yard, what each kind of drop does (merge, sale, wrong drop, free
// lawn), the lift and the lit shop, presses on the cattery, the shop and the
// lucky cat.

#include <algorithm>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/space/Camera.h"
#include "field/CatContainer.h"
#include "field/UnitLuckyCat.h"
#include "field/YardWorld.h"

namespace NimbraTest {
namespace {

using Nimbra::CatContainer;
using Nimbra::UnitCat;

class CatContainerTest : public YardTest {
protected:
    static Engine::Vector2 Screen(Engine::Vector3 world) {
        return Engine::Camera::main()->WorldToScreenPoint(world).xy();
    }
    // A point on the cat's body (its origin is at its feet).
    static Engine::Vector3 OnCat(const UnitCat& cat) {
        Engine::Vector3 p = Pos(cat);
        return {p.x, p.y + 0.3f, 0};
    }
    void Press(Engine::Vector3 world) {
        Engine::Input::QueuePointerDown(Screen(world));
        Frames(1);
    }
    void MoveTo(Engine::Vector3 world) {
        Engine::Input::QueuePointerMove(Screen(world));
        Frames(1);
    }
    void Release(Engine::Vector3 world) {
        Engine::Input::QueuePointerUp(Screen(world));
        Frames(1);
    }
    // The first cat of a kind opens the level-up panel over the yard, a
    // moment after the merge (CatController::kLevelUpDelay).
    void CloseLevelUp() {
        Seconds(Nimbra::CatController::kLevelUpDelay + 0.1);
        Nimbra::UIManager::DestroyUI(Nimbra::UINameCode::CatLevelUpUI);
        Frames(1);
    }
    // Puts the cat at a spot and keeps it there.
    static void Place(UnitCat& cat, Engine::Vector3 at) {
        cat.SpeedScale = 0;
        cat.transform().SetPosition(at);
    }
    static Engine::Rect ShopBounds() {
        Engine::GameObject* shop = Engine::GameObject::Find("CatShop");
        return shop ? shop->GetComponent<Engine::Collider2D>()->bounds() : Engine::Rect{};
    }
    static bool InWalkArea(Engine::Vector3 p) {
        const CatContainer* c = CatContainer::Instance();
        const float e = 1e-3f;
        return p.x >= c->walkXClamp().x - e && p.x <= c->walkXClamp().y + e &&
               p.y >= c->walkYClamp().x - e && p.y <= c->walkYClamp().y + e;
    }
    static int Plays(const char* clip) {
        Engine::HeadlessAudioBackend* rec = Engine::AudioOutput::Recorder();
        return rec ? rec->CountPlays(clip) : -1;
    }
    static bool PanelShown(Nimbra::UINameCode code) {
        return Nimbra::UIManager::GetUI(code) ||
               Nimbra::UIManager::IsLoading(static_cast<int>(code));
    }
};

TEST_F(CatContainerTest, CatsStayOnTheLawnAboveTheShopAndAFullYardSpreads) {
    LoadYard({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});  // twelve cats
    const CatContainer* c = CatContainer::Instance();
    // The walking area keeps a margin inside the lawn on every side, more at
    // the top (a cat stands up from its feet), and starts above the shop.
    EXPECT_GT(c->walkXClamp().x, c->xClamp().x);
    EXPECT_LT(c->walkXClamp().y, c->xClamp().y);
    EXPECT_GT(c->walkYClamp().x, c->yClamp().x);
    EXPECT_LT(c->walkYClamp().y, c->yClamp().y - 1.0f);
    EXPECT_GT(c->walkYClamp().x, ShopBounds().max().y);
    std::vector<Engine::Vector3> at;
    for (const auto& [index, handle] : Controller()->catDict()) at.push_back(Pos(*Cat(index)));
    ASSERT_EQ(at.size(), 12u);
    float nearest = 1e9f;
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_TRUE(InWalkArea(at[i])) << i;
        for (std::size_t j = i + 1; j < at.size(); ++j)
            nearest = std::min(nearest, Engine::Vector3::Distance(at[i], at[j]));
    }
    EXPECT_GT(nearest, 0.6f) << "a full yard is placed without stacking";
    // Walking and its targets stay inside too.
    for (int step = 0; step < 20; ++step) {
        Seconds(1);
        for (const auto& [index, handle] : Controller()->catDict()) {
            EXPECT_TRUE(InWalkArea(Pos(*Cat(index)))) << index;
            EXPECT_TRUE(InWalkArea(Cat(index)->moveTarget())) << index;
        }
    }
}

// What a drop does. The dragged cat (kind 5, index 3: the first two cats are
// never for sale) is picked up at (-2, 0); the
// other cat stands at `otherAt`; the pointer is let go at `release`.
struct DropCase {
    const char* name;
    int otherId;
    Engine::Vector3 otherAt;
    Engine::Vector3 release;
    bool merges;
    bool sells;
    bool wrong;   // the wrong-drop sound
    bool goBack;  // back to where it was picked up
};

void PrintTo(const DropCase& d, std::ostream* os) {
    *os << d.name;
}

class DropTest : public CatContainerTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, EndsAsTheCaseSays) {
    const DropCase& d = GetParam();
    LoadYard({d.otherId, 5});  // index 2 the other cat, index 3 the dragged one
    Place(*Cat(1), {-2, 2, 0});
    Place(*Cat(2), d.otherAt);
    Place(*Cat(3), {-2, 0, 0});
    UnitCat* other = Cat(2);
    UnitCat* cat = Cat(3);
    const int wrongBefore = Plays("wrong_1");
    Press(OnCat(*cat));
    EXPECT_TRUE(cat->lifted());
    MoveTo({0, -1, 0});
    MoveTo(d.release);
    Release(d.release);
    EXPECT_FALSE(cat->lifted());
    Seconds(0.5);
    EXPECT_EQ(Cats().MergeNum(), d.merges ? 1 : 0);
    EXPECT_EQ(PanelShown(Nimbra::UINameCode::SellCatUI), d.sells);
    EXPECT_EQ(Plays("wrong_1") - wrongBefore, d.wrong ? 1 : 0);
    if (d.merges) return;
    ASSERT_EQ(Cat(3), cat);
    EXPECT_TRUE(InWalkArea(Pos(*cat)));
    EXPECT_TRUE(cat->CanMove || cat->animState() == UnitCat::kStateSleep);
    const bool atPickup = Engine::Vector3::Distance(Pos(*cat), {-2, 0, 0}) < 0.01f;
    EXPECT_EQ(atPickup, d.goBack);
    // Never left overlapping the cat it was dropped on.
    EXPECT_GT(Engine::Vector3::Distance(Pos(*cat), Pos(*other)), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DropTest,
    ::testing::Values(
        // An equal cat beside the shop: the cat touches both, and merges.
        DropCase{
            "TwinBesideTheShop", 5, {1.2f, -3.9f, 0}, {1.4f, -3.6f, 0}, true, false, false, false},
        // The pointer on the shop while the cat touches its twin: still a merge.
        DropCase{
            "TwinOverTheShop", 5, {2.2f, -3.95f, 0}, {2.35f, -4.45f, 0}, true, false, false, false},
        DropCase{"Shop", 7, {-2, 2.2f, 0}, {2.35f, -4.6f, 0}, false, true, false, true},
        DropCase{"OtherKind", 7, {1, 0, 0}, {1, 0.3f, 0}, false, false, true, true},
        // On the hill above the lawn: it stays where it was let go, moved onto the lawn.
        DropCase{"HighOnTheHill", 7, {2, -2, 0}, {0, 4.2f, 0}, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatContainerTest, TheFirstTwoCatsDroppedOnTheShopAreRefusedAndGoBack) {
    LoadYard({5});
    const Engine::Vector3 shop{ShopBounds().center().x, ShopBounds().center().y, 0};
    for (int index : {1, 2}) {
        Place(*Cat(index), {-1.5f, 0.5f, 0});
        const int wrongBefore = Plays("wrong_1");
        Press(OnCat(*Cat(index)));
        MoveTo({0, -2, 0});
        MoveTo(shop);
        Release(shop);
        Seconds(0.5);
        EXPECT_FALSE(PanelShown(Nimbra::UINameCode::SellCatUI)) << index;
        EXPECT_EQ(Plays("wrong_1") - wrongBefore, 1) << index;
        EXPECT_LT(Engine::Vector3::Distance(Pos(*Cat(index)), {-1.5f, 0.5f, 0}), 0.01f) << index;
    }
}

TEST_F(CatContainerTest, TheShopLightsUpUnderADraggedCatAndATapOnItOnlyHints) {
    LoadYard({5});
    Place(*Cat(2), {0, 0, 0});
    const Engine::Vector3 shop{ShopBounds().center().x, ShopBounds().center().y, 0};
    Press(OnCat(*Cat(2)));
    MoveTo({0, -2, 0});
    EXPECT_FALSE(CatContainer::Instance()->shopLit());
    MoveTo(shop);
    EXPECT_TRUE(CatContainer::Instance()->shopLit());
    MoveTo({0, -2, 0});
    EXPECT_FALSE(CatContainer::Instance()->shopLit());
    Release({0, -2, 0});
    // A tap on the shop shows its hint; a cat standing on it is not offered for sale.
    Place(*Cat(2), {shop.x, shop.y - 0.3f, 0});
    Press({shop.x, shop.y + 0.1f, 0});
    Release({shop.x, shop.y + 0.1f, 0});
    Frames(3);
    EXPECT_FALSE(PanelShown(Nimbra::UINameCode::SellCatUI));
    Place(*Cat(2), {-2, 0, 0});
    Press(shop);
    Release(shop);
    Frames(3);
    EXPECT_FALSE(PanelShown(Nimbra::UINameCode::SellCatUI));
    const auto& tips = Nimbra::SimpleTipsUI::ShownTips();
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(tips.back().text, "请把需要卖出的猫咪拖到这里~");
}

TEST_F(CatContainerTest, GrabShowsCursorsOnTheSameKindAndReleaseHidesThem) {
    LoadYard({4, 4, 5});
    Place(*Cat(2), {-2, 0, 0});
    Place(*Cat(3), {2, 2, 0});
    Place(*Cat(4), {2, -2, 0});
    Press(OnCat(*Cat(2)));
    EXPECT_EQ(CatContainer::Instance()->dragCat(), Cat(2));
    EXPECT_EQ(Cat(2)->animState(), UnitCat::kStateGrab);
    EXPECT_EQ(Cat(2)->selectState(), 2);
    EXPECT_EQ(Cat(3)->selectState(), 1);
    EXPECT_EQ(Cat(4)->selectState(), 0);
    Release(OnCat(*Cat(2)));
    for (int i : {1, 2, 3, 4}) EXPECT_EQ(Cat(i)->selectState(), 0);
    EXPECT_EQ(Cat(2)->animState(), UnitCat::kStateWalk);
    EXPECT_TRUE(Cat(2)->CanMove);
}

TEST_F(CatContainerTest, DraggingKeepsTheGrabOffsetAndStopsAtTheYardEdge) {
    LoadYard({3});
    Place(*Cat(2), {0, 0, 0});
    Press({0.1f, 0.3f, 0});
    MoveTo({1.1f, 1.3f, 0});
    EXPECT_NEAR(Pos(*Cat(2)).x, 1.0f, 1e-3);
    EXPECT_NEAR(Pos(*Cat(2)).y, 1.0f, 1e-3);
    MoveTo({50, -50, 0});
    Engine::Vector2 xs = CatContainer::Instance()->xClamp();
    Engine::Vector2 ys = CatContainer::Instance()->yClamp();
    EXPECT_NEAR(Pos(*Cat(2)).x, xs.y, 1e-3);
    EXPECT_NEAR(Pos(*Cat(2)).y, ys.x, 1e-3);
    Release({50, -50, 0});
}

TEST_F(CatContainerTest, APressAndReleaseInOneFrameLeavesTheCatWalking) {
    LoadYard({3});
    Place(*Cat(2), {0, 0, 0});
    Engine::Vector2 p = Screen(OnCat(*Cat(2)));
    Engine::Input::QueuePointerDown(p);
    Engine::Input::QueuePointerUp(p);
    Frames(2);
    EXPECT_EQ(CatContainer::Instance()->dragCat(), nullptr);
    EXPECT_EQ(Cat(2)->animState(), UnitCat::kStateWalk);
    EXPECT_TRUE(Cat(2)->CanMove);
}

TEST_F(CatContainerTest, DropOnAnEqualCatMergesButNotOnOneAlreadyMerging) {
    LoadYard({5, 5, 5, 5});
    Place(*Cat(2), {-2, 0, 0});
    Place(*Cat(3), {2, 0, 0});
    Place(*Cat(4), {-2, -3, 0});
    Place(*Cat(5), {2, -3, 0});
    // Cats 4 and 5 are merging: a drop of cat 2 on cat 4 is a wrong drop,
    // which sends cat 2 back to where it was picked up.
    ASSERT_TRUE(Controller()->MergeCats(*Cat(4), *Cat(5)));
    Press(OnCat(*Cat(2)));
    MoveTo({-2, -2.7f, 0});
    Release({-2, -2.7f, 0});
    EXPECT_TRUE(Cat(2)->CanDrag);
    Seconds(0.3);
    EXPECT_TRUE(Cat(2)->CanMove);
    EXPECT_NEAR(Pos(*Cat(2)).y, 0, 1e-3);
    EXPECT_EQ(Cats().MergeNum(), 1);
    CloseLevelUp();
    // A drop on the free equal cat merges.
    Place(*Cat(2), {-2, 0, 0});
    Press(OnCat(*Cat(2)));
    MoveTo(OnCat(*Cat(3)));
    Release(OnCat(*Cat(3)));
    Seconds(0.3);
    EXPECT_EQ(Cats().MergeNum(), 2);
    EXPECT_EQ(Cats().CatPool().size(), 3u);
}

TEST_F(CatContainerTest, SpecialCatsDoNotMergeByHand) {
    LoadYard({101, 101});
    Place(*Cat(2), {-2, 0, 0});
    Place(*Cat(3), {1, 0, 0});
    Press(OnCat(*Cat(2)));
    MoveTo(OnCat(*Cat(3)));
    Release(OnCat(*Cat(3)));
    Seconds(0.3);
    EXPECT_EQ(Cats().MergeNum(), 0);
    EXPECT_TRUE(Cat(2)->CanMove);
}

TEST_F(CatContainerTest, AMergeTakingTheGrabbedCatEndsTheDragWithoutADrop) {
    LoadYard({5, 5});
    Place(*Cat(2), {-2, 0, 0});
    Place(*Cat(3), {2, 0, 0});
    Press(OnCat(*Cat(2)));
    ASSERT_TRUE(Controller()->MergeCats(*Cat(2), *Cat(3)));
    Release({0, 0, 0});
    EXPECT_EQ(CatContainer::Instance()->dragCat(), nullptr);
    Seconds(0.3);
    EXPECT_EQ(Cats().MergeNum(), 1);
    CloseLevelUp();
    // The next press grabs the new cat normally.
    UnitCat* merged = Cat(Cats().TopIndex() - 1);
    ASSERT_NE(merged, nullptr);
    Place(*merged, {0, 0, 0});
    Press(OnCat(*merged));
    EXPECT_EQ(CatContainer::Instance()->dragCat(), merged);
    Release(OnCat(*merged));
}

TEST_F(CatContainerTest, ALuckyCatOverACatWinsThePress) {
    LoadYard({3});
    Nimbra::UnitLuckyCat* lucky = Nimbra::UnitLuckyCat::Instance();
    ASSERT_NE(lucky, nullptr);
    Place(*Cat(2), {-1, -4.88f, 0});
    lucky->transform().SetPosition({-1, -4.88f, 0});
    lucky->_state = Nimbra::UnitLuckyCat::kStateVisiting;
    Press({-1, -4.5f, 0});
    Release({-1, -4.5f, 0});
    Frames(3);
    EXPECT_EQ(CatContainer::Instance()->dragCat(), nullptr);
    EXPECT_TRUE(Nimbra::UIManager::GetUI(Nimbra::UINameCode::LuckyCatUI) ||
                Nimbra::UIManager::IsLoading(static_cast<int>(Nimbra::UINameCode::LuckyCatUI)));
    EXPECT_TRUE(Cat(2)->CanMove);
}

}  // namespace
}  // namespace NimbraTest
