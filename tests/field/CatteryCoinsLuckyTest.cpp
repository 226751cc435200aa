// Flying fish units credited on arrival (also without a cattery) with their
// "+N" label and the cattery's bounce, the cattery level following fish ever
// earned and the lucky cat's visit cycle.

#include "engine/object/GameObject.h"
#include "engine/ui/WorldText.h"
#include "field/CoinContainer.h"
#include "field/UnitCattery.h"
#include "field/UnitLuckyCat.h"
#include "field/YardWorld.h"

namespace NimbraTest {
namespace {

using Nimbra::CoinContainer;
using Nimbra::UnitLuckyCat;

class CatteryCoinsLuckyTest : public YardTest {};

TEST_F(CatteryCoinsLuckyTest, AUnitRisesWaitsFliesAndIsCreditedOnlyWhenItLands) {
    Cats().RemoveCat(1);  // no producing cat in the way
    LoadYard();
    double before = Fish().FishNum();
    CoinContainer::GenGoldUnit({0, 0, 0}, 50);
    Nimbra::UnitBallPool* pool = CoinContainer::Instance()->_ballPool.Get();
    ASSERT_NE(pool, nullptr);
    Seconds(0.63);
    EXPECT_EQ(CoinContainer::Instance()->unitsInFlight(), 1);
    EXPECT_DOUBLE_EQ(Fish().FishNum(), before);
    // Risen to the side and up by the defaults.
    Engine::GameObject& holder = pool->gameObject();
    ASSERT_EQ(holder.childCount(), 1);
    Engine::Vector3 up = holder.GetChild(0)->transform().position();
    EXPECT_NEAR(up.x, -0.2f, 0.02f);
    EXPECT_NEAR(up.y, 0.5f, 0.02f);
    Seconds(5);
    EXPECT_EQ(CoinContainer::Instance()->unitsInFlight(), 0);
    EXPECT_DOUBLE_EQ(Fish().FishNum(), before + 50);
    EXPECT_EQ(Nimbra::UnitCattery::Instance()->iconFlights(), 1);
}

TEST_F(CatteryCoinsLuckyTest, AUnitShowsItsGainWhileRisingAndTheCatteryBouncesAtEachArrival) {
    Cats().RemoveCat(1);
    LoadYard();
    Nimbra::UnitCattery* cattery = Nimbra::UnitCattery::Instance();
    ASSERT_NE(cattery, nullptr);
    const Engine::Vector3 rest = cattery->transform().localScale();
    for (int i = 0; i < 3; ++i) CoinContainer::GenGoldUnit({0, 0, 0}, 1500);
    Seconds(0.3);
    Engine::GameObject& holder = CoinContainer::Instance()->_ballPool.Get()->gameObject();
    ASSERT_EQ(holder.childCount(), 3);
    Engine::Transform* gain = holder.GetChild(0)->transform().Find("Gain");
    ASSERT_NE(gain, nullptr);
    EXPECT_TRUE(gain->gameObject().activeInHierarchy());
    EXPECT_EQ(gain->GetComponent<Engine::WorldText>()->text(), "+1500");
    Seconds(0.9);  // on its way to the cattery: the label is gone
    EXPECT_FALSE(gain->gameObject().activeSelf());
    EXPECT_EQ(cattery->bounces(), 0);
    Seconds(4);
    EXPECT_EQ(cattery->bounces(), 3);
    EXPECT_NEAR(cattery->transform().localScale().x, rest.x, 1e-4);
    EXPECT_NEAR(cattery->transform().localScale().y, rest.y, 1e-4);
}

TEST_F(CatteryCoinsLuckyTest, FishIsCreditedEvenWithoutTheCattery) {
    Cats().RemoveCat(1);
    LoadYard();
    Engine::Destroy(Engine::GameObject::Find("Cattery"));
    Frames(1);
    ASSERT_EQ(Nimbra::UnitCattery::Instance(), nullptr);
    double before = Fish().FishNum();
    CoinContainer::GenGoldUnit({0, 0, 0}, 20);
    Seconds(3);
    EXPECT_DOUBLE_EQ(Fish().FishNum(), before + 20);
}

TEST_F(CatteryCoinsLuckyTest, TheCatteryLevelFollowsFishEverEarned) {
    Cats().RemoveCat(1);
    LoadYard();
    auto next = Cats().GetNextLevelCatteryTableDataItem();
    ASSERT_TRUE(next);
    Fish().IncreaseNum(next->Condition - Fish().FishAccNum() - 1, false);
    EXPECT_EQ(Cats().CatteryLevel(), 1);
    CoinContainer::GenGoldUnit({0, 0, 0}, 1);
    Seconds(5);
    EXPECT_EQ(Cats().CatteryLevel(), 2);
}

TEST_F(CatteryCoinsLuckyTest, TheLuckyCatVisitsAndDisappearingRestartsItsCycle) {
    LoadYard();
    UnitLuckyCat* lucky = UnitLuckyCat::Instance();
    ASSERT_NE(lucky, nullptr);
    float away = lucky->_t0;
    Seconds(away + 2);
    EXPECT_EQ(lucky->_state, UnitLuckyCat::kStateVisiting);
    EXPECT_GT(lucky->transform().position().x, lucky->_leftX);
    lucky->Disappear();
    EXPECT_FALSE(lucky->CanClick);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(lucky->transform().position().x, lucky->_leftX);
    // The killed walk does not carry it back in; the next visit comes after the full time away.
    Seconds(away - 1);
    EXPECT_EQ(lucky->_state, UnitLuckyCat::kStateAway);
    EXPECT_FLOAT_EQ(lucky->transform().position().x, lucky->_leftX);
    Seconds(2);
    EXPECT_EQ(lucky->_state, UnitLuckyCat::kStateVisiting);
    EXPECT_TRUE(lucky->CanClick);
}

}  // namespace
}  // namespace NimbraTest
