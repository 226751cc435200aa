#pragma once
// The player's cats as data (a single instance): which cats are owned under
// which index, the cat level, the waiting cat and its price, the buy and
// history counts, the merge result, and the rules over time (the daily reset
// at local midnight, wild cats, the offline award, the two boosters, the
// cattery level, the outputs, the award counters). It needs no scene: the yard
// mirrors CatPool with actors and calls it for every purchase, merge, sale and
// removal; panels read it. The boot flow calls LoadData once after the tables.
//
// Every change that saves publishes CatDataChangeEvent after the save. Rows
// returned as pointers belong to the table registry and live for the run;
// the gallery lists are rebuilt by LoadData. Main thread only; log lines carry
// the tag "[CatManager]".
//
// Sections: CatManager.cpp (record, tables, buying, entering, merging),
// CatManagerOverTime.cpp (daily check, wild cats, offline award, boosters,
// cattery, outputs, awards).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "core/events/GameEvents.h"
#include "economy/BoosterTicker.h"
#include "economy/CatStoData.h"
#include "tables/CatTableDataItem.h"
#include "tables/CatteryTableDataItem.h"
#include "tables/TableDict.h"
#include "tables/TransTableDataItem.h"

namespace Nimbra {

class CatManager : public Singleton<CatManager> {
public:
    using CatStoData = Nimbra::CatStoData;
    using CatDataChangeEvent = Nimbra::CatDataChangeEvent;
    using Ticker = BoosterTicker;
    using CatRow = std::shared_ptr<const CatTableDataItem>;
    using CatteryRow = std::shared_ptr<const CatteryTableDataItem>;
    // (cat index, cat id)
    using IndexAndId = std::pair<std::int32_t, std::int32_t>;

    static constexpr const char* TAG = "[CatManager]";
    // AwardDict key of the gallery's normal-progress award.
    static constexpr std::int32_t kNormalProgressAwardKey = 1000;

    ~CatManager() = default;
    CatManager(const CatManager&) = delete;
    CatManager& operator=(const CatManager&) = delete;

    // --- record ---------------------------------------------------------

    // Builds the cat tables from "TableCat" and "TableTrans", loads the record
    // (a new player gets cat 1 under index 1 for free), runs the daily check
    // and the wild-cat recount, then saves.
    void LoadData();
    // Stamps LastUpdateTicks with the wall clock, saves the record, publishes.
    void SaveData();
    void NotifyCatEvent();
    // The record. Read before any load, it first loads the cat tables at
    // once and runs LoadData (a scene started on its own).
    const CatStoData& Data();
    bool IsLoaded() const { return _loaded; }

    // --- properties ------------------------------------------------------

    const CatStoData::IntDict& CatPool() { return Data().CatPool; }
    std::int32_t CatLevel() { return Data().CatLevel; }
    std::int32_t CatteryLevel() { return Data().CatteryLevel; }
    std::int32_t DisplayCatId() { return Data().DisplayCatId; }
    std::int32_t WaitingCatId() { return Data().WaitingCatId; }
    std::int32_t TopIndex() { return Data().TopIndex; }
    std::int32_t MergeNum() { return Data().MergeNum; }
    CatRow DisplayCatTd() { return GetCatTableDataItem(DisplayCatId()); }
    CatRow WaitingCatTd() { return GetCatTableDataItem(WaitingCatId()); }
    // How many cats the pool may hold (Cattery_Slot_Num).
    std::int32_t CatSlotNum() const;
    bool IsPoolFull() { return CurrentCatInSlot() >= CatSlotNum(); }
    std::int32_t CurrentCatInSlot() { return static_cast<std::int32_t>(CatPool().size()); }
    double WaitingCatPrice() { return GetCatPrice(WaitingCatId()); }
    std::string WaitingCatPriceText() { return GetCatPriceText(WaitingCatId()); }
    // Id of the wild cat kind (CatType 3); 0 when the table has none.
    std::int32_t WildCatId() const { return _wildCatId; }
    // Every cat row / the special ones, by Id ascending; valid until LoadData.
    const std::vector<const CatTableDataItem*>& GalleryCatList() const { return _galleryCatList; }
    const std::vector<const CatTableDataItem*>& SpecialGalleryCatList() const {
        return _specialGalleryCatList;
    }

    // --- buying, entering, merging ---------------------------------------

    static CatRow GetCatTableDataItem(std::int32_t id);
    // (BuyLevelMin, BuyLevelMax) of the level's last row; (0, 0) without one.
    std::pair<std::int32_t, std::int32_t> GetBuyLevelMinMax(std::int32_t catLevel) const;
    // BuyFisrtPrice * BuyGrowExp ^ min(PriceGrowMaxCount, purchases); the
    // largest double without a row.
    double GetCatPrice(std::int32_t catId);
    std::string GetCatPriceText(std::int32_t catId);
    std::int32_t GetCatBuyNum(std::int32_t catId);
    std::int32_t GetCatHistoryNum(std::int32_t catId);
    bool IsCatUnlock(std::int32_t catId);
    // Chooses the next waiting cat: the first id after the current one in the
    // buy range whose purchases are below its PriceGrowMaxCount, else the
    // range's lowest id. Not saved by itself.
    std::int32_t GenNextWaitingCatId();
    // Buys the waiting cat as data: counts the purchase, chooses the next
    // waiting cat, enters the cat and saves. The caller has checked room and
    // takes the price (read before this call).
    IndexAndId AddWaitingCat();
    // Enters a cat under a new index and saves; does not check room.
    std::int32_t AddNewCat(std::int32_t catId);
    // Takes a cat out (a wild one lowers WildCatNum) and saves, also when the
    // index was not in the pool.
    void RemoveCat(std::int32_t index);
    // A new index and a random id of the buy range for the lucky cat's free
    // cat; the cat is not entered into the pool and nothing is saved.
    IndexAndId GetRandomCatIdInLevelRange();
    // The cat two cats of `catId` merge into (a weighted draw among the cats
    // of the level MergeId); 0 when they cannot merge.
    std::int32_t GetMergedCatId(std::int32_t catId);
    // Two indices holding the lowest cat id owned twice (wild cats excluded),
    // or (-1, -1). Allocates nothing once the scratch list has grown to the pool.
    std::pair<std::int32_t, std::int32_t> FindSameCatIndexPair();
    // After a merge: raises CatLevel and DisplayCatId as the new cat allows.
    void TryLevelup(std::int32_t newCatId);
    const TransTableDataItem* GetTransTableDataItemByCatId(std::int32_t catId) const;
    // Raise a count by 1 (created at 0); written by the caller's next save.
    void IncreaseCatBuyNum(std::int32_t catId);
    void IncreaseCatHistoryNum(std::int32_t catId);

    // --- daily check ------------------------------------------------------

    // Resets the daily counters when nothing was saved since today's local
    // midnight, and arms itself again for the next midnight (real time).
    void CheckDaily();
    // Id of the pending midnight timeout (0 when none).
    std::int32_t DailyCheckTimeoutId() const { return _dailyCheckTimeoutId; }

    // --- wild cats ----------------------------------------------------------

    void CheckWildCatNum();
    bool IsWildCatSlotLeft();
    void IncreaseWildCatMergeCounter();
    bool IsWildCatMergeCounterEnough();
    void IncreaseWildCatNum();
    void DecreaseWildCatNum();
    std::int32_t IncreaseMergeNum();

    // --- offline award ------------------------------------------------------

    bool IsOfflineAwardAvailable();
    // (credited seconds, fish); (0, 0) when not available.
    std::pair<std::int64_t, double> GetOfflineFishAward();
    // The award was taken: counts the whole time away as today's, clears it, saves.
    void ClearOfflineTime();

    // --- boosters -------------------------------------------------------------

    Ticker& AutoMergeTicker() { return _autoMergeTicker; }
    Ticker& MultipleOutputTicker() { return _multipleOutputTicker; }
    void StartAutoMerge();
    void StartMultipleOutput();
    bool IsAutoMergeNumLeft();
    std::int32_t AutoMergeLeftNum();
    bool IsMultipleOutputNumLeft();
    std::int32_t MultipleOutputLeftNum();
    // 2 while multiple output runs, else 1.
    float OutputRate() const { return _multipleOutputTicker.IsOn() ? 2.0f : 1.0f; }

    // --- cattery and outputs ---------------------------------------------------

    CatteryRow GetCatteryTableDataItem();
    CatteryRow GetNextLevelCatteryTableDataItem();
    static CatteryRow GetCatteryTableDataItem(std::int32_t id);
    // One level up when `fishNum` (fish ever gained) reaches the next row's Condition.
    void CheckCatteryLevelUp(double fishNum);
    // Fish of one production of a cat; 0 when a row is missing.
    double GetAutoFishOutputNumPerProduce(const CatTableDataItem* catTd,
                                          const CatteryTableDataItem* catteryTd) const;
    // Mice of one production; 0 without a cattery row.
    float GetAutoMouseOutputNumPerProduce(const CatteryTableDataItem* catteryTd) const;
    double AutoFishOutputSumNumPerSec();
    std::string AutoFishOutputSumPerSecText();
    double AutoMouseMaxOutputSumNumPerSec();
    std::string AutoMouseMaxOutputSumPerSecText();
    bool IsMouseLeft();
    void IncreaseMouseNum();

    // --- award counters ---------------------------------------------------------

    bool IsNormalProgressAwardReceived();
    bool IsSpecialUnlockAwardReceived(std::int32_t catId);
    void IncreaseAwardReceivedNum(std::int32_t catId);

private:
    friend class Singleton<CatManager>;
    CatManager();

    void BuildCatTables();
    void BuildTransTable();
    // Keeps TopIndex above every owned index, so a new cat never takes one.
    void CheckTopIndex();
    // The lowest cat row Id above `id`, or none.
    std::int64_t NextCatRowIdAbove(std::int64_t id) const;

    std::string _stoKey = "Cat";
    CatStoData _data;
    bool _loaded = false;

    // The tables the lists below point into, held while the lists live.
    std::shared_ptr<const TableDict<CatTableDataItem>> _catTable;
    std::shared_ptr<const TableDict<TransTableDataItem>> _transTable;
    std::unordered_map<std::int32_t, std::pair<std::int32_t, std::int32_t>> _buyLevelDict;
    std::map<std::int32_t, std::vector<std::int32_t>> _level2CatIdDict;
    std::unordered_map<std::int32_t, const TransTableDataItem*> _specialTransDict;
    std::vector<const CatTableDataItem*> _galleryCatList;
    std::vector<const CatTableDataItem*> _specialGalleryCatList;
    std::vector<std::int32_t> _catRowIds;  // every cat row Id, ascending
    std::int32_t _wildCatId = 0;

    std::vector<IndexAndId> _catPairFinderHelperList;

    std::int32_t _dailyCheckTimeoutId = 0;
    Ticker _autoMergeTicker;
    Ticker _multipleOutputTicker;
};

}  // namespace Nimbra
