#pragma once
// The timer service as the rest of the game calls it: static operations that
// forward to TimerExecuter. The boot sequence calls Init first; before Init
// (or after the executer is gone) every operation logs an error and does
// nothing, returning 0 or false. Main thread only.

#include <cstdint>
#include <functional>

#include "time/TimerTickType.h"

namespace Nimbra {

class TimerManager {
public:
    // Obtain the executer and load its record (counts a login, adds the time
    // away). Once per process: a second call is logged and ignored.
    static void Init();
    static bool IsInitialized();

    static std::int32_t LoginCount();
    // Time away, in whole seconds (truncated toward zero).
    static std::int64_t OfflineSeconds();
    static void ClearOfflineTicks();
    static void ClearData();
    // Quitting or going to the background: save the record with the time of leaving.
    static void SaveOnExit();

    static std::int32_t AddTimeout(std::function<void()> callback, float duration,
                                   TimerTickType tickType = TimerTickType::GameTick);
    static void RemoveTimeout(std::int32_t id);
    static bool ContainsTimeout(std::int32_t id);
    static void SkipTimeout(std::int32_t id, float skipSec);
    static void WaitTimeout(std::int32_t id, float waitSec);

    static std::int32_t AddInterval(std::function<void()> callback, float intervalSec,
                                    TimerTickType tickType = TimerTickType::GameTick);
    static void RemoveInterval(std::int32_t id);
    static bool ContainsInterval(std::int32_t id);
    static void SkipInterval(std::int32_t id, float skipSec);
    static void WaitInterval(std::int32_t id, float waitSec);
    static void PauseInterval(std::int32_t id);
    static void ResumeInterval(std::int32_t id);

    // For tests: forget Init.
    static void ResetForTests();
};

}  // namespace Nimbra
