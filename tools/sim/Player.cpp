#include "Player.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "SimGame.h"

namespace Nimbra::Sim {

namespace {

// Game seconds the home screen may take to open the offline award's panel.
constexpr double kPanelWaitSeconds = 3;

// Follows one run and writes its record: levels, buys, minutes, returns.
class Tracker {
public:
    Tracker(RunRecord& record, SimGame& game) : _r(record), _game(game) {}

    // Seconds since the first launch: game time played plus the absences.
    double Now() const { return _absent + _game.PlayedSeconds(); }
    void AddAbsence(double seconds) { _absent += seconds; }

    void StartSession() { _lastBuy = Now(); }

    void Bought() {
        ++_buys;
        const double now = Now();
        _r.waits.push_back({now, now - _lastBuy});
        _lastBuy = now;
    }
    void Merged() { ++_merges; }

    // After every frame: levels and special cats as they appear, a row per
    // minute. Both change only when a cat enters or leaves the yard.
    void Observe(bool playing) {
        const double now = Now();
        if (const auto pool = _game.PoolSignature(); pool != _pool) {
            _pool = pool;
            const int level = _game.CatLevel();
            for (int l = _seenLevel + 1; l <= level; ++l) _r.levelAt.emplace(l, now);
            _seenLevel = std::max(_seenLevel, level);
            const int specials = _game.SpecialCatCount();
            for (int i = _specials; i < specials; ++i) _r.specialAt.push_back(now);
            _specials = specials;
        }
        while (_nextMinute * 60.0 <= now + 1e-9) Row(_nextMinute++, playing);
    }

private:
    void Row(int minute, bool playing) {
        _r.minutes.push_back({.minute = minute,
                              .playing = playing,
                              .fish = _game.Fish(),
                              .fishPerSecond = _game.FishPerSecond(),
                              .catLevel = _game.CatLevel(),
                              .catteryLevel = _game.CatteryLevel(),
                              .cats = _game.CatCount(),
                              .buys = _buys,
                              .merges = _merges,
                              .price = _game.WaitingCatPrice(),
                              .specialCats = _specials});
    }

    RunRecord& _r;
    SimGame& _game;
    double _absent = 0;
    double _lastBuy = 0;
    int _buys = 0;
    int _merges = 0;
    int _seenLevel = 0;
    int _specials = 0;
    int _nextMinute = 0;
    std::pair<int, int> _pool{-1, -1};
};

// One frame's decisions of an attentive player. The yard is looked over
// again only when a cat entered or left it (a merge ends that way too); in
// between, only fish can change what the player does.
class Decider {
public:
    Decider(SimGame& game, const PlayerPolicy& policy, Tracker& track)
        : _game(game), _policy(policy), _track(track) {}

    void Act() {
        _game.DismissDialogs();
        if (_policy.ads) WatchVideos();
        if (_game.PoolSignature() != _pool) LookOverYard();
        if (_game.Fish() >= _price && _game.CatCount() < _game.SlotCount()) {
            while (_game.Buy()) _track.Bought();
            LookOverYard();
        }
    }
    // The game was launched again: nothing seen before holds.
    void Forget() { _pool = {-1, -1}; }

private:
    void WatchVideos() {
        if (_game.LuckyCatVisiting() && _game.OpenLuckyCat()) _game.PressPanel("LuckyCatUI", 1);
        if (_wild && _game.OpenWildCat()) _game.PressPanel("WildCatUI", 1);
        if (!_policy.boosters) return;
        if (!_game.AutoMergeOn() && _game.AutoMergeStartsLeft() && _game.OpenBooster(true))
            _game.PressPanel("AutoMergeUI", 1);
        if (!_game.MultipleOutputOn() && _game.MultipleOutputStartsLeft() &&
            _game.OpenBooster(false))
            _game.PressPanel("MultipleOutputUI", 1);
    }

    void LookOverYard() {
        bool paired = false;
        while (_game.MergeAPair()) {
            _track.Merged();
            paired = true;
        }
        // A full yard without a pair to merge makes room, as a player must.
        if (!paired && _game.CatCount() >= _game.SlotCount() && !_game.IsMerging() &&
            !_game.HasFreePair())
            _game.SellLowest();
        _price = _game.WaitingCatPrice();
        _wild = _game.WildCatCount() > 0;
        _pool = _game.PoolSignature();
    }

    SimGame& _game;
    const PlayerPolicy& _policy;
    Tracker& _track;
    std::pair<int, int> _pool{-1, -1};
    double _price = 0;
    bool _wild = false;
};

// Back from an absence: takes the award the game offers (doubled with a video).
void TakeOfflineAward(SimGame& game, const PlayerPolicy& policy, RunRecord& r, double at,
                      double away) {
    const auto [credited, offered] = game.OfflineAwardDue();
    // The home screen opens the award's panel when there is one to take.
    double paid = 0;
    if (game.AdvanceUntil([&] { return game.IsPanelOpen("OfflineUI"); }, kPanelWaitSeconds)) {
        const double before = game.Fish();
        game.PressPanel("OfflineUI", policy.ads ? 1 : 0);
        paid = std::max(0.0, game.Fish() - before);
    }
    r.returns.push_back({at, away, credited, offered, paid});
}

}  // namespace

std::string PlayerPolicy::Describe() const {
    std::string text = kind == Kind::Eager ? fmt::format("eager, {:g} h", hours)
                                           : fmt::format("casual, {:g} min every {:g} h for {:g} h",
                                                         sessionMinutes, everyHours, hours);
    text += ads ? ", ads on" : ", ads off";
    text += boosters && ads ? ", boosters on" : ", boosters off";
    return text;
}

RunRecord PlaySeed(const PlayerPolicy& policy, const std::filesystem::path& assets,
                   std::uint32_t seed) {
    RunRecord r;
    r.seed = seed;
    SimGame game;
    std::string error;
    if (!game.Start({.assets = assets, .seed = seed, .clockTicks = 0, .dt = policy.dt}, error)) {
        r.error = error;
        return r;
    }
    Tracker track(r, game);
    Decider player(game, policy, track);
    const double end = policy.hours * 3600;
    const bool casual = policy.kind == PlayerPolicy::Kind::Casual;
    const double period = casual ? std::max(policy.everyHours * 3600, 60.0) : end;
    const double session = casual ? std::clamp(policy.sessionMinutes * 60, 1.0, period) : end;
    double sessionStart = 0;
    for (;;) {
        track.StartSession();
        const double sessionEnd = std::min(end, sessionStart + session);
        while (track.Now() < sessionEnd) {
            player.Act();
            game.Advance(policy.dt);
            track.Observe(true);
        }
        const double next = sessionStart + period;
        if (!casual || next >= end) break;
        const double quitAt = track.Now();
        if (!game.Relaunch(next - quitAt, error)) {
            r.error = error;
            break;
        }
        // The launch itself took frames; the absence is what the clock moved.
        track.AddAbsence(next - quitAt);
        player.Forget();
        track.Observe(false);
        TakeOfflineAward(game, policy, r, next, next - quitAt);
        sessionStart = track.Now();
    }
    return r;
}

}  // namespace Nimbra::Sim
