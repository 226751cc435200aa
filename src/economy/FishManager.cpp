/*
 * Keeps the fish balance and lifetime total in memory and passes changes on to storage and
 * listeners. Changes and reads go through Data(), which loads the record the first time. Both
 * changing methods test the amount and the result before touching the record, so a refused call
 * changes, publishes and saves nothing.
 */
#include "economy/FishManager.h"

#include <cmath>

#include <fmt/format.h>

#include "core/KLog.h"
#include "economy/GoldUtils.h"
#include "storage/LocalStorageKeys.h"
#include "storage/StorageHelper.h"
#include "tables/GlobalParamManager.h"

namespace Nimbra {

void FishManager::LoadData() {
    // Set before the load, so a Data() call made during it would return the record instead of
    // loading again.
    _loaded = true;
    if (auto saved = StorageHelper::Load<FishStoData>(_stoKey)) {
        _data = *saved;
        return;
    }
    // Balance and total start equal, since the initial fish count as gained.
    const double init = GlobalParamManager::Instance().Fish_Init_Num();
    _data = FishStoData{init, init};
}

void FishManager::SaveData() {
    StorageHelper::Save(_stoKey, _data);
}

void FishManager::SaveOnExit() {
    if (_loaded) SaveData();
}

void FishManager::NotifyEvent() {
    FishDataChangeEvent::NotifyEvent();
}

const FishStoData& FishManager::Data() {
    if (!_loaded) LoadData();
    return _data;
}

void FishManager::IncreaseNum(double val, bool save) {
    if (!std::isfinite(val)) {
        KLog::E(TAG, fmt::format("IncreaseNum; refused, not a finite amount; val={}", val));
        return;
    }
    // Called for its loading alone: without it the amount would go onto an empty record, which a
    // later load would overwrite.
    Data();
    // Two finite doubles can still add up to infinity, as 1.7e308 + 1.7e308 does. Both sums are
    // tested before either is stored, so balance and total change together.
    if (!std::isfinite(_data.Num + val) || !std::isfinite(_data.Acc + val)) {
        KLog::E(TAG, fmt::format("IncreaseNum; refused, the balance would overflow; val={}", val));
        return;
    }
    _data.Num += val;
    _data.Acc += val;
    NotifyEvent();
    if (save) SaveData();
}

void FishManager::DecreaseNum(double val) {
    if (!std::isfinite(val)) {
        KLog::E(TAG, fmt::format("DecreaseNum; refused, not a finite amount; val={}", val));
        return;
    }
    Data();
    if (!std::isfinite(_data.Num - val)) {
        KLog::E(TAG, fmt::format("DecreaseNum; refused, the balance would overflow; val={}", val));
        return;
    }
    _data.Num -= val;
    SaveData();
    NotifyEvent();
}

std::string FishManager::FishText() {
    return GoldUtils::ConvertNumAbbreviation(Data().Num);
}

}  // namespace Nimbra
