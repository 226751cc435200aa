// Scene-object pools: items made from a template under the pool's object,
// reused, capped at 100 held, hooks overridable, links that notice death.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"
#include "pool/CustomGOPool.h"
#include "pool/PoolErrors.h"
#include "support/LogCapture.h"

using Engine::GameObject;
using Engine::Runtime;

namespace {

// Two separate item types, so that a template can be built whose component is not the one the pool
// looks for.
class TestItem : public Nimbra::CustomPoolGO {};
class OtherItem : public Nimbra::CustomPoolGO {};

class TestItemPool : public Nimbra::CustomGOPool<TestItem> {};

// Overrides the hooks the way the cat pool does: names what it makes and gives back.
class NamingPool : public Nimbra::CustomGOPool<TestItem> {
public:
    std::vector<std::string> calls;

protected:
    // The base returns null when there is no template or the instance lacks its component, so the
    // name is set only on a real item. The call is noted either way.
    TestItem* OnCreateItem() override {
        TestItem* item = CustomGOPool::OnCreateItem();
        calls.push_back("create");
        if (item) item->gameObject().SetName("new");
        return item;
    }
    // The base runs first and deactivates the item; the new name shows that this override ran too.
    void OnReleaseItem(Nimbra::CustomPoolGO* obj) override {
        CustomGOPool::OnReleaseItem(obj);
        calls.push_back("release");
        obj->gameObject().SetName("0-0");
    }
};

// Gives items back without deactivating them (a pool that parks its actors
// off screen instead): what deactivation would stop must be stopped anyway.
class ParkingPool : public Nimbra::CustomGOPool<TestItem> {
protected:
    // Leaves out the base call on purpose of this pool's design, so a held item stays active in
    // the scene and its tweens and routines are not stopped by deactivation.
    void OnReleaseItem(Nimbra::CustomPoolGO* obj) override {
        obj->transform().SetLocalPosition({100, 100, 0});
    }
    // Nothing to undo, because the item was never deactivated.
    void OnGetItem(Nimbra::CustomPoolGO*) override {}
};

// Counts frames while its routine runs.
class Ticker : public Engine::Component {
public:
    int ticks = 0;
    // Has no end of its own, so a count that stands still means that something stopped the
    // routine.
    Engine::Routine Count() {
        for (;;) {
            ++ticks;
            co_await Engine::NextFrame{};
        }
    }
};

// The type is a name looked up in the component registry, so it must be one that SetUp registers.
// The braces matter: the innermost pair makes a key and value, the next an object, and the outer
// one an array holding that object.
std::shared_ptr<const Engine::Template> ItemTemplate(const char* type = "TestItem") {
    return std::make_shared<Engine::Template>(
        "Test/Item", nlohmann::json{{"name", "Item"}, {"components", {{{"type", type}}}}});
}

class CustomGOPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ComponentRegistry::Register<TestItem>("TestItem");
        Engine::ComponentRegistry::Register<Ticker>("Ticker");
        Engine::ComponentRegistry::Register<OtherItem>("OtherItem");
    }
    // The registry is shared by the whole process, so the names are taken out again for other
    // tests.
    void TearDown() override {
        Engine::ComponentRegistry::Unregister("TestItem");
        Engine::ComponentRegistry::Unregister("OtherItem");
        Engine::ComponentRegistry::Unregister("Ticker");
    }
    // The template has to be set before the first GetItem or Prewarm, since a pool without one
    // makes nothing.
    template <class P>
    P* MakePool(const char* itemType = "TestItem") {
        P* pool = GameObject::Create("Pool")->AddComponent<P>();
        pool->itemTemplate = ItemTemplate(itemType);
        return pool;
    }
    // Destroyed objects go only when a frame is stepped, which is why tests call Step before they
    // count children or test handles.
    Runtime rt;
};

}  // namespace

TEST_F(CustomGOPoolTest, ReleasedItemIsInactiveUnderThePoolAndComesBackOnTheNextGet) {
    auto* pool = MakePool<TestItemPool>();
    TestItem* a = pool->GetItem();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->gameObject().activeInHierarchy());
    EXPECT_EQ(a->gameObject().parent(), &pool->gameObject());
    EXPECT_EQ(a->Pool(), &pool->Pool());

    pool->ReleaseItem(a);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(a->gameObject().parent(), &pool->gameObject());
    EXPECT_EQ(pool->GetItem(), a);
    // CountAll covers items handed out as well as held ones, so 1 shows that the second get made
    // nothing new.
    EXPECT_EQ(pool->CountAll(), 1);

    EXPECT_TRUE(a->ReleaseToPool()) << "an item gives itself back";
    EXPECT_EQ(pool->CountInactive(), 1);
    // The refused release changes nothing: the item is still held, so the same call below throws
    // again and its text can be checked.
    EXPECT_THROW(pool->ReleaseItem(a), std::logic_error);
    try {
        pool->ReleaseItem(a);
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), Nimbra::kPoolDoubleReleaseMessage);
    }
}

TEST_F(CustomGOPoolTest, HoldsAtMostAHundredAndDestroysTheRest) {
    auto* pool = MakePool<TestItemPool>();
    std::vector<TestItem*> items;
    // All 101 are out at the same time, so the limit applies to held items and not to those in
    // use.
    for (int i = 0; i < 101; ++i) items.push_back(pool->GetItem());
    for (TestItem* item : items) pool->ReleaseItem(item);
    EXPECT_EQ(pool->CountInactive(), 100);
    // The last item released finds 100 already held. It can still be read here because its
    // destruction waits for the end of the frame.
    EXPECT_EQ(items.back()->Pool(), nullptr) << "the destroyed item's link is cleared";
    // The handle is taken before the step; afterwards the raw pointer would dangle, while the
    // handle turns false.
    Engine::Handle<GameObject> extra = &items.back()->gameObject();
    rt.Step(0.016);
    EXPECT_FALSE(extra) << "the 101st is destroyed at the end of the frame";
    EXPECT_EQ(pool->gameObject().childCount(), 100);

    // Clear also leaves the objects in place until the next step. A total of 0 afterwards shows
    // that the overflow item is no longer counted either.
    pool->Clear();
    rt.Step(0.016);
    EXPECT_EQ(pool->gameObject().childCount(), 0);
    EXPECT_EQ(pool->CountAll(), 0);
}

TEST_F(CustomGOPoolTest, PrewarmMakesItemsHeldSoLaterGetsMakeNone) {
    auto* pool = MakePool<TestItemPool>();
    TestItem* out = pool->GetItem();  // one already handed out counts
    // The argument is the total wanted, not the number to add: with 1 item out, Prewarm(4) makes
    // 3.
    pool->Prewarm(4);
    EXPECT_EQ(pool->CountAll(), 4);
    EXPECT_EQ(pool->CountInactive(), 3);
    std::vector<TestItem*> items{out};
    for (int i = 0; i < 3; ++i) items.push_back(pool->GetItem());
    EXPECT_EQ(pool->CountAll(), 4) << "the prewarmed items are handed out, none made";
    for (TestItem* item : items) EXPECT_TRUE(item->gameObject().activeSelf());

    // The limit applies to the total too, so the 4 items already out count towards it.
    pool->Prewarm(500);
    EXPECT_EQ(pool->CountAll(), Nimbra::CustomGOPoolBase::kMaxSize) << "never more than it holds";

    auto* empty = GameObject::Create("Empty")->AddComponent<TestItemPool>();
    empty->Prewarm(3);  // no template: nothing made, no endless loop
    EXPECT_EQ(empty->CountAll(), 0);
}

TEST_F(CustomGOPoolTest, OverriddenHooksAreTheOnesCalled) {
    auto* pool = MakePool<NamingPool>();
    TestItem* a = pool->GetItem();
    EXPECT_EQ(a->gameObject().name(), "new");
    pool->ReleaseItem(a);
    EXPECT_EQ(a->gameObject().name(), "0-0");
    EXPECT_FALSE(a->gameObject().activeSelf()) << "the base release still runs";
    // One get and one release give one call to each hook, in that order.
    EXPECT_EQ(pool->calls, (std::vector<std::string>{"create", "release"}));
}

TEST_F(CustomGOPoolTest, ItemWithoutTheComponentOrTemplateGivesNothing) {
    NimbraTest::LogCapture log;
    // The template is valid and an instance does get made; only then does the pool find that
    // TestItem is missing from it.
    auto* wrong = MakePool<TestItemPool>("OtherItem");
    EXPECT_EQ(wrong->GetItem(), nullptr);
    EXPECT_TRUE(log.HasPart("item lacks its component"));
    auto* none = GameObject::Create("Empty")->AddComponent<TestItemPool>();
    EXPECT_EQ(none->GetItem(), nullptr);
    EXPECT_TRUE(log.HasPart("no item template"));
    // The rejected instance is still a child of the pool until this step.
    rt.Step(0.016);
    EXPECT_EQ(wrong->gameObject().childCount(), 0) << "the useless instance is destroyed";
}

TEST_F(CustomGOPoolTest, LinksNoticeDestroyedPoolsAndItems) {
    NimbraTest::LogCapture log;
    auto* pool = MakePool<TestItemPool>();
    TestItem* a = pool->GetItem();
    TestItem* b = pool->GetItem();
    pool->ReleaseItem(a);
    pool->ReleaseItem(b);
    // The pool is not told, so its list of held items still has an entry for the destroyed one,
    // which GetItem has to pass over.
    Engine::Destroy(&b->gameObject());  // by someone else, while held
    rt.Step(0.016);
    EXPECT_EQ(pool->GetItem(), a) << "the destroyed item is never handed out";
    // With the only live held item already out, this one is newly made.
    TestItem* c = pool->GetItem();
    EXPECT_NE(c, nullptr);

    // As a child of the pool it would be destroyed along with it, and the checks below would read
    // a dead object.
    c->gameObject().SetParent(nullptr);  // moved out of the pool's tree
    Engine::Destroy(&pool->gameObject());
    rt.Step(0.016);
    EXPECT_EQ(c->Pool(), nullptr);
    EXPECT_FALSE(c->ReleaseToPool());
    auto* loose = GameObject::Create("Loose")->AddComponent<TestItem>();
    EXPECT_FALSE(loose->ReleaseToPool()) << "an item placed by hand has no pool";
}

TEST_F(CustomGOPoolTest, AnItemReleasedMidTweenComesBackCleanFromAnyPool) {
    // The ticker sits on a child, so the test also shows that the clean-up reaches below the
    // item's own object.
    const auto withChild = std::make_shared<Engine::Template>(
        "Test/Actor",
        nlohmann::json{
            {"name", "Actor"},
            {"components", {{{"type", "TestItem"}}}},
            {"children", {{{"name", "Label"}, {"components", {{{"type", "Ticker"}}}}}}}});
    // The plain pool deactivates what it holds and the parking pool does not, so the second pass
    // proves that the clean-up does not rely on deactivation.
    for (bool parking : {false, true}) {
        SCOPED_TRACE(parking ? "parking pool" : "plain pool");
        // The two pools are different types, so what the rest of the pass needs is kept through
        // their common base.
        Nimbra::CustomGOPoolBase* base = nullptr;
        TestItem* actor = nullptr;
        if (parking) {
            auto* pool = GameObject::Create("Parking")->AddComponent<ParkingPool>();
            pool->itemTemplate = withChild;
            base = pool;
            actor = pool->GetItem();
        } else {
            auto* pool = GameObject::Create("Plain")->AddComponent<TestItemPool>();
            pool->itemTemplate = withChild;
            base = pool;
            actor = pool->GetItem();
        }
        ASSERT_NE(actor, nullptr);
        GameObject& label = *actor->gameObject().FindChild("Label");
        auto* ticker = label.GetComponent<Ticker>();

        // First use: a walk under way, a counting routine, lifted to another layer.
        bool completed = false;
        Engine::Tweens::Move(actor->transform(), {10, 0, 0}, 1.0f).OnComplete([&] {
            completed = true;
        });
        ticker->StartRoutine(ticker->Count());
        actor->gameObject().SetLayer(5);
        label.SetLayer(5);
        // Ten frames are about 0.17 s of a walk that takes 1 s, so it is well under way but not
        // done when the item is released.
        for (int i = 0; i < 10; ++i) rt.Step(1.0 / 60);
        // Makes sure the walk really started; otherwise the checks for a stopped one would pass
        // for nothing.
        ASSERT_GT(actor->transform().position().x, 0.0f);

        actor->ReleaseToPool();
        EXPECT_EQ(actor->gameObject().layer(), 0);
        EXPECT_EQ(label.layer(), 0);
        // Read after the release, so for the parking pool it includes the move to its parking
        // place.
        const Engine::Vector3 parked = actor->transform().position();
        const int ticks = ticker->ticks;
        // 90 frames are 1.5 s, more than the 0.83 s the walk had left, so a walk that survived the
        // release would have moved the actor and completed by now.
        for (int i = 0; i < 90; ++i) rt.Step(1.0 / 60);
        EXPECT_EQ(actor->transform().position(), parked) << "the old walk moved it";
        EXPECT_FALSE(completed) << "the old walk completed";
        EXPECT_EQ(ticker->ticks, ticks) << "the old routine ran on";
        EXPECT_FALSE(Engine::Tweens::IsTweening(actor->transform()));
        EXPECT_EQ(base->CountInactive(), 1);
        // Takes the held actor with it, so the next pass starts without leftovers from this one.
        Engine::Destroy(&base->gameObject());
        rt.Step(1.0 / 60);
    }
}
