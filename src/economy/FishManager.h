#pragma once
// The fish currency (a single instance): the balance and the total ever
// gained, saved under "Gold", with FishDataChangeEvent after every change.
// The boot flow calls LoadData once; the yard, the buy buttons, the cattery
// and the reward panels change and read it. The app calls SaveOnExit when the
// game quits or goes to the background. Main thread only.
//
// Order of work: an increase publishes first and saves only when asked (fish
// produced by cats is written by the next saving call); a decrease saves
// first, then publishes.

#include <cstdint>
#include <string>

#include "core/Singleton.h"
#include "core/events/GameEvents.h"
#include "economy/FishStoData.h"

namespace Nimbra {

class FishManager : public Singleton<FishManager> {
public:
    using FishDataChangeEvent = Nimbra::FishDataChangeEvent;
    static constexpr const char* TAG = "[FishManager]";

    // Loads the record under "Gold"; without one, starts with Fish_Init_Num
    // as balance and total (not saved until the first saving change).
    void LoadData();
    // Writes the record now.
    void SaveData();
    // Quitting or going to the background: writes the record when one was
    // loaded, so fish produced since the last save is kept. Before any load
    // it does nothing (it must not write a starting record over a save).
    void SaveOnExit();
    void NotifyEvent();

    // The record; loaded on first use when the boot has not loaded it.
    const FishStoData& Data();
    bool IsLoaded() const { return _loaded; }

    // Adds `val` to the balance and the total, publishes, then saves when
    // `save`. An amount that is not finite is refused (logged): it would
    // spoil the balance and the save for good, as would a sum beyond the
    // largest double.
    void IncreaseNum(double val, bool save);
    void IncreaseNum(int val) { IncreaseNum(static_cast<double>(val), false); }
    // A fractional amount must say whether it is saved; without this a
    // one-argument call with a double would quietly drop its fraction.
    void IncreaseNum(double val) = delete;
    bool HasNum(double val) { return val <= Data().Num; }
    bool HasNum(int val) { return Data().Num >= val; }
    bool HasAccNum(double val) { return val <= Data().Acc; }
    // Takes `val` from the balance (no floor: callers test HasNum), saves,
    // publishes. The total is untouched. Amounts that are not finite are
    // refused (logged).
    void DecreaseNum(double val);
    void DecreaseNum(int val) { DecreaseNum(static_cast<double>(val)); }
    void DecreaseNum(std::int64_t val) { DecreaseNum(static_cast<double>(val)); }

    double FishNum() { return Data().Num; }
    double FishAccNum() { return Data().Acc; }
    // The balance as shown to the player (GoldUtils::ConvertNumAbbreviation).
    std::string FishText();

private:
    friend class Singleton<FishManager>;
    FishManager() = default;

    std::string _stoKey = "Gold";
    FishStoData _data;
    bool _loaded = false;
};

}  // namespace Nimbra
