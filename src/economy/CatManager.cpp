// CatManager: the record, the cat tables, buying, entering, removing and
// merging cats. The rules over time are in CatManagerOverTime.cpp.

#include "economy/CatManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "core/Extensions.h"
#include "core/KLog.h"
#include "economy/GoldUtils.h"
#include "engine/platform/Random.h"
#include "engine/time/WallClock.h"
#include "storage/Counters.h"
#include "storage/LocalStorageKeys.h"
#include "storage/StorageHelper.h"
#include "tables/GlobalParamManager.h"
#include "tables/TableManager.h"

namespace Nimbra {

CatManager::CatManager() = default;

// --- record -------------------------------------------------------------------

void CatManager::LoadData() {
    _loaded = true;
    BuildCatTables();
    BuildTransTable();
    if (auto saved = StorageHelper::Load<CatStoData>(_stoKey)) {
        _data = std::move(*saved);
        CheckTopIndex();
    } else {
        // A new player: the first cat is bought as data, free of charge.
        _data = CatStoData{};
        AddWaitingCat();
    }
    CheckDaily();
    CheckWildCatNum();
    SaveData();
    const auto room = std::max<std::size_t>(static_cast<std::size_t>(std::max(CatSlotNum(), 0)),
                                            _data.CatPool.size());
    _catPairFinderHelperList.reserve(room);
}

void CatManager::SaveData() {
    // Stamped before the write, so the file holds the time of this very save:
    // a start after midnight then resets the daily counters exactly when the
    // last save was before midnight, and counts used after midnight stay used
    // across a restart.
    _data.LastUpdateTicks = Engine::WallClock::NowTicks();
    StorageHelper::Save(_stoKey, _data);
    NotifyCatEvent();
}

void CatManager::NotifyCatEvent() {
    CatDataChangeEvent::NotifyEvent();
}

const CatStoData& CatManager::Data() {
    if (!_loaded) {
        KLog::W(TAG, "Data; read before LoadData; loading the cat tables and the record now");
        if (!TableManager::IsTableLoaded<CatTableDataItem>())
            TableManager::LoadTableSync<CatTableDataItem>();
        if (!TableManager::IsTableLoaded<CatteryTableDataItem>())
            TableManager::LoadTableSync<CatteryTableDataItem>();
        if (!TableManager::IsTableLoaded<TransTableDataItem>())
            TableManager::LoadTableSync<TransTableDataItem>();
        LoadData();
    }
    return _data;
}

void CatManager::CheckTopIndex() {
    // An index is never handed out twice: a record whose counter does not lie
    // above every owned index (a damaged or hand-edited save) would make the
    // next cat replace an owned one.
    const std::int64_t top = _data.CatPool.empty() ? 0 : _data.CatPool.rbegin()->first;
    if (_data.TopIndex >= 1 && _data.TopIndex > top) return;
    const auto next = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(top + 1, 1, std::numeric_limits<std::int32_t>::max()));
    KLog::E(TAG, fmt::format("CheckTopIndex; fail; TopIndex={},next={}", _data.TopIndex, next));
    _data.TopIndex = next;
}

// --- tables ---------------------------------------------------------------------

void CatManager::BuildCatTables() {
    _buyLevelDict.clear();
    _galleryCatList.clear();
    _specialGalleryCatList.clear();
    _level2CatIdDict.clear();
    _catRowIds.clear();
    _wildCatId = 0;
    _catTable = TableManager::GetTableDict<CatTableDataItem>();
    if (!_catTable) return;
    for (const CatTableDataItem& row : *_catTable) {
        // The last row of a level in table order gives the level's buy range.
        _buyLevelDict[row.Lv] = {row.BuyLevelMin, row.BuyLevelMax};
        if (row.Is(CatType::Special)) _specialGalleryCatList.push_back(&row);
        if (row.Is(CatType::Wild)) _wildCatId = row.Id;
        _galleryCatList.push_back(&row);
        _level2CatIdDict[row.Lv].push_back(row.Id);
        _catRowIds.push_back(row.Id);
    }
    auto byId = [](const CatTableDataItem* a, const CatTableDataItem* b) { return a->Id < b->Id; };
    std::sort(_galleryCatList.begin(), _galleryCatList.end(), byId);
    std::sort(_specialGalleryCatList.begin(), _specialGalleryCatList.end(), byId);
    std::sort(_catRowIds.begin(), _catRowIds.end());
}

void CatManager::BuildTransTable() {
    _specialTransDict.clear();
    _transTable = TableManager::GetTableDict<TransTableDataItem>();
    if (!_transTable) return;
    // Keyed by the cat id in Index; a later row of the same Index wins.
    for (const TransTableDataItem& row : *_transTable) _specialTransDict[row.Index] = &row;
}

CatManager::CatRow CatManager::GetCatTableDataItem(std::int32_t id) {
    return TableManager::GetTableItem<CatTableDataItem>(id);
}

const TransTableDataItem* CatManager::GetTransTableDataItemByCatId(std::int32_t catId) const {
    auto it = _specialTransDict.find(catId);
    return it == _specialTransDict.end() ? nullptr : it->second;
}

std::pair<std::int32_t, std::int32_t> CatManager::GetBuyLevelMinMax(std::int32_t catLevel) const {
    auto it = _buyLevelDict.find(catLevel);
    return it == _buyLevelDict.end() ? std::pair<std::int32_t, std::int32_t>{0, 0} : it->second;
}

std::int32_t CatManager::CatSlotNum() const {
    return GlobalParamManager::Instance().Cattery_Slot_Num();
}

// --- prices and counts -------------------------------------------------------------

double CatManager::GetCatPrice(std::int32_t catId) {
    const std::int32_t n = GetCatBuyNum(catId);
    auto td = GetCatTableDataItem(catId);
    if (!td) return std::numeric_limits<double>::max();
    return td->BuyFisrtPrice * std::pow(td->BuyGrowExp, std::min(td->PriceGrowMaxCount, n));
}

std::string CatManager::GetCatPriceText(std::int32_t catId) {
    return GoldUtils::ConvertNumAbbreviation(GetCatPrice(catId));
}

std::int32_t CatManager::GetCatBuyNum(std::int32_t catId) {
    const auto& dict = Data().CatBuyNumDict;
    auto it = dict.find(catId);
    return it == dict.end() ? 0 : it->second;
}

std::int32_t CatManager::GetCatHistoryNum(std::int32_t catId) {
    const auto& dict = Data().CatHistoryNumDict;
    auto it = dict.find(catId);
    return it == dict.end() ? 0 : it->second;
}

bool CatManager::IsCatUnlock(std::int32_t catId) {
    return GetCatHistoryNum(catId) > 0;
}

void CatManager::IncreaseCatBuyNum(std::int32_t catId) {
    Counters::Increment(_data.CatBuyNumDict[catId]);
}

void CatManager::IncreaseCatHistoryNum(std::int32_t catId) {
    Counters::Increment(_data.CatHistoryNumDict[catId]);
}

// --- the waiting cat and buying ----------------------------------------------------

std::int64_t CatManager::NextCatRowIdAbove(std::int64_t id) const {
    auto it = std::upper_bound(_catRowIds.begin(), _catRowIds.end(), id);
    return it == _catRowIds.end() ? std::numeric_limits<std::int64_t>::max() : *it;
}

std::int32_t CatManager::GenNextWaitingCatId() {
    Data();
    const std::int64_t old = _data.WaitingCatId;
    const auto [min, max] = GetBuyLevelMinMax(_data.CatLevel);
    // The scan starts right after the old id, wraps from max to min at most
    // once and stops when it comes back to the old id; ids without a row are
    // stepped over in one jump (to the next row's id, or past max), so a wide
    // range in the data cannot stall it. Computed in 64 bits: no overflow.
    std::int64_t id = old + 1;
    std::int64_t result = min;
    int wraps = 0;
    for (;;) {
        if (id > max) {
            if (++wraps == 2) break;
            id = min;
        } else {
            auto td = GetCatTableDataItem(static_cast<std::int32_t>(id));
            if (td && GetCatBuyNum(td->Id) < td->PriceGrowMaxCount) {
                result = id;
                break;
            }
            const std::int64_t next =
                std::min(NextCatRowIdAbove(id), static_cast<std::int64_t>(max) + 1);
            if (old > id && old <= next) break;  // back at the old id
            id = next;
            continue;
        }
        if (id == old) break;
    }
    if (result == 0) {
        KLog::E(TAG, "GenNextWaitingCatId; levelMin = 0");
        result = 1;
    }
    const auto waiting = static_cast<std::int32_t>(result);
    _data.WaitingCatId = waiting;
    KLog::D(TAG, fmt::format("GenNextWaitingCatId; old={},new={}", old, waiting));
    return waiting;
}

CatManager::IndexAndId CatManager::AddWaitingCat() {
    Data();
    const std::int32_t index = _data.TopIndex;
    const std::int32_t catId = _data.WaitingCatId;
    IncreaseCatBuyNum(catId);
    GenNextWaitingCatId();
    AddNewCat(catId);
    return {index, catId};
}

std::int32_t CatManager::AddNewCat(std::int32_t catId) {
    Data();
    const std::int32_t index = _data.TopIndex;
    _data.CatPool[index] = catId;
    IncreaseCatHistoryNum(catId);
    Counters::Increment(_data.TopIndex);
    SaveData();
    return index;
}

void CatManager::RemoveCat(std::int32_t index) {
    Data();
    auto it = _data.CatPool.find(index);
    if (it != _data.CatPool.end()) {
        const std::int32_t catId = it->second;
        _data.CatPool.erase(it);
        if (catId == _wildCatId) DecreaseWildCatNum();
    }
    SaveData();
}

CatManager::IndexAndId CatManager::GetRandomCatIdInLevelRange() {
    Data();
    const auto [min, max] = GetBuyLevelMinMax(_data.CatLevel);
    // max itself is never drawn (unlike in the waiting-cat scan).
    std::int32_t id = Engine::Random::Range(min, max);
    if (id == 0) {
        KLog::E(TAG, "GetRandomCatIdInLevelRange; res = 0");
        id = 1;
    }
    const std::int32_t index = _data.TopIndex;
    Counters::Increment(_data.TopIndex);
    return {index, id};
}

// --- merging ---------------------------------------------------------------------

std::int32_t CatManager::GetMergedCatId(std::int32_t catId) {
    Data();
    auto td = GetCatTableDataItem(catId);
    if (!td || td->Is(CatType::Special)) return 0;
    if (td->MergeId == 0) return 0;
    auto level = _level2CatIdDict.find(td->MergeId);
    if (level == _level2CatIdDict.end()) return 0;
    // MergeId names a level: a draw among its cats by their trans weight
    // (1 without a trans row, 0 keeps a cat out).
    const std::int32_t id = Extensions::RandomItemByWeight(level->second, [this](std::int32_t c) {
        const TransTableDataItem* trans = GetTransTableDataItemByCatId(c);
        return static_cast<std::int64_t>(trans ? trans->Weight : 1);
    });
    if (id == 0) return 0;
    KLog::D(TAG, fmt::format("MergedId={}", id));
    return id;
}

std::pair<std::int32_t, std::int32_t> CatManager::FindSameCatIndexPair() {
    const auto& pool = Data().CatPool;
    _catPairFinderHelperList.clear();
    for (const auto& [index, catId] : pool) _catPairFinderHelperList.emplace_back(index, catId);
    std::sort(_catPairFinderHelperList.begin(), _catPairFinderHelperList.end(),
              [](const IndexAndId& a, const IndexAndId& b) { return a.second < b.second; });
    for (std::size_t i = 0; i + 1 < _catPairFinderHelperList.size(); ++i) {
        const auto& a = _catPairFinderHelperList[i];
        const auto& b = _catPairFinderHelperList[i + 1];
        if (a.second == b.second && a.second != _wildCatId) return {a.first, b.first};
    }
    return {-1, -1};
}

void CatManager::TryLevelup(std::int32_t newCatId) {
    auto td = GetCatTableDataItem(newCatId);
    if (!td) {
        KLog::E(TAG, fmt::format("TryLevelup; td==null; id={}", newCatId));
        return;
    }
    Data();
    if (td->Lv > _data.CatLevel) {
        _data.CatLevel = td->Lv;
        _data.DisplayCatId = newCatId;
        SaveData();
    } else if (td->Lv == _data.CatLevel) {
        _data.DisplayCatId = newCatId;
        SaveData();
    }
}

}  // namespace Nimbra
