#pragma once
// The events a player would notice, found by comparing what the game shows
// (Observe) after each frame with what it showed after the one before: a cat
// enters the yard ("cat") or leaves it ("gone"), the cat level or the cattery
// level rises ("level", "cattery"), a panel opens or closes ("open",
// "close"), the lucky cat arrives ("lucky"), the waiting cat becomes
// affordable with a free slot ("affordable"), a booster starts or ends
// ("booster"), a tip shows ("tip"). Each carries the game time it was seen
// at. Looking changes nothing in the game. Used by the driver for `wait …
// until event` and for the control protocol's answers. Main thread only.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/control/GameActions.h"

namespace Nimbra::App {

class EventWatch {
public:
    // Takes the first look: what is already there is no event.
    EventWatch();

    // After a frame: records what changed since the last look.
    void Look();

    // Events recorded since the start (also those already taken); a mark for SeenSince.
    std::size_t count() const { return _taken + _events.size(); }
    // Whether an event `name` ("any": every one) not taken yet was recorded
    // at or after `mark`.
    bool SeenSince(std::size_t mark, std::string_view name) const;

    // The events not taken yet, oldest first: [{"t":seconds,"event":name,...}].
    nlohmann::json Take();

private:
    void Add(const char* name, nlohmann::json detail);
    void LookAtTips();

    GameView _last;
    bool _affordable = false;
    const void* _lastTip = nullptr;  // the newest shown tip's record at the last look
    std::size_t _tipCount = 0;
    std::vector<nlohmann::json> _events;
    std::vector<std::string> _names;  // the events' names, beside them
    std::size_t _taken = 0;
};

}  // namespace Nimbra::App
