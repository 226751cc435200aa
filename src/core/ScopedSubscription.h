#pragma once
// Subscription on the game's bus that ends with its holder: subscribes in
// Make, unsubscribes when destroyed or reset. For components and tests that
// would otherwise have to remember the unsubscribe. Movable, not copyable.

#include <concepts>
#include <optional>
#include <utility>

#include "core/EventManager.h"

namespace Nimbra {

class ScopedSubscription {
public:
    ScopedSubscription() = default;

    // Subscribes `handler` under T (once-only when `once`); failures of the
    // bus (empty or duplicate handler) propagate and leave nothing to undo.
    template <std::derived_from<EventBase> T>
    static ScopedSubscription Make(EventHandler handler, bool once = false) {
        if (once) {
            EventManager::SubscribeOnce<T>(handler);
        } else {
            EventManager::Subscribe<T>(handler);
        }
        ScopedSubscription s;
        s._type = EventType::Of<T>();
        s._handler = std::move(handler);
        return s;
    }

    ScopedSubscription(ScopedSubscription&& other) noexcept
        : _type(std::exchange(other._type, std::nullopt)), _handler(std::move(other._handler)) {}
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _type = std::exchange(other._type, std::nullopt);
            _handler = std::move(other._handler);
        }
        return *this;
    }
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ~ScopedSubscription() { Reset(); }

    // Unsubscribes now; later calls do nothing. Once-subscriptions that have
    // fired are already gone, which is fine: unsubscribing them does nothing.
    void Reset() noexcept {
        if (!_type) return;
        const EventType type = *_type;
        _type.reset();
        EventManager::Bus().Unsubscribe(type, _handler);
        _handler = EventHandler();
    }

    bool IsActive() const { return _type.has_value(); }

private:
    std::optional<EventType> _type;
    EventHandler _handler;
};

}  // namespace Nimbra
