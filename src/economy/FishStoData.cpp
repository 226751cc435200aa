/*
 * Checks a fish record that was just read, refusing amounts that are not finite and raising those
 * that are too low.
 */
#include "economy/FishStoData.h"

#include <cmath>

#include <fmt/format.h>

#include "core/KLog.h"
#include "storage/RecordChecks.h"

namespace Nimbra {

bool CheckRecord(FishStoData& d) {
    if (!std::isfinite(d.Num) || !std::isfinite(d.Acc)) {
        KLog::E("KQ[StorageHelper]", "Load; fish is not a finite number; record=Gold");
        return false;
    }
    RecordChecks::Clamp(d.Num, 0.0, HUGE_VAL, "Gold", "Num");
    // Num is corrected first because it is the floor here: Num -5 with Acc -8 becomes 0 and 0.
    RecordChecks::Clamp(d.Acc, d.Num, HUGE_VAL, "Gold", "Acc");
    return true;
}

}  // namespace Nimbra
