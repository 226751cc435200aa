#pragma once
// Random picks from a list: shuffle, one item uniformly, one item by weight.
// Every draw comes from the game's shared random source (Engine::Random), in
// a fixed order, so a seeded run picks the same items. Works on any
// random-access range (std::vector, std::array, C arrays, spans).
// Callers: the merge result draw, the fake video's picture, award values.

#include <concepts>
#include <cstdint>
#include <iterator>
#include <limits>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>

#include "core/KLog.h"
#include "engine/platform/Random.h"

namespace Nimbra {

class Extensions {
public:
    Extensions() = delete;

    // Reorders `list` uniformly at random: for i from the last index down to
    // 0 (included, which still takes a draw) swaps items i and Range(0, i + 1).
    template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
    static void Shuffle(R&& list) {
        auto first = std::ranges::begin(list);
        for (int i = Count(list) - 1; i >= 0; --i) {
            const int j = Engine::Random::Range(0, i + 1);
            std::ranges::iter_swap(first + i, first + j);
        }
    }

    // One item drawn uniformly; the default value (no draw) when empty.
    template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
    static std::ranges::range_value_t<R> RandomItem(const R& list) {
        const int count = Count(list);
        if (count == 0) return {};
        return std::ranges::begin(list)[Engine::Random::Range(0, count)];
    }

    // One item drawn uniformly from the `count` items starting at `start`.
    // Both are clamped to the list; an empty part yields the default value
    // without a draw.
    template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
    static std::ranges::range_value_t<R> RandomItem(const R& list, int start, int count) {
        const int size = Count(list);
        const int from = start < 0 ? 0 : (start > size ? size : start);
        const int span = count < 0 ? 0 : (count > size - from ? size - from : count);
        if (span == 0) return {};
        return std::ranges::begin(list)[from + Engine::Random::Range(0, span)];
    }

    // One item drawn with probability proportional to `weightFunc(item)`:
    // r = Range(0, sum of weights), then the first item whose running sum
    // exceeds r strictly. Integer weights; `weightFunc` is asked once per item
    // for the sum and again on the walk to the pick, and must agree with itself. Items of weight 0
    // or less are never chosen. Yields the default value when the list is empty, no weight is
    // positive, or the weights add up beyond 32 bits (logged; the draw cannot span that).
    template <std::ranges::random_access_range R, class WeightFunc>
    requires std::ranges::sized_range<R> && std::integral<std::remove_cvref_t<
        std::invoke_result_t<WeightFunc&, std::ranges::range_reference_t<const R>>>>
    static std::ranges::range_value_t<R> RandomItemByWeight(const R& list,
                                                            WeightFunc&& weightFunc) {
        if (std::ranges::empty(list)) return {};
        std::int64_t sum = 0;
        for (const auto& item : list) sum += Positive(weightFunc(item));
        if (sum <= 0) return {};
        if (sum > std::numeric_limits<std::int32_t>::max()) {
            KLog::E("Extensions",
                    "RandomItemByWeight; weight sum exceeds 32 bits; sum=" + std::to_string(sum));
            return {};
        }
        const int r = Engine::Random::Range(0, static_cast<int>(sum));
        std::int64_t running = 0;
        for (const auto& item : list) {
            running += Positive(weightFunc(item));
            if (r < running) return item;
        }
        return {};
    }

private:
    template <class R>
    static int Count(const R& list) {
        return static_cast<int>(std::ranges::size(list));
    }
    static std::int64_t Positive(std::int64_t weight) { return weight > 0 ? weight : 0; }
};

}  // namespace Nimbra
