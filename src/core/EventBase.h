#pragma once
// The base of every event published on the game's bus (EventManager.h).
// Events carry a payload only where their class adds one.

namespace Nimbra {

class EventBase {
public:
    virtual ~EventBase() = default;

protected:
    EventBase() = default;
    EventBase(const EventBase&) = default;
    EventBase& operator=(const EventBase&) = default;
};

}  // namespace Nimbra
