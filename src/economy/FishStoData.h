#pragma once
// The player's fish as saved under "Gold": the balance and the total ever
// gained. Owned by FishManager.

#include "storage/StorageRecord.h"

namespace Nimbra {

struct FishStoData {
    double Num = 0;  // current balance
    double Acc = 0;  // fish ever gained; spending never lowers it

    bool operator==(const FishStoData&) const = default;
};
NIMBRA_STORAGE_RECORD(FishStoData, Num, Acc)

// Field checks after reading: a balance that is not a finite number makes the
// record damaged (nothing sensible to clamp to); a negative one is clamped to
// 0, and Acc is raised to Num when below it.
bool CheckRecord(FishStoData& data);

}  // namespace Nimbra
