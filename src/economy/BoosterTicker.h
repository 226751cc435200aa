#pragma once
// The countdown of one booster (automatic merging, multiple output), in
// seconds, kept in memory only: CatManager owns one of each and adds the
// booster's duration on every start; the booster's home-screen button calls
// Update once a frame with the unscaled frame time and shows LeftTime.
// Listeners are told when the shown minutes or seconds change and when the
// countdown runs out. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Nimbra {

class BoosterTicker {
public:
    using Listener = std::function<void()>;

    // Seconds left; the booster runs while this is above 0. It may end
    // slightly below 0 and is not clamped.
    float Timer = 0;
    // Whole minutes and remaining seconds last reported; -1 before the first.
    std::int32_t M = -1;
    std::int32_t S = -1;

    bool IsOn() const { return Timer > 0; }
    // "MM:SS" of the last report ("04:59").
    std::string LeftTime() const;

    // Joins the change notification under `owner` (one listener per owner;
    // joining again replaces it). Leaving takes effect at once, also from
    // inside a notification; a listener joined during one is first called
    // by the next.
    void OnMMSSChange(const void* owner, Listener listener);
    void OffMMSSChange(const void* owner);

    // One frame of `dt` unscaled seconds.
    void Update(float dt);

private:
    struct Entry {
        const void* owner = nullptr;
        Listener listener;
        bool active = true;  // false once left; erased after any walk
    };
    void Notify();

    std::vector<Entry> _listeners;
    std::vector<Entry> _joining;  // joined during a notification
    bool _notifying = false;
};

}  // namespace Nimbra
