#pragma once
// Counts the publishes of one event class on the game's bus while it lives.

#include <functional>

#include "core/ScopedSubscription.h"

namespace NimbraTest {

template <class T>
class EventCounter {
public:
    // `onEvent` runs inside each publish, for checks of what holds at that moment.
    explicit EventCounter(std::function<void()> onEvent = {})
        : _onEvent(std::move(onEvent)),
          _subscription(Nimbra::ScopedSubscription::Make<T>(
              Nimbra::EventHandler::Keyed(this, 0, [this](const Nimbra::EventBase&) {
                  ++count;
                  if (_onEvent) _onEvent();
              }))) {}

    int count = 0;

private:
    std::function<void()> _onEvent;
    Nimbra::ScopedSubscription _subscription;
};

}  // namespace NimbraTest
