#pragma once
// The player's persisted switches (key "Setting"), owned by SettingManager.
// Members are written in this order and read back by name.

#include "storage/StorageRecord.h"

namespace Nimbra {

struct SettingStoData {
    bool IsMusicOn = true;
    bool IsSoundOn = true;
    bool IsVibrateOn = true;
};

NIMBRA_STORAGE_RECORD(SettingStoData, IsMusicOn, IsSoundOn, IsVibrateOn)

}  // namespace Nimbra
