#pragma once
// The game's single event bus and the only way game code reaches it. Managers
// publish their change events here; panels and widgets subscribe when they
// wake and unsubscribe when they are destroyed. The key of every operation is
// the class named as T, not the run-time class of the event. Main thread.
// Rules of the bus: EventBus.h.

#include <concepts>

#include "core/EventBase.h"
#include "core/EventBus.h"
#include "core/EventHandler.h"

namespace Nimbra {

class EventManager {
public:
    EventManager() = delete;

    // The bus, made on first use and kept for the whole run.
    static EventBus<EventBase>& Bus();

    template <std::derived_from<EventBase> T>
    static void Subscribe(const EventHandler& handler) {
        Bus().Subscribe<T>(handler);
    }
    template <std::derived_from<EventBase> T>
    static void SubscribeOnce(const EventHandler& handler) {
        Bus().SubscribeOnce<T>(handler);
    }
    template <std::derived_from<EventBase> T>
    static void UnSubscribe(const EventHandler& handler) {
        Bus().Unsubscribe<T>(handler);
    }
    template <std::derived_from<EventBase> T>
    static void Publish(const T& event) {
        Bus().Publish<T>(event);
    }
    template <std::derived_from<EventBase> T>
    static void Publish(const T* event) {
        Bus().Publish<T>(event);
    }
};

}  // namespace Nimbra
