/*
 * Turns the system's local time into ticks and converts between ticks, civil dates and ISO text.
 * Readings go through the one source held in Slot, which SetSource swaps. The calendar helpers all
 * rest on the DaysFromCivil and CivilFromDays pair, which count days from 1970 and are moved to
 * year 1 by kEpochDays.
 */
#include "engine/time/WallClock.h"

#include <charconv>
#include <chrono>
#include <ctime>

#include <fmt/format.h>

namespace Engine {

namespace {

std::unique_ptr<WallClockSource>& Slot() {
    // Made on first use, so a clock reading during static initialisation still finds a source. The
    // slot is never left null, because SetSource puts a system clock in place of null.
    static std::unique_ptr<WallClockSource> s_source = std::make_unique<SystemWallClock>();
    return s_source;
}

// Days since 1970-01-01 of a civil date (H. Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last. 1970-01-01 becomes year 1969,
    // day 306: era 4, day 135080 of the era, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The -3 wraps in unsigned arithmetic and still gives the right month, 0 for March to 11 for
    // February.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    // Division truncates toward zero, so negative days are moved down first to get the era below.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March-based year before, so the civil year is one more.
    y += m <= 2;
}

// Constant-initialised: dates computed during other files' static
// initialisation must not see it still zero.
constexpr std::int64_t kEpochDays = DaysFromCivil(1, 1, 1);  // 0001-01-01 relative to 1970
constexpr std::int64_t kTicksPerDay = 86400LL * kTicksPerSecond;

bool ReadInt(std::string_view s, std::size_t pos, std::size_t len, int& out) {
    if (pos + len > s.size()) return false;
    auto r = std::from_chars(s.data() + pos, s.data() + pos + len, out);
    // The whole field must be used up: "7:" read as two digits stops early and fails.
    return r.ec == std::errc() && r.ptr == s.data() + pos + len;
}

}  // namespace

std::int64_t SystemWallClock::NowTicks() const {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // The broken-down time has whole seconds only, so the microseconds are taken apart here and
    // added as 10 ticks each.
    auto sub = duration_cast<microseconds>(now.time_since_epoch()).count() % 1'000'000;
    if (sub < 0) sub += 1'000'000;
    const std::int64_t system =
        WallClock::TicksFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                  local.tm_hour, local.tm_min, local.tm_sec) +
        sub * 10;
    // The shift is applied last, with 0 as the lower bound, so a large negative offset stops at
    // the first tick.
    return detail::SaturatedShift(system, _offset, 0);
}

std::int64_t WallClock::NowTicks() {
    return Source().NowTicks();
}
WallClockSource& WallClock::Source() {
    return *Slot();
}

void WallClock::SetSource(std::unique_ptr<WallClockSource> source) {
    // The old source is destroyed here, so a reference kept from Source() must not be used
    // afterwards.
    Slot() = source ? std::move(source) : std::make_unique<SystemWallClock>();
}

std::int64_t WallClock::TicksFromCivil(int year, int month, int day, int hour, int minute,
                                       int second) {
    // Nothing is range-checked here; the caller must pass a real date, as ParseIso8601 does for
    // month and day.
    std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpochDays;
    return days * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond;
}

int WallClock::YearOfTicks(std::int64_t ticks) {
    std::int64_t days = ticks / kTicksPerDay;
    // Rounds down for instants before year 1: tick -1 falls on day -1, in year 0.
    if (ticks % kTicksPerDay < 0) --days;
    std::int64_t y;
    unsigned m, d;
    CivilFromDays(days + kEpochDays, y, m, d);
    return static_cast<int>(y);
}

std::optional<std::int64_t> WallClock::ParseIso8601(std::string_view s) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    // The length test comes first so that the fixed positions can be read. Only lengths 10, 16 and
    // 19 get through, so a fraction or zone suffix is rejected.
    if (s.size() < 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
    if (!ReadInt(s, 0, 4, y) || !ReadInt(s, 5, 2, mo) || !ReadInt(s, 8, 2, d)) return std::nullopt;
    if (s.size() > 10) {
        if ((s[10] != 'T' && s[10] != ' ') || s.size() < 16 || s[13] != ':') return std::nullopt;
        if (!ReadInt(s, 11, 2, h) || !ReadInt(s, 14, 2, mi)) return std::nullopt;
        if (s.size() > 16) {
            if (s.size() != 19 || s[16] != ':' || !ReadInt(s, 17, 2, sec)) return std::nullopt;
        }
    }
    // The month must be checked before it indexes kDays below.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || sec > 59) return std::nullopt;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 and 2024 are leap years, 1900 is not.
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > kDays[mo - 1] + (mo == 2 && leap ? 1 : 0)) return std::nullopt;
    return TicksFromCivil(y, mo, d, h, mi, sec);
}

std::string WallClock::FormatIso8601(std::int64_t ticks) {
    std::int64_t days = ticks / kTicksPerDay;
    std::int64_t rest = ticks % kTicksPerDay;
    if (rest < 0) {
        rest += kTicksPerDay;
        --days;
    }
    std::int64_t y;
    unsigned m, d;
    CivilFromDays(days + kEpochDays, y, m, d);
    // Drops the part below a second, so parsing the text back gives the same ticks only for whole
    // seconds. Example: 45296 seconds prints as 12:34:56.
    std::int64_t secs = rest / kTicksPerSecond;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", y, m, d, secs / 3600, secs / 60 % 60,
                       secs % 60);
}

ScopedWallClock::ScopedWallClock(std::unique_ptr<WallClockSource> source) {
    WallClock::SetSource(std::move(source));
}
ScopedWallClock::~ScopedWallClock() {
    // Installs a fresh system clock, not the source that was there before, so an inner scope does
    // not bring back an outer one's clock.
    WallClock::SetSource(nullptr);
}

}  // namespace Engine
