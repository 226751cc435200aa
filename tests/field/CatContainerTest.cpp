// Drag and drop through queued pointer input on the real yard: grabbing and
// the cursors, the clamp to the yard, drops that release the cat, presses on
// the cattery, the shop and the lucky cat.

#include "engine/input/Input.h"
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
    // The first cat of a kind opens the level-up panel over the yard.
    void CloseLevelUp() {
        Nimbra::UIManager::DestroyUI(Nimbra::UINameCode::CatLevelUpUI);
        Frames(1);
    }
    // Puts the cat at a spot and keeps it there.
    static void Place(UnitCat& cat, Engine::Vector3 at) {
        cat.SpeedScale = 0;
        cat.transform().SetPosition(at);
    }
};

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
    // Cats 4 and 5 are merging: a drop of cat 2 on cat 4 only releases it.
    ASSERT_TRUE(Controller()->MergeCats(*Cat(4), *Cat(5)));
    Press(OnCat(*Cat(2)));
    MoveTo({-2, -2.7f, 0});
    Release({-2, -2.7f, 0});
    EXPECT_TRUE(Cat(2)->CanDrag);
    EXPECT_TRUE(Cat(2)->CanMove);
    Seconds(0.3);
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
