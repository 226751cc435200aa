/*
 * Checks random picks and shuffles against draws replayed from the same seed. The random source is
 * shared, so the usual pattern is to seed it, note the draws, seed it again and call the helper,
 * which must then give the result those draws imply. A second kind of check compares the next raw
 * value with a replay to count how many draws a helper took. That count matters because an extra
 * or missing draw would shift every later result from the same seed.
 */
#include "core/Extensions.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "support/LogCapture.h"

namespace {

using Engine::Random;
using Nimbra::Extensions;

// The draws a seed yields, so a test can say which draw a helper must make.
std::vector<int> DrawsAfterSeed(std::uint32_t seed,
                                const std::vector<std::pair<int, int>>& ranges) {
    // Seeds the shared source and leaves it advanced by one draw per range, so a caller must seed
    // again before running the helper under test. The upper bound is exclusive: {0, 4} yields 0 to
    // 3.
    Random::Seed(seed);
    std::vector<int> draws;
    for (auto [min, max] : ranges) draws.push_back(Random::Range(min, max));
    return draws;
}

// The raw value the source yields after `consumed` draws from `seed`.
std::uint32_t RawAfter(std::uint32_t seed, int consumed) {
    Random::Seed(seed);
    for (int i = 0; i < consumed; ++i) Random::Next();
    return Random::Next();
}

// Whether exactly `consumed` draws were taken since the source was seeded with `seed`.
::testing::AssertionResult ConsumedSince(std::uint32_t seed, int consumed) {
    // The next value is read before RawAfter seeds the source again. The check therefore uses up
    // the state it inspects and can be made only once after each seeding, as the last step.
    const std::uint32_t next = Random::Next();
    if (next == RawAfter(seed, consumed)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "not exactly " << consumed << " draws since seed " << seed;
}

TEST(ExtensionsTest, WeightedPickMapsEachDrawToTheItemWhoseRunningSumExceedsIt) {
    // Weights 1, 3, 0: r = 0 picks the first, r = 1..3 the second, the third never.
    const std::vector<std::string> items{"one", "three", "zero"};
    const auto weight = [](const std::string& s) { return s == "one" ? 1 : s == "three" ? 3 : 0; };
    std::set<int> seenDraws;
    // Seeds are tried until all four possible draws have appeared; if one never does within the
    // limit, the set comparison after the loop fails.
    for (std::uint32_t seed = 1; seed < 200 && seenDraws.size() < 4; ++seed) {
        const int r = DrawsAfterSeed(seed, {{0, 4}})[0];
        seenDraws.insert(r);
        Random::Seed(seed);
        // With r = 1 the running sum after "one" is 1, which does not exceed 1, so the walk goes
        // on to "three", where the sum 4 does.
        EXPECT_EQ(Extensions::RandomItemByWeight(items, weight), r == 0 ? "one" : "three")
            << "r=" << r;
    }
    EXPECT_EQ(seenDraws, (std::set<int>{0, 1, 2, 3}));
}

TEST(ExtensionsTest, WeightedPickYieldsTheDefaultWithoutADrawWhenNothingCanBeChosen) {
    NimbraTest::LogCapture log;
    struct Case {
        const char* what;
        std::vector<int> weights;
    };
    // Each row must give the default value. In the last one the sum is 4294967294, above the
    // signed 32-bit maximum of 2147483647, so it is refused and logged instead of wrapping round.
    const Case cases[] = {
        {"empty list", {}},
        {"all weights 0", {0, 0, 0}},
        {"only negative weights", {-4, 0}},
        {"sum beyond 32 bits", {INT_MAX, INT_MAX}},
    };
    for (const Case& c : cases) {
        std::vector<int> items;
        // Items count from 1, so a picked 0 can only be the default; the weight lookup takes the 1
        // off again.
        for (std::size_t i = 0; i < c.weights.size(); ++i) items.push_back(static_cast<int>(i) + 1);
        Random::Seed(9);
        const int picked =
            Extensions::RandomItemByWeight(items, [&](int item) { return c.weights[item - 1]; });
        EXPECT_EQ(picked, 0) << c.what;
        EXPECT_TRUE(ConsumedSince(9, 0)) << c.what << ": a draw was consumed";
    }
    EXPECT_TRUE(log.HasPart("RandomItemByWeight; weight sum exceeds 32 bits"));
}

TEST(ExtensionsTest, WeightedPickSkipsNonPositiveWeightsAndAsksEachWeightTwice) {
    int calls = 0;
    const std::vector<int> items{10, 20, 30};
    const auto weight = [&](int item) {
        ++calls;
        return item == 20 ? 5 : (item == 10 ? -3 : 0);
    };
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        Random::Seed(seed);
        EXPECT_EQ(Extensions::RandomItemByWeight(items, weight), 20);
    }
    // The first walk asks all 3 items and the second stops at 20, the second item, so a pick costs
    // 5 calls and 20 seeds cost 100. The upper limit of 120 would allow a full second walk.
    EXPECT_LE(calls, 20 * 6);
    EXPECT_GE(calls, 20 * 5);  // the second walk stops at the chosen item

    const std::vector<int> single{4};
    EXPECT_EQ(Extensions::RandomItemByWeight(single, [](int) { return 2; }), 4);
}

TEST(ExtensionsTest, RandomItemTakesTheDrawnIndexAndDrawsNothingWhenEmpty) {
    const std::vector<int> list{10, 20, 30, 40, 50};
    for (std::uint32_t seed = 0; seed < 10; ++seed) {
        const int index = DrawsAfterSeed(seed, {{0, 5}})[0];
        // Noting the index moved the source on, so it is seeded again to let the helper make the
        // same draw.
        Random::Seed(seed);
        EXPECT_EQ(Extensions::RandomItem(list), list[index]);
    }

    Random::Seed(3);
    EXPECT_EQ(Extensions::RandomItem(std::vector<std::string>{}), "");
    EXPECT_TRUE(ConsumedSince(3, 0));

    const int cArray[] = {7, 8};
    const std::array<int, 2> stdArray{7, 8};
    Random::Seed(5);
    const int fromC = Extensions::RandomItem(cArray);
    // The same seed gives the same draw, so both kinds of array must yield the same item.
    Random::Seed(5);
    EXPECT_EQ(Extensions::RandomItem(stdArray), fromC);
}

TEST(ExtensionsTest, RandomItemInAPartClampsThePartToTheList) {
    const std::vector<int> list{10, 20, 30, 40};
    struct Case {
        int start, count;
        int from, span;  // the part actually drawn from; span 0: default, no draw
    };
    // A negative start moves to 0 without shortening the count: {-3, 2} still covers two items.
    // {3, 10} is cut to the one item left, and {10, 5} starts at the end, 4, with nothing to draw
    // from.
    const Case cases[] = {
        {1, 2, 1, 2}, {-3, 2, 0, 2}, {3, 10, 3, 1}, {0, 99, 0, 4},
        {4, 1, 4, 0}, {2, -1, 2, 0}, {10, 5, 4, 0},
    };
    for (const Case& c : cases) {
        Random::Seed(11);
        const int picked = Extensions::RandomItem(list, c.start, c.count);
        if (c.span == 0) {
            EXPECT_EQ(picked, 0) << c.start << "," << c.count;
            EXPECT_TRUE(ConsumedSince(11, 0)) << c.start << "," << c.count;
        } else {
            // For {1, 2} the draw is 0 or 1, so the index is 1 or 2.
            const int index = c.from + DrawsAfterSeed(11, {{0, c.span}})[0];
            EXPECT_EQ(picked, list[index]) << c.start << "," << c.count;
        }
    }
}

TEST(ExtensionsTest, ShuffleSwapsFromTheLastIndexDownAndDrawsForIndexZeroToo) {
    std::vector<int> list{1, 2, 3, 4, 5, 6};
    std::vector<int> expected = list;
    // Index i swaps with a draw from 0 to i, so the ranges shrink from 6 to 1. The last can only
    // give 0 and changes nothing, but it still takes a draw, which makes six in all.
    const auto draws = DrawsAfterSeed(21, {{0, 6}, {0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 1}});
    for (int i = 5, d = 0; i >= 0; --i, ++d) std::swap(expected[i], expected[draws[d]]);

    Random::Seed(21);
    Extensions::Shuffle(list);
    EXPECT_EQ(list, expected);
    EXPECT_TRUE(ConsumedSince(21, 6));

    // The same for arrays; a single item stays and still takes one draw.
    std::array<int, 6> stdArray{1, 2, 3, 4, 5, 6};
    int cArray[] = {1, 2, 3, 4, 5, 6};
    // Seeding before each call gives both arrays the draws the vector had, so one expected order
    // serves for all three.
    Random::Seed(21);
    Extensions::Shuffle(stdArray);
    Random::Seed(21);
    Extensions::Shuffle(cArray);
    EXPECT_TRUE(std::equal(stdArray.begin(), stdArray.end(), expected.begin()));
    EXPECT_TRUE(std::equal(std::begin(cArray), std::end(cArray), expected.begin()));

    std::vector<std::string> one{"only"};
    Random::Seed(4);
    Extensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<std::string>{"only"});
    EXPECT_TRUE(ConsumedSince(4, 1));
}

}  // namespace
