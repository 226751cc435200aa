/*
 * Checks the process-wide pools reached through static Get, Release and Pool calls: which object
 * comes back, what state it is in, and how many a pool holds. Released objects stay in these pools
 * after a test ends, so the counts and addresses expected here hold only while no other test uses
 * the same pool type. Plain objects return as they were released, while collections return empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "pool/CollectionPool.h"
#include "pool/GenericPool.h"

namespace {

using Nimbra::DictionaryPool;
using Nimbra::GenericPool;
using Nimbra::HashSetPool;
using Nimbra::ListPool;
using Nimbra::UnsafeGenericPool;

// Each test uses its own record types: the static pools live for the process.
struct TimerLike {
    int id = 0;
};
struct ParamLike {
    std::string name;
};

TEST(StaticPoolsTest, GenericPoolsReuseObjectsOnePoolPerClassAndType) {
    auto first = GenericPool<TimerLike>::Get();
    first->id = 42;
    // The address is noted before the move, which leaves first null.
    TimerLike* address = first.get();
    GenericPool<TimerLike>::Release(std::move(first));

    // A separate pool for the unchecked class and for another type.
    EXPECT_NE(UnsafeGenericPool<TimerLike>::Get().get(), address);
    // ParamLike objects are never taken or released here, so a count above 0 would mean that types
    // share a pool.
    EXPECT_EQ(GenericPool<ParamLike>::Pool().CountInactive(), 0);

    auto again = GenericPool<TimerLike>::Get();
    EXPECT_EQ(again.get(), address);
    EXPECT_EQ(again->id, 42);  // reused as released: callers reset their records
    GenericPool<TimerLike>::Release(std::move(again));

    TimerLike* scoped = nullptr;
    {
        // The handle takes the one held object, so the count is 0 inside the scope and 1 again
        // after it.
        auto handle = GenericPool<TimerLike>::Get(scoped);
        EXPECT_EQ(scoped, address);
        EXPECT_EQ(GenericPool<TimerLike>::Pool().CountInactive(), 0);
    }
    EXPECT_EQ(GenericPool<TimerLike>::Pool().CountInactive(), 1);
}

TEST(StaticPoolsTest, CollectionsComeBackEmptyWithTheirStorage) {
    auto list = ListPool<int>::Get();
    list->assign(100, 7);
    // At least 100 after the assign. Finding the same value later shows that the list was emptied
    // without giving up its memory.
    const auto capacity = list->capacity();
    ListPool<int>::Release(std::move(list));
    auto reused = ListPool<int>::Get();
    EXPECT_TRUE(reused->empty());
    EXPECT_EQ(reused->capacity(), capacity);
    ListPool<int>::Release(std::move(reused));

    auto set = HashSetPool<int>::Get();
    set->insert({1, 2, 3});
    HashSetPool<int>::Release(std::move(set));
    EXPECT_TRUE(HashSetPool<int>::Get()->empty());

    // Filled by the scoped Get and kept after the handle has returned the map, to recognise the
    // same object below.
    std::unordered_map<std::string, int>* map = nullptr;
    {
        auto handle = DictionaryPool<std::string, int>::Get(map);
        (*map)["a"] = 1;
    }
    auto sameMap = DictionaryPool<std::string, int>::Get();
    EXPECT_EQ(sameMap.get(), map);
    EXPECT_TRUE(sameMap->empty());
}

TEST(StaticPoolsTest, EveryStaticPoolStartsWithRoomForTenAndHoldsAtMostTenThousand) {
    struct Case {
        const char* what;
        std::size_t capacity;
        int maxSize;
    };
    // These element types are used only in this table, so each capacity is the starting one, not
    // one grown by earlier releases.
    const Case cases[] = {
        {"GenericPool", GenericPool<int>::Pool().Capacity(), GenericPool<int>::Pool().MaxSize()},
        {"UnsafeGenericPool", UnsafeGenericPool<int>::Pool().Capacity(),
         UnsafeGenericPool<int>::Pool().MaxSize()},
        {"ListPool", ListPool<char>::Pool().Capacity(), ListPool<char>::Pool().MaxSize()},
        {"HashSetPool", HashSetPool<char>::Pool().Capacity(), HashSetPool<char>::Pool().MaxSize()},
        {"DictionaryPool", DictionaryPool<char, int>::Pool().Capacity(),
         DictionaryPool<char, int>::Pool().MaxSize()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.capacity, 10u) << c.what;
        EXPECT_EQ(c.maxSize, 10000) << c.what;
    }

    // The 10001st release in a row is dropped.
    std::vector<std::unique_ptr<long>> out;
    // All 10001 objects must be out at once. Releasing each before the next Get would pass one
    // object round and never fill the pool.
    for (int i = 0; i < 10001; ++i) out.push_back(UnsafeGenericPool<long>::Get());
    for (auto& p : out) UnsafeGenericPool<long>::Release(std::move(p));
    EXPECT_EQ(UnsafeGenericPool<long>::Pool().CountInactive(), 10000);
}

}  // namespace
