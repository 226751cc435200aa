#pragma once
// Field checks that records run after being read from a save text (a file or
// the host's save set). Out-of-range values are clamped and logged; a check
// returns false when the record cannot be trusted at all, and save storage
// then treats the text as damaged (restored from the backup if it can be).
// Each record declares, in its namespace,
//     bool CheckRecord(T& record);
// found by StorageHelper through argument-dependent lookup.

#include <cmath>
#include <cstdint>
#include <string_view>

#include <fmt/format.h>

#include "core/KLog.h"

namespace Nimbra::RecordChecks {

// Upper bound of saved counts: far beyond play, and far enough below the
// 32-bit limit that sums of a few counts and further increments stay exact.
inline constexpr std::int32_t kMaxCount = 1'000'000'000;

// Ticks (100 ns) of 1 January 2000 and of 1 January 3000, local time, from
// year 1; a saved wall-clock time outside them is not believed.
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kEraStartTicks = 630'822'816'000'000'000;
inline constexpr std::int64_t kEraEndTicks = 946'392'768'000'000'000;
// Longest sum of play or away time believed: a thousand years.
inline constexpr std::int64_t kMaxDurationTicks = 1000LL * 366 * 86'400 * kTicksPerSecond;

// Holds `value` inside [lo, hi]; logs and returns true when it had to.
template <class T>
bool Clamp(T& value, T lo, T hi, std::string_view record, std::string_view field) {
    if (value >= lo && value <= hi) return false;
    const T was = value;
    value = value < lo ? lo : hi;
    KLog::W("KQ[StorageHelper]",
            fmt::format("Load; value out of range, clamped; record={}; field={}; value={}; now={}",
                        record, field, was, value));
    return true;
}

// A saved wall-clock time outside the era becomes 0 ("never"), logged.
inline void CheckWallTicks(std::int64_t& ticks, std::string_view record, std::string_view field) {
    if (ticks == 0 || (ticks >= kEraStartTicks && ticks <= kEraEndTicks)) return;
    KLog::W("KQ[StorageHelper]",
            fmt::format("Load; time outside 2000..3000, taken as never; record={}; field={}; "
                        "value={}",
                        record, field, ticks));
    ticks = 0;
}

}  // namespace Nimbra::RecordChecks
