// The bus keeps the lists of the first event types inside itself and makes
// the others on demand; both kinds must behave alike.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/EventBus.h"

namespace {

using Nimbra::EventBase;
using Nimbra::EventBus;
using Nimbra::EventHandler;
using Nimbra::EventType;

template <int N>
struct NumberedEvent : EventBase {};

constexpr int kTypes = 150;  // well past the lists kept inside the bus

template <int... N>
std::vector<EventType> NumberedTypes(std::integer_sequence<int, N...>) {
    return {EventType::Of<NumberedEvent<N>>()...};
}

TEST(EventBusManyTypesTest, EveryTypeReachesOnlyItsOwnSubscribersInOrder) {
    const std::vector<EventType> types = NumberedTypes(std::make_integer_sequence<int, kTypes>());
    EventBus<EventBase> bus;
    std::vector<std::string> journal;
    int owner = 0;
    const auto note = [&](int key, std::string text) {
        return EventHandler::Keyed(&owner, static_cast<std::uintptr_t>(key),
                                   [&journal, text](const EventBase&) { journal.push_back(text); });
    };
    // Subscribed from the last type down, so the far lists are made first.
    for (int i = kTypes - 1; i >= 0; --i) {
        bus.Subscribe(types[i], note(2 * i, std::to_string(i) + "a"));
        bus.SubscribeOnce(types[i], note(2 * i + 1, std::to_string(i) + "b"));
    }
    const NumberedEvent<0> event;  // the key is the type named, not this class
    for (int i = 0; i < kTypes; ++i) {
        journal.clear();
        bus.Publish(types[i], &event);
        bus.Publish(types[i], &event);
        EXPECT_EQ(journal,
                  (std::vector<std::string>{std::to_string(i) + "a", std::to_string(i) + "b",
                                            std::to_string(i) + "a"}))
            << "type " << i;
        EXPECT_EQ(bus.SubscriptionCount(types[i]), 1u) << "type " << i;
    }
    for (int i = 0; i < kTypes; ++i) bus.Unsubscribe(types[i], note(2 * i, ""));
    journal.clear();
    for (int i = 0; i < kTypes; ++i) bus.Publish(types[i], &event);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
