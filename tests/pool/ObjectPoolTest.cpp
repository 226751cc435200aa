/*
 * Runs one set of behaviour checks against two pool classes through a typed fixture, then checks
 * ObjectPool for counts, ownership, argument errors and the handle that a scoped Get returns. In
 * the typed tests the pool's callbacks append words such as "create1" or "release2" to a Journal,
 * and comparing those lines shows which callbacks ran and in what order. The callbacks keep a
 * reference to the Journal, so each test declares it before its pools: locals are destroyed in
 * reverse order, and the Journal must go last.
 */
#include "pool/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "pool/LinkedPool.h"
#include "support/LogCapture.h"

namespace {

using Nimbra::ArgumentError;
using Nimbra::ArgumentNullError;
using Nimbra::LinkedPool;
using Nimbra::ObjectPool;

// Objects with a serial number; the journal records every callback.
struct Item {
    // Make numbers from 1, so 0 marks an item that no Journal has numbered.
    int serial = 0;
};

struct Journal {
    std::vector<std::string> lines;
    std::vector<std::unique_ptr<Item>> owned;  // storage for raw-pointer pools

    // The serial is the vector's size after the push, so the first item gets 1 and the second 2.
    // Growth of the vector moves the unique_ptrs but not the items, so pointers handed out earlier
    // stay valid. The destroy callback only writes a line, which leaves an item readable after its
    // pool has dropped it.
    Item* Make() {
        owned.push_back(std::make_unique<Item>());
        owned.back()->serial = static_cast<int>(owned.size());
        lines.push_back("create" + std::to_string(owned.back()->serial));
        return owned.back().get();
    }
    // Note("get") called for item 2 appends "get2". The lambda keeps the bare pointer what, so
    // pass a string literal, and it captures this, so the Journal must stay where it is while a
    // pool uses it. The item must not be null.
    auto Note(const char* what) {
        return [this, what](Item* const& item) {
            lines.push_back(what + std::to_string(item->serial));
        };
    }
};

// Both pools behave alike except in storage; each kind builds one whose
// callbacks write to the journal.
struct ObjectPoolKind {
    // ObjectPool takes one argument more than LinkedPool, the 10 before maxSize. Both Make
    // functions share one signature so that the typed tests never see the difference.
    static auto Make(Journal& j, bool check = true, int maxSize = 100) {
        return std::make_unique<ObjectPool<Item*>>([&j] { return j.Make(); }, j.Note("get"),
                                                   j.Note("release"), j.Note("destroy"), check, 10,
                                                   maxSize);
    }
};
struct LinkedPoolKind {
    static auto Make(Journal& j, bool check = true, int maxSize = 100) {
        return std::make_unique<LinkedPool<Item*>>([&j] { return j.Make(); }, j.Note("get"),
                                                   j.Note("release"), j.Note("destroy"), check,
                                                   maxSize);
    }
};

// The fixture holds nothing; tests reach their pool through TypeParam::Make. Another pool class
// joins all the typed tests once its kind is added to PoolKinds.
template <class Kind>
class PoolTest : public ::testing::Test {};
using PoolKinds = ::testing::Types<ObjectPoolKind, LinkedPoolKind>;
TYPED_TEST_SUITE(PoolTest, PoolKinds);

TYPED_TEST(PoolTest, GetCreatesOnlyWhenEmptyAndHandsOutTheLastReleasedFirst) {
    Journal j;
    auto pool = TypeParam::Make(j);
    Item* a = pool->Get();
    Item* b = pool->Get();
    pool->Release(a);
    pool->Release(b);
    EXPECT_EQ(pool->CountInactive(), 2);
    EXPECT_EQ(pool->Get(), b);
    EXPECT_EQ(pool->Get(), a);
    EXPECT_EQ(pool->CountInactive(), 0);
    // a has serial 1 and b has serial 2. Releasing 1 then 2 makes the next gets log get2 then
    // get1, with no third create line.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"create1", "get1", "create2", "get2", "release1",
                                                 "release2", "get2", "get1"}));
}

TYPED_TEST(PoolTest, DoubleReleaseFailsWithTheCheckAndIsHeldTwiceWithout) {
    Journal j;
    auto checked = TypeParam::Make(j, true);
    Item* a = checked->Get();
    checked->Release(a);
    try {
        checked->Release(a);
        // ADD_FAILURE records the failure without throwing, so the handler below cannot mistake it
        // for the pool's exception.
        ADD_FAILURE() << "no failure";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "Trying to release an object that has already been released to the pool.");
    }
    EXPECT_EQ(checked->CountInactive(), 1);
    EXPECT_EQ(j.lines.back(), "release1");  // the failed release ran no callback

    auto unchecked = TypeParam::Make(j, false);
    Item* b = unchecked->Get();
    unchecked->Release(b);
    unchecked->Release(b);
    // The same pointer now counts as two held objects, so two later callers could be given one
    // item.
    EXPECT_EQ(unchecked->CountInactive(), 2);
}

TYPED_TEST(PoolTest, ReleaseIntoAFullPoolDestroysTheObject) {
    Journal j;
    auto pool = TypeParam::Make(j, true, 1);
    Item* a = pool->Get();
    Item* b = pool->Get();
    pool->Release(a);
    // a already fills the single place, so b goes to the destroy callback instead of being held; b
    // is serial 2, hence "destroy2".
    pool->Release(b);
    EXPECT_EQ(pool->CountInactive(), 1);
    EXPECT_EQ(j.lines.back(), "destroy2");
    EXPECT_EQ(pool->Get(), a);
}

TYPED_TEST(PoolTest, ClearDestroysEachHeldObjectOnceMostRecentFirst) {
    Journal j;
    auto pool = TypeParam::Make(j);
    Item* a = pool->Get();
    Item* b = pool->Get();
    Item* out = pool->Get();
    pool->Release(a);
    pool->Release(b);
    // Removes the create, get and release lines so that the comparison sees only what Clear itself
    // logs.
    j.lines.clear();
    pool->Clear();
    // b was released last, so its line comes first. Item 3 is still out and gets no destroy line.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"destroy2", "destroy1"}));
    EXPECT_EQ(pool->CountInactive(), 0);
    // The pool is usable again and still accepts what was out.
    pool->Release(out);
    EXPECT_EQ(pool->Get(), out);
}

TYPED_TEST(PoolTest, EmptyElementsAreNeitherHeldNorCounted) {
    NimbraTest::LogCapture log;
    Journal j;
    auto pool = TypeParam::Make(j);
    pool->Release(nullptr);
    EXPECT_EQ(pool->CountInactive(), 0);
    EXPECT_TRUE(log.HasPart("Release; empty object ignored"));
    // Neither the release nor the destroy callback ran; Note would have dereferenced the null
    // item.
    EXPECT_TRUE(j.lines.empty());
}

TYPED_TEST(PoolTest, ScopedGetReleasesAtTheEndOfItsScope) {
    Journal j;
    auto pool = TypeParam::Make(j);
    Item* seen = nullptr;
    {
        auto handle = pool->Get(seen);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(handle.Get(), seen);
        EXPECT_EQ(pool->CountInactive(), 0);
        // Both handles end with this scope. The moved-from one must be null by then, or the object
        // would be released twice.
        auto moved = std::move(handle);  // the move carries the duty to release
        EXPECT_EQ(handle.Get(), nullptr);
    }
    EXPECT_EQ(pool->CountInactive(), 1);
    EXPECT_EQ(pool->Get(), seen);
}

TEST(ObjectPoolTest, ConstructionFailuresNameTheirArgument) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* message;
        const char* param;
    };
    const auto create = [] { return std::make_unique<int>(); };
    using IntPool = ObjectPool<std::unique_ptr<int>>;
    using IntLinked = LinkedPool<std::unique_ptr<int>>;
    // Each constructor call is wrapped in a lambda so that it throws inside the loop's try block,
    // not while the table is built. For a missing create function the message is just the
    // argument's name. The two pools differ in one letter, "Max Size" against "Max size", and the
    // comparison is exact.
    const Case cases[] = {
        {"ObjectPool without create", [] { IntPool p(nullptr); }, "createFunc", "createFunc"},
        {"ObjectPool max 0", [&] { IntPool p(create, {}, {}, {}, true, 10, 0); },
         "Max Size must be greater than 0", "maxSize"},
        {"ObjectPool max -1", [&] { IntPool p({.createFunc = create, .maxSize = -1}); },
         "Max Size must be greater than 0", "maxSize"},
        {"LinkedPool without create", [] { IntLinked p(nullptr); }, "createFunc", "createFunc"},
        {"LinkedPool max 0", [&] { IntLinked p(create, {}, {}, {}, true, 0); },
         "Max size must be greater than 0", "maxSize"},
    };
    for (const Case& c : cases) {
        try {
            c.make();
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const ArgumentError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.what;
            EXPECT_EQ(e.ParamName(), c.param) << c.what;
        }
    }
    // A missing create function has its own error type, which callers can also catch as
    // std::invalid_argument.
    EXPECT_THROW(IntPool p(nullptr), ArgumentNullError);
    EXPECT_THROW(IntPool p(nullptr), std::invalid_argument);
}

TEST(ObjectPoolTest, CountsFollowTheObjectsThePoolMadeAndStillKnows) {
    Journal j;
    // Only the create function is given, so this also covers a pool whose other callbacks are left
    // out.
    ObjectPool<Item*> pool({.createFunc = [&] { return j.Make(); }, .maxSize = 1});
    EXPECT_EQ(pool.MaxSize(), 1);
    Item* a = pool.Get();
    Item* b = pool.Get();
    Item* c = pool.Get();
    EXPECT_EQ(pool.CountAll(), 3);
    EXPECT_EQ(pool.CountActive(), 3);

    pool.Release(a);
    EXPECT_EQ(pool.CountActive(), 2);
    pool.Release(b);  // pool full: b is dropped, no longer the pool's
    // Three were made and b was dropped, leaving 2: a inside and c outside. Active is the total
    // less the held ones, here 2 - 1 = 1.
    EXPECT_EQ(pool.CountAll(), 2);
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_EQ(pool.CountActive(), 1);

    pool.Clear();  // drops a; c is still out
    EXPECT_EQ(pool.CountAll(), 1);
    EXPECT_EQ(pool.CountInactive(), 0);
    EXPECT_EQ(pool.CountActive(), 1);
    // Clear freed the only place, so c is held this time and nothing stays active.
    pool.Release(c);
    EXPECT_EQ(pool.CountActive(), 0);

    pool.Dispose();
    EXPECT_EQ(pool.CountAll(), 0);
    EXPECT_EQ(pool.CountInactive(), 0);
}

TEST(ObjectPoolTest, OwningElementsComeBackAsTheSameObjectAndDieWithThePool) {
    auto alive = std::make_shared<int>(0);
    // Counts its living instances in a shared int, which the test can still read after the pool
    // and its objects are gone.
    struct Tracked {
        explicit Tracked(std::shared_ptr<int> c) : count(std::move(c)) { ++*count; }
        ~Tracked() { --*count; }
        std::shared_ptr<int> count;
    };
    // Kept only as an address to compare with, never dereferenced.
    const Tracked* first = nullptr;
    {
        ObjectPool<std::unique_ptr<Tracked>> pool([&] { return std::make_unique<Tracked>(alive); });
        EXPECT_GE(pool.Capacity(), 10u);
        auto a = pool.Get();
        first = a.get();
        pool.Release(std::move(a));
        auto again = pool.Get();
        EXPECT_EQ(again.get(), first);
        EXPECT_EQ(pool.CountAll(), 1);
        pool.Release(std::move(again));
        // One object is alive and the pool holds it, so the drop to 0 after the scope must come
        // from the pool's destruction.
        EXPECT_EQ(*alive, 1);
    }
    EXPECT_EQ(*alive, 0);  // held objects are freed with the pool
}

TEST(ObjectPoolTest, EmptyResultOfCreateIsReturnedUncountedWithoutGetCallback) {
    int gets = 0;
    // The cast makes the lambda return Item* rather than std::nullptr_t.
    ObjectPool<Item*> pool([] { return static_cast<Item*>(nullptr); },
                           [&](Item* const&) { ++gets; });
    EXPECT_EQ(pool.Get(), nullptr);
    EXPECT_EQ(pool.CountAll(), 0);
    EXPECT_EQ(gets, 0);
}

TEST(PooledObjectTest, HandleOutlivingItsPoolDropsTheObjectAndSaysSo) {
    NimbraTest::LogCapture log;
    auto pool =
        std::make_unique<ObjectPool<std::unique_ptr<int>>>([] { return std::make_unique<int>(5); });
    int* value = nullptr;
    auto handle = pool->Get(value);
    EXPECT_EQ(*value, 5);
    // The handle still holds the int at this point, so Dispose has an object to drop but no pool
    // to return it to.
    pool.reset();
    handle.Dispose();  // must not touch the dead pool (the sanitizer build checks)
    EXPECT_TRUE(log.HasPart("Dispose; the pool was destroyed first"));
    handle.Dispose();  // a second dispose does nothing
}

TEST(PooledObjectTest, FailedReleaseAtScopeEndIsLoggedNotThrown) {
    NimbraTest::LogCapture log;
    Journal j;
    ObjectPool<Item*> pool([&] { return j.Make(); });
    Item* item = nullptr;
    {
        auto handle = pool.Get(item);
        // The handle's destructor then releases the same item again, and the double-release check
        // rejects it. An exception leaving a destructor would by default end the program, so the
        // failure has to show up in the log instead.
        pool.Release(item);  // released by hand while the handle still holds it
    }
    EXPECT_TRUE(log.HasPart("Dispose; release failed; Trying to release an object"));
    EXPECT_EQ(pool.CountInactive(), 1);
}

}  // namespace
