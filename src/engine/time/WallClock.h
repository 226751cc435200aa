#pragma once
// The local wall clock in ticks (100 ns since 0001-01-01 00:00, local time),
// behind a replaceable source: the system clock by default; a manual clock
// for tests and the driver's --clock, which may follow the frames' real time.
// Main thread only.

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
// Ticks of 10000-01-01: clocks stay in [0, kMaxWallTicks], so a difference of
// two clock readings never overflows however far the clock is shifted.
inline constexpr std::int64_t kMaxWallTicks = 3'652'059LL * 86'400 * kTicksPerSecond;

namespace detail {
// `ticks` + `shift`, held inside [-kMaxWallTicks, kMaxWallTicks] (or [0, ...]
// with `lo` 0); both inputs may be anything.
inline std::int64_t SaturatedShift(std::int64_t ticks, std::int64_t shift,
                                   std::int64_t lo = -kMaxWallTicks) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(ticks, shift, &sum)) sum = shift < 0 ? lo : kMaxWallTicks;
    return sum < lo ? lo : sum > kMaxWallTicks ? kMaxWallTicks : sum;
}

// Whole ticks of a shift in seconds, carrying the fraction to the next one so
// that many small frame steps add up exactly.
struct TickRounding {
    double remainder = 0;
    std::int64_t Take(double seconds) {
        double exact = seconds * static_cast<double>(kTicksPerSecond) + remainder;
        // Past twice the clock's whole range a shift is saturated anyway.
        constexpr double kBound = 2.0 * static_cast<double>(kMaxWallTicks);
        if (!(exact > -kBound)) exact = -kBound;  // also NaN
        if (exact > kBound) exact = kBound;
        auto whole = static_cast<std::int64_t>(std::llround(exact));
        remainder = exact - static_cast<double>(whole);
        return whole;
    }
};
}  // namespace detail

class WallClockSource {
public:
    virtual ~WallClockSource() = default;
    virtual std::int64_t NowTicks() const = 0;
    // Moves the clock by `seconds` (may be negative).
    virtual void Shift(double seconds) = 0;
    // Called once a frame with its real seconds.
    virtual void OnFrame(double realDt) { (void)realDt; }
};

// The system's local time, plus any shift applied.
class SystemWallClock : public WallClockSource {
public:
    std::int64_t NowTicks() const override;
    void Shift(double seconds) override {
        _offset = detail::SaturatedShift(_offset, _rounding.Take(seconds));
    }

private:
    std::int64_t _offset = 0;
    detail::TickRounding _rounding;
};

// A clock that moves only when told, or with the frames when followFrames is set.
class ManualWallClock : public WallClockSource {
public:
    explicit ManualWallClock(std::int64_t ticks, bool followFrames = false)
        : _ticks(ticks), _followFrames(followFrames) {}
    std::int64_t NowTicks() const override { return _ticks; }
    void Shift(double seconds) override {
        _ticks = detail::SaturatedShift(_ticks, _rounding.Take(seconds), 0);
    }
    void OnFrame(double realDt) override {
        if (_followFrames) Shift(realDt);
    }
    void Set(std::int64_t ticks) { _ticks = ticks; }

private:
    std::int64_t _ticks;
    bool _followFrames;
    detail::TickRounding _rounding;
};

class WallClock {
public:
    static std::int64_t NowTicks();
    static WallClockSource& Source();
    // Replaces the source (null: back to the system clock).
    static void SetSource(std::unique_ptr<WallClockSource> source);
    static void Shift(double seconds) { Source().Shift(seconds); }
    // Called by the Runtime's time phase.
    static void AdvanceWithFrame(double realDt) { Source().OnFrame(realDt); }

    // Calendar helpers (proleptic Gregorian).
    static std::int64_t TicksFromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                                       int second = 0);
    // The calendar year of an instant.
    static int YearOfTicks(std::int64_t ticks);
    // "YYYY-MM-DDTHH:MM:SS" (or a space instead of 'T', seconds optional, a
    // date alone); null when malformed or out of range.
    static std::optional<std::int64_t> ParseIso8601(std::string_view text);
    static std::string FormatIso8601(std::int64_t ticks);
};

// Installs a source for the lifetime of the object, then restores the system clock.
class ScopedWallClock {
public:
    explicit ScopedWallClock(std::unique_ptr<WallClockSource> source);
    ~ScopedWallClock();
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;
};

}  // namespace Engine
