// CatManager: the rules over time and counts — the daily check at local
// midnight, wild cats, the offline award, the boosters, the cattery level,
// the outputs and the award counters.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "core/KLog.h"
#include "economy/CatManager.h"
#include "economy/GoldUtils.h"
#include "engine/time/WallClock.h"
#include "storage/Counters.h"
#include "tables/GlobalParamManager.h"
#include "tables/TableManager.h"
#include "time/TimeTicks.h"
#include "time/TimerManager.h"

namespace Nimbra {

namespace {

const GlobalParamManager& Params() {
    return GlobalParamManager::Instance();
}

// A time span as "[-][d.]hh:mm:ss[.fffffff]".
std::string FormatSpan(std::int64_t ticks) {
    const bool negative = ticks < 0;
    // Negating in unsigned arithmetic keeps the lowest 64-bit value defined; a signed minus would
    // overflow there.
    const std::uint64_t t =
        negative ? 0ull - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    const std::uint64_t perSecond = static_cast<std::uint64_t>(kTicksPerSecond);
    const std::uint64_t seconds = t / perSecond;
    const std::uint64_t fraction = t % perSecond;
    const std::uint64_t days = seconds / 86'400;
    std::string text = negative ? "-" : "";
    if (days > 0) text += fmt::format("{}.", days);
    text += fmt::format("{:02}:{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
    if (fraction > 0) text += fmt::format(".{:07}", fraction);
    return text;
}

// The midnight timeout reaches the manager through Instance(), never through
// a kept pointer: a manager made again (in tests) simply takes the call.
void DailyCheckTrampoline() {
    // A timeout that fires while no manager exists does nothing, since HasInstance is asked before
    // Instance().
    if (CatManager::HasInstance()) CatManager::Instance().CheckDaily();
}

}  // namespace

// --- daily check ----------------------------------------------------------------

void CatManager::CheckDaily() {
    const bool timers = TimerManager::IsInitialized();
    // At most one midnight timeout may be pending. CheckDaily can run while an earlier one is
    // still armed, so that one is removed before a new one is added; otherwise each extra call
    // would leave another timeout behind.
    if (_dailyCheckTimeoutId != 0 && timers) TimerManager::RemoveTimeout(_dailyCheckTimeoutId);
    _dailyCheckTimeoutId = 0;

    const std::int64_t now = Engine::WallClock::NowTicks();
    // Cutting off the part of a day already passed gives the start of today; the next midnight is
    // one day's ticks later.
    const std::int64_t midnight = now - now % kTicksPerDay;
    // The last save decides whether the day has changed. Saved yesterday at 23:50, the daily
    // counts go back to 0; saved today at 00:05, they stay. A LastUpdateTicks of 0, as in a new
    // record, also counts as an earlier day.
    if (_data.LastUpdateTicks < midnight) {
        // Reset in memory only; the next save writes it.
        _data.MouseNum = 0;
        _data.AutoMergeNum = 0;
        _data.MultipleOutputNum = 0;
        _data.TodayOfflineSec = 0;
    }
    const std::int64_t left = midnight + kTicksPerDay - now;
    KLog::D(TAG, "today left = " + FormatSpan(left));
    if (!timers) {
        KLog::W(TAG, "CheckDaily; timer service not started; next midnight not armed");
        return;
    }
    // Never due before midnight: the float seconds are rounded up, not down.
    float seconds = static_cast<float>(static_cast<double>(left) / kTicksPerSecond);
    // Near 86,400 a float moves in steps of about 0.008 seconds, so the cast can land just short
    // of midnight. A timeout that early would still compare against the old day's start, so the
    // value goes one step up.
    if (SecondsToTicks(seconds) < left) seconds = std::nextafter(seconds, 1e30f);
    _dailyCheckTimeoutId =
        TimerManager::AddTimeout(&DailyCheckTrampoline, seconds, TimerTickType::RealTime);
}

// --- wild cats --------------------------------------------------------------------

void CatManager::CheckWildCatNum() {
    // The pool is the truth and WildCatNum only a running count of it: with 3 stored and 2 wild
    // cats in the pool, it becomes 2. The correction stays in memory until something saves.
    std::int32_t count = 0;
    for (const auto& [index, catId] : _data.CatPool) {
        if (catId == _wildCatId) ++count;
    }
    if (count != _data.WildCatNum) {
        KLog::E(TAG,
                fmt::format("CheckWildCatNum; fail; false={},true={}", _data.WildCatNum, count));
        _data.WildCatNum = count;
    }
}

// The test is strict: with Wild_Num at 3, a count of 2 leaves a slot and a count of 3 does not.
bool CatManager::IsWildCatSlotLeft() {
    return Data().WildCatNum < Params().Wild_Num();
}

void CatManager::IncreaseWildCatMergeCounter() {
    // The result is dropped on purpose: Data() runs for its effect on the record before _data is
    // changed directly. The other changing methods below do the same.
    Data();
    Counters::Increment(_data.WildCatMergeCounter);
}

bool CatManager::IsWildCatMergeCounterEnough() {
    return Data().WildCatMergeCounter >= Params().Wild_Interval_Num();
}

void CatManager::IncreaseWildCatNum() {
    Data();
    Counters::Increment(_data.WildCatNum);
    // Each new wild cat starts the count again, so IsWildCatMergeCounterEnough needs another
    // Wild_Interval_Num steps before it holds. Nothing is saved here.
    _data.WildCatMergeCounter = 0;
}

void CatManager::DecreaseWildCatNum() {
    Data();
    _data.WildCatNum = Counters::SatSub<std::int32_t>(_data.WildCatNum, 1);
}

std::int32_t CatManager::IncreaseMergeNum() {
    Data();
    return Counters::Increment(_data.MergeNum);
}

// --- offline award ------------------------------------------------------------------

bool CatManager::IsOfflineAwardAvailable() {
    // Both limits must hold: this absence is long enough, and today's total is still below the
    // daily maximum.
    return TimerManager::OfflineSeconds() >= Params().Offline_Time_Min_Sec() &&
           Data().TodayOfflineSec < Params().Offline_Time_Max_Sec();
}

// Only computes the award; neither the record nor the timer changes. Ask for it before
// ClearOfflineTime, which uses up the allowance read here.
std::pair<std::int64_t, double> CatManager::GetOfflineFishAward() {
    if (!IsOfflineAwardAvailable()) return {0, 0.0};
    const std::int64_t away = TimerManager::OfflineSeconds();
    // _data may be read directly because the check above can only succeed after going through
    // Data(). With a maximum of 7,200 and 7,000 used, 200 seconds are left, so an absence of 600
    // is credited as 200.
    const std::int64_t allowance =
        static_cast<std::int64_t>(Params().Offline_Time_Max_Sec()) - _data.TodayOfflineSec;
    // Credited: the time away, at most what is left of today's allowance.
    // The time away is at least Offline_Time_Min_Sec here, so the lower limit
    // only matters when the allowance left is below it; the two limits then
    // cross, and the remaining allowance is credited (never more than the
    // day's Offline_Time_Max_Sec in total).
    const std::int64_t seconds = std::min(away, allowance);
    // The rate comes from the present pool and cattery, not from those at the time of leaving. At
    // 3 fish a second, 200 seconds and an Offline_Rate of 0.5, the award is 300.
    const double fish = AutoFishOutputSumNumPerSec() * static_cast<double>(seconds) *
                        static_cast<double>(Params().Offline_Rate());
    return {seconds, fish};
}

void CatManager::ClearOfflineTime() {
    Data();
    // The whole absence is added, not just the credited part: ten hours away under a two-hour
    // maximum records 36,000 seconds and ends offline awards until the daily reset. It must be
    // read before ClearOfflineTicks runs.
    _data.TodayOfflineSec =
        Counters::SatAdd<std::int64_t>(_data.TodayOfflineSec, TimerManager::OfflineSeconds());
    TimerManager::ClearOfflineTicks();
    SaveData();
}

// --- boosters -------------------------------------------------------------------------

void CatManager::StartAutoMerge() {
    Data();
    // Time is added to what is still running, so a second start extends the booster: 100 seconds
    // left plus 300 makes 400. The daily limit is not tested here; callers ask IsAutoMergeNumLeft
    // first.
    _autoMergeTicker.Timer += static_cast<float>(Params().Automerge_Time_Sec());
    Counters::Increment(_data.AutoMergeNum);
    SaveData();
}

void CatManager::StartMultipleOutput() {
    Data();
    // Extends the running time in the same way; IsMultipleOutputNumLeft is the matching test for
    // callers.
    _multipleOutputTicker.Timer += static_cast<float>(Params().Multiple_Time_Sec());
    Counters::Increment(_data.MultipleOutputNum);
    SaveData();
}

bool CatManager::IsAutoMergeNumLeft() {
    return Data().AutoMergeNum < Params().Automerge_Count_Day();
}

std::int32_t CatManager::AutoMergeLeftNum() {
    // Falls below zero when the stored count exceeds the table's limit, for instance 5 allowed and
    // 6 used gives -1.
    return Params().Automerge_Count_Day() - Data().AutoMergeNum;
}

bool CatManager::IsMultipleOutputNumLeft() {
    return Data().MultipleOutputNum < Params().Multiple_Count_Day();
}

std::int32_t CatManager::MultipleOutputLeftNum() {
    return Params().Multiple_Count_Day() - Data().MultipleOutputNum;
}

// --- cattery and outputs ----------------------------------------------------------------

CatManager::CatteryRow CatManager::GetCatteryTableDataItem() {
    return GetCatteryTableDataItem(CatteryLevel());
}

CatManager::CatteryRow CatManager::GetNextLevelCatteryTableDataItem() {
    return GetCatteryTableDataItem(CatteryLevel() + 1);
}

CatManager::CatteryRow CatManager::GetCatteryTableDataItem(std::int32_t id) {
    return TableManager::GetTableItem<CatteryTableDataItem>(id);
}

void CatManager::CheckCatteryLevelUp(double fishNum) {
    auto current = GetCatteryTableDataItem();
    auto next = GetNextLevelCatteryTableDataItem();
    // Without a row for the next level there is nothing to rise to. The negated comparison also
    // turns away a NaN amount. One call raises one level at most, even when the fish would cover
    // two, and takes no fish.
    if (!current || !next || !(fishNum >= next->Condition)) return;
    Counters::Increment(_data.CatteryLevel);
    SaveData();
}

double CatManager::GetAutoFishOutputNumPerProduce(const CatTableDataItem* catTd,
                                                  const CatteryTableDataItem* catteryTd) const {
    if (!catTd || !catteryTd) return 0;
    // The cattery bonus is added to the output rate, not multiplied with it: a rate of 2 and 50
    // percent give 2.5, not 3. With GoldPerSecend 10 and an interval of 5, one production is then
    // 125 fish.
    const float bracket = OutputRate() + static_cast<float>(catteryTd->GoldPercentage) / 100.0f;
    return catTd->GoldPerSecend * static_cast<double>(bracket) *
           static_cast<double>(Params().Cat_Output_Interval_Sec());
}

// Takes no cat, because the amount is the same for every cat that produces; the caller decides
// which cats count.
float CatManager::GetAutoMouseOutputNumPerProduce(const CatteryTableDataItem* catteryTd) const {
    if (!catteryTd) return 0;
    const float bracket = OutputRate() + static_cast<float>(catteryTd->RpPercentage) / 100.0f;
    return Params().Cat_Mouse_Per_Rp() * bracket * Params().Cat_Output_Interval_Sec();
}

double CatManager::AutoFishOutputSumNumPerSec() {
    auto cattery = GetCatteryTableDataItem();
    const float interval = Params().Cat_Output_Interval_Sec();
    // No interval in the data means no production rather than a division by 0.
    if (!cattery || !(interval > 0)) return 0;
    // Each cat's amount covers a whole interval, so dividing the sum by the interval at the end
    // gives a rate per second. Cats without a table row add nothing, while wild cats are included,
    // unlike in the mouse sum below.
    double sum = 0;
    for (const auto& [index, catId] : Data().CatPool) {
        if (auto td = GetCatTableDataItem(catId))
            sum += GetAutoFishOutputNumPerProduce(td.get(), cattery.get());
    }
    return sum / static_cast<double>(interval);
}

std::string CatManager::AutoFishOutputSumPerSecText() {
    return GoldUtils::ConvertNumAbbreviation(AutoFishOutputSumNumPerSec()) + "/秒";
}

double CatManager::AutoMouseMaxOutputSumNumPerSec() {
    auto cattery = GetCatteryTableDataItem();
    const float interval = Params().Cat_Output_Interval_Sec();
    if (!cattery || !(interval > 0)) return 0;
    double sum = 0;
    for (const auto& [index, catId] : Data().CatPool) {
        auto td = GetCatTableDataItem(catId);
        if (td && !td->Is(CatType::Wild)) sum += GetAutoMouseOutputNumPerProduce(cattery.get());
    }
    return sum / static_cast<double>(interval);
}

std::string CatManager::AutoMouseMaxOutputSumPerSecText() {
    // Rounding first sends halves away from zero, so 2.5 shows as 3; formatting alone would round
    // it to the even 2.
    double whole = std::round(AutoMouseMaxOutputSumNumPerSec());
    if (whole == 0) whole = 0;  // no "-0"
    return fmt::format("{:.0f}/秒", whole);
}

bool CatManager::IsMouseLeft() {
    return Params().Cat_Mouse_Num_Daily() > static_cast<float>(Data().MouseNum);
}

void CatManager::IncreaseMouseNum() {
    Data();
    // Not saved here; the count is written by the next method that saves.
    Counters::Increment(_data.MouseNum);
}

// --- award counters ---------------------------------------------------------------------

bool CatManager::IsNormalProgressAwardReceived() {
    // This award shares AwardDict with the cat awards, so its key must never equal a cat id.
    return IsSpecialUnlockAwardReceived(kNormalProgressAwardKey);
}

bool CatManager::IsSpecialUnlockAwardReceived(std::int32_t catId) {
    const auto& dict = Data().AwardDict;
    // A lookup with find leaves the dictionary as it is, so asking about an award adds no entry to
    // the save.
    auto it = dict.find(catId);
    return it != dict.end() && it->second > 0;
}

void CatManager::IncreaseAwardReceivedNum(std::int32_t catId) {
    Data();
    // The index operator creates a missing entry at 0, so the first award makes it 1.
    Counters::Increment(_data.AwardDict[catId]);
    SaveData();
}

}  // namespace Nimbra
