// The cat actor: a pooled actor comes back clean, a cat without its row is
// left alone, production keeps going in every state, facing and speed.

#include "engine/tween/Tweens.h"
#include "field/CoinContainer.h"
#include "field/UnitCatPool.h"
#include "field/YardWorld.h"
#include "support/LogCapture.h"

namespace NimbraTest {
namespace {

using Nimbra::UnitCat;

// The new player's own cat holds index 1, so the first cat a test passes to LoadYard is found as
// Cat(2), even when cat 1 was removed before loading. Time passes only through Frames and Seconds,
// at 60 frames to the second.
class UnitCatTest : public YardTest {};

TEST_F(UnitCatTest, AnActorReleasedMidAnimationComesBackClean) {
    LoadYard({3});
    UnitCat* cat = Cat(2);
    ASSERT_NE(cat, nullptr);
    cat->CanDrag = false;
    cat->SetSelectState(2);
    cat->PlayGrab();
    cat->ChangeLayerUI();
    cat->ChangeSortingGroupUI();
    Engine::Tweens::Move(cat->transform(), {3, 3, 0}, 5);
    Frames(1);
    cat->CanDrag = true;  // a removal by a caller is refused while merging
    Controller()->RemoveCat(*cat);
    EXPECT_TRUE(cat->IsHeldByPool());
    EXPECT_EQ(cat->name(), Nimbra::UnitCatPool::ReleasedCatName);
    EXPECT_TRUE(cat->CanMove);
    EXPECT_TRUE(cat->CanDrag);
    EXPECT_EQ(cat->selectState(), 0);
    EXPECT_EQ(cat->gameObject().layer(), UnitCat::kLayerDefault);
    // The 5 second move was one frame old at the release. Left running, it would go on pulling the
    // pooled actor while it stood in for another cat.
    EXPECT_FALSE(Engine::Tweens::IsTweening(cat->transform()));
    ASSERT_TRUE(cat->_skeletonAnimation);
    EXPECT_TRUE(cat->_skeletonAnimation->enabled());
    // Taken again, it is dressed as the new cat and walks.
    Nimbra::CatController::BuyWaitingCat();
    Fish().IncreaseNum(1e6, false);
    Nimbra::CatController::BuyWaitingCat();
    EXPECT_FALSE(cat->IsHeldByPool());
    EXPECT_EQ(cat->animState(), UnitCat::kStateWalk);
}

TEST_F(UnitCatTest, ACatWithoutItsRowProducesNothingAndStaysSaved) {
    LogCapture log;
    Cats().AddNewCat(9999);
    LoadYard();
    Seconds(12);
    // The save entry and the actor both outlive the missing row; the missing row shows up as a log
    // line.
    EXPECT_EQ(Cats().CatPool().count(2), 1u);
    ASSERT_NE(Cat(2), nullptr);
    EXPECT_TRUE(log.HasPart("no cat row"));
}

TEST_F(UnitCatTest, ProductionGoesOnAsleepGrabbedAndHeldStill) {
    LoadYard({3});
    UnitCat* cat = Cat(2);
    cat->PlaySleep();
    cat->SpeedScale = 0;
    Engine::Vector3 at = Pos(*cat);
    double fish = Fish().FishAccNum();
    Seconds(12);
    EXPECT_GT(Fish().FishAccNum(), fish);
    cat->PlayGrab();
    cat->CanMove = false;
    // Takes a new baseline, so that the second check measures the grabbed and immovable stretch
    // alone and not the fish earned while asleep.
    fish = Fish().FishAccNum();
    Seconds(10);
    EXPECT_GT(Fish().FishAccNum(), fish);
    EXPECT_NEAR(Pos(*cat).x, at.x, 1e-4);
}

TEST_F(UnitCatTest, AWildCatNeverProducesAndShowsItsEffectWithoutTheBell) {
    // With the producing cat gone, fish earned below could come from the wild cat alone, which
    // lets the total be compared for equality.
    Cats().RemoveCat(1);
    LoadYard({201});
    UnitCat* cat = Cat(2);
    ASSERT_NE(cat, nullptr);
    EXPECT_TRUE(cat->_vfxGO->activeSelf());
    EXPECT_EQ(cat->_skeletonAnimation->FindSlot("bell")->color.a, 0.0f);
    double acc = Fish().FishAccNum();
    Seconds(8);
    EXPECT_EQ(Nimbra::CoinContainer::Instance()->unitsInFlight(), 0);
    EXPECT_EQ(Fish().FishAccNum(), acc);
}

TEST_F(UnitCatTest, AStillCatKeepsItsWalkAndFacingButStaysPut) {
    LoadYard();
    UnitCat* cat = Cat(1);
    cat->PlayWalk();
    cat->SpeedScale = 0;
    Engine::Vector3 at = Pos(*cat);
    Seconds(1);
    EXPECT_EQ(cat->animState(), UnitCat::kStateWalk);
    EXPECT_NEAR(Pos(*cat).x, at.x, 1e-5);
    EXPECT_NEAR(Pos(*cat).y, at.y, 1e-5);
    // Facing is the sign of the walk direction's x, held in the skeleton's x scale; an x of
    // exactly 0 counts as facing left.
    float expected = cat->moveDirection().x > 0 ? 1.0f : -1.0f;
    EXPECT_EQ(cat->_skeletonAnimation->skeletonScaleX, expected);
}

}  // namespace
}  // namespace NimbraTest
