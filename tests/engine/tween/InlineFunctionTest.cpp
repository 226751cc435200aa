// The inline-buffer callable behind tween callbacks: empty states, captures
// kept inside or boxed, and each capture destroyed exactly once.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "engine/tween/InlineFunction.h"

using Engine::InlineFunction;

TEST(InlineFunction, EmptyFromNothingNullOrAnEmptyStdFunctionAndCallsDoNothing) {
    InlineFunction<int()> none;
    InlineFunction<int()> null = nullptr;
    InlineFunction<int()> fromEmpty = std::function<int()>{};
    int (*noPointer)() = nullptr;
    InlineFunction<int()> fromNullPointer = noPointer;
    for (InlineFunction<int()>* f : {&none, &null, &fromEmpty, &fromNullPointer}) {
        EXPECT_FALSE(*f);
        EXPECT_EQ((*f)(), 0);
    }
    InlineFunction<int()> full = std::function<int()>{[] { return 7; }};
    ASSERT_TRUE(full);
    EXPECT_EQ(full(), 7);
}

TEST(InlineFunction, SmallAndLargeCapturesAreCalledMovedAndDestroyedOnce) {
    auto life = std::make_shared<int>(0);
    std::array<char, 200> big{};  // larger than the buffer: kept on the heap
    big[199] = 3;
    InlineFunction<int(int)> small = [life](int x) { return x + *life; };
    InlineFunction<int(int)> large = [life, big](int x) { return x + big[199]; };
    EXPECT_EQ(life.use_count(), 3);
    EXPECT_EQ(small(1), 1);
    EXPECT_EQ(large(1), 4);

    InlineFunction<int(int)> moved = std::move(large);
    EXPECT_FALSE(large);  // NOLINT: a moved-from one is empty
    EXPECT_EQ(moved(2), 5);
    moved = std::move(small);
    EXPECT_EQ(life.use_count(), 2) << "the boxed capture went when it was replaced";
    EXPECT_EQ(moved(2), 2);
    moved.Reset();
    EXPECT_EQ(life.use_count(), 1);
    EXPECT_FALSE(moved);
}
