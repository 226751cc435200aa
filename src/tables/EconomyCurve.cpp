/*
 * Plays a simplified merge game in memory and records how fast it progresses.
 * SimulateAttentivePlayer checks the tables, hands them to a Player, calls Start once and then
 * Step for each second, and both write into the same EconomyCurve. A step merges, buys, sells and
 * pays output in that order, so each phase works on the pool the one before it left. Player holds
 * references to the tables and parameters, which must outlive it.
 */
#include "tables/EconomyCurve.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tables/GlobalParams.h"
#include "tables/TableRecords.h"

namespace Nimbra {
namespace {

class Player {
public:
    Player(const TableDict<CatTableDataItem>& cats, const TableDict<CatteryTableDataItem>& cattery,
           const TableDict<TransTableDataItem>& trans, const GlobalParams& params)
        : _cats(cats), _cattery(cattery), _params(params) {
        for (const auto& c : cats) {
            _range[c.Lv] = {c.BuyLevelMin, c.BuyLevelMax};
            _levels[c.Lv].push_back(c.Id);
            _maxId = std::max(_maxId, c.Id);
        }
        for (const auto& t : trans) _weight[t.Index] = t.Weight;
    }

    void Start(EconomyCurve& curve) {
        _fish = _acc = _params.Fish_Init_Num;
        Buy(0);  // a new player's free first cat
        // Buy has already moved _waiting on, so this is the price of the second cat.
        curve.SecondCatAffordableAtStart = _fish >= Price(_waiting);
        curve.LevelReachedAt[1] = 0;
    }

    void Step(double t, EconomyCurve& curve) {
        // Repeated because a merged cat can complete another pair: four equal cats can become two,
        // then one, within the same second.
        while (MergeOnePair(t, curve)) {
        }
        while (static_cast<int>(_pool.size()) < _params.Cattery_Slot_Num &&
               _fish >= Price(_waiting))
            Buy(Price(_waiting));
        // A purchase just above may have made a pair; the next step's merge then frees a slot, so
        // nothing is sold.
        if (static_cast<int>(_pool.size()) >= _params.Cattery_Slot_Num && !HasPair()) SellLowest();
        _sinceOutput += 1;
        if (_sinceOutput >= _params.Cat_Output_Interval_Sec) {
            _sinceOutput = 0;
            Gain(FishPerSecond() * _params.Cat_Output_Interval_Sec);
        }
        curve.CatteryLevel = _catteryLevel;
        curve.FishPerSecondAtEnd = FishPerSecond();
    }

private:
    // Price grows by a factor per cat of this id already bought, up to PriceGrowMaxCount: base
    // 100, growth 1.1 and three bought give 100 * 1.1^3 = 133.1. An unknown id costs infinity, so
    // it is never affordable.
    double Price(int id) const {
        const CatTableDataItem* c = _cats.Find(id);
        if (!c) return HUGE_VAL;
        const int n = std::min(c->PriceGrowMaxCount, Count(id));
        return c->BuyFisrtPrice * std::pow(c->BuyGrowExp, n);
    }
    int Count(int id) const {
        auto it = _bought.find(id);
        return it == _bought.end() ? 0 : it->second;
    }
    void Buy(double price) {
        _fish -= price;
        // Counted before NextWaiting runs, so its cap check includes this purchase.
        _bought[_waiting] += 1;
        _pool.push_back(_waiting);
        _waiting = NextWaiting(_waiting);
    }
    // The waiting-cat scan of the cat economy.
    int NextWaiting(int old) const {
        // Scans upwards from old + 1, wraps once to lo and takes the first id below its purchase
        // cap. With range 1 to 3 and old = 3, the order is 1, 2. Getting back to old, or passing
        // hi a second time, ends the scan and falls back to lo, at least 1.
        auto [lo, hi] = _range.count(_level) ? _range.at(_level) : std::pair{0, 0};
        hi = std::min(hi, _maxId);  // ids beyond the table are never offered
        int id = old + 1, wraps = 0;
        for (;;) {
            if (id > hi) {
                if (++wraps == 2) return std::max(lo, 1);
                id = lo;
            } else {
                const CatTableDataItem* c = _cats.Find(id);
                if (c && Count(id) < c->PriceGrowMaxCount) return id;
                ++id;
            }
            if (id == old) return std::max(lo, 1);
        }
    }
    bool Mergeable(int id) const {
        const CatTableDataItem* c = _cats.Find(id);
        // MergeId is a cat level here, not a cat id, and that level must have at least one cat.
        return c && c->Is(CatType::Normal) && c->MergeId != 0 && _levels.count(c->MergeId);
    }
    bool HasPair() const {
        std::vector<int> s = _pool;
        std::sort(s.begin(), s.end());
        for (std::size_t i = 0; i + 1 < s.size(); ++i)
            if (s[i] == s[i + 1] && Mergeable(s[i])) return true;
        return false;
    }
    bool MergeOnePair(double t, EconomyCurve& curve) {
        std::sort(_pool.begin(), _pool.end());
        for (std::size_t i = 0; i + 1 < _pool.size(); ++i) {
            if (_pool[i] != _pool[i + 1] || !Mergeable(_pool[i])) continue;
            const int target = _cats.Find(_pool[i])->MergeId;
            int best = 0, bestWeight = 0;
            for (int id : _levels.at(target)) {
                // A cat without a weight row counts as 1, and a tie keeps the earlier one: weights
                // 30, 50, 50 pick the second.
                const int w = _weight.count(id) ? _weight.at(id) : 1;
                if (w > bestWeight) best = id, bestWeight = w;
            }
            if (best == 0) return false;
            _pool.erase(_pool.begin() + static_cast<long>(i),
                        _pool.begin() + static_cast<long>(i) + 2);
            _pool.push_back(best);
            // Only merges raise _level, and it never falls, so each level is stamped with its
            // first time.
            if (target > _level) {
                _level = target;
                curve.LevelReachedAt.emplace(target, t);
            }
            return true;
        }
        return false;
    }
    void SellLowest() {
        auto it = std::min_element(_pool.begin(), _pool.end(), [&](int a, int b) {
            return _cats.Find(a)->Lv < _cats.Find(b)->Lv;
        });
        if (it == _pool.end()) return;
        // Sale income can be spent but isn't added to _acc, so it doesn't advance the cattery.
        _fish += _cats.Find(*it)->SellPrice;
        _pool.erase(it);
    }
    double FishPerSecond() const {
        const CatteryTableDataItem* row = _cattery.Find(_catteryLevel);
        const double bonus = row ? row->GoldPercentage / 100.0 : 0;
        double sum = 0;
        for (int id : _pool) sum += _cats.Find(id)->GoldPerSecend * (1 + bonus);
        return sum;
    }
    void Gain(double fish) {
        _fish += fish;
        _acc += fish;
        const CatteryTableDataItem* next = _cattery.Find(_catteryLevel + 1);
        // _acc is the total earned, not reduced by purchases; one payment raises the cattery by at
        // most one level.
        if (next && _acc >= next->Condition) ++_catteryLevel;
    }

    const TableDict<CatTableDataItem>& _cats;
    const TableDict<CatteryTableDataItem>& _cattery;
    const GlobalParams& _params;
    std::map<int, std::pair<int, int>> _range;
    std::map<int, std::vector<int>> _levels;
    std::map<int, int> _weight;
    std::map<int, int> _bought;
    std::vector<int> _pool;
    double _fish = 0, _acc = 0, _sinceOutput = 0;
    int _level = 1, _waiting = 1, _catteryLevel = 1, _maxId = 0;
};

}  // namespace

EconomyCurve SimulateAttentivePlayer(const TableRegistry& tables, double seconds) {
    EconomyCurve curve;
    GlobalParamsBuild build = BuildGlobalParams(*tables.GetTableDict<GlobalTableDataItem>());
    auto cats = tables.GetTableDict<CatTableDataItem>();
    auto cattery = tables.GetTableDict<CatteryTableDataItem>();
    auto trans = tables.GetTableDict<TransTableDataItem>();
    if (!build.Ok() || cats->empty() || !cattery->Contains(1) ||
        build.Params.Cat_Output_Interval_Sec <= 0 || build.Params.Cattery_Slot_Num <= 0) {
        curve.Error = "the cat, cattery and global tables must load cleanly first";
        return curve;
    }
    Player player(*cats, *cattery, *trans, build.Params);
    player.Start(curve);
    for (double t = 1; t <= seconds; t += 1) player.Step(t, curve);
    return curve;
}

}  // namespace Nimbra
