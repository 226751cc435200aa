// Cost of the event bus: one publish to 1, 10 and 100 subscribers, a game
// event's NotifyEvent (shared and pooled), and a subscribe + unsubscribe.
// allocs_per_iter shows that a steady publish allocates nothing.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/EventBus.h"
#include "core/EventManager.h"
#include "core/events/GameEvents.h"
#include "support_alloc.h"

namespace {

using Nimbra::EventBase;
using Nimbra::EventHandler;

// Times the event bus with listeners that do nothing but count their calls, so the figures are
// almost wholly the cost of dispatch. The benchmarks that count allocations first do the measured
// work once, then open an AllocationScope and run the timed loop, which keeps first-use costs out
// of the count. Some use a bus of their own that ends with the function; the NotifyEvent ones go
// through the static EventManager and must take their handler off again.
struct TickEvent : EventBase {};
struct OtherEvent : EventBase {};

struct Listener {
    int calls = 0;
    void On(const EventBase&) { ++calls; }
};

void BM_Publish(benchmark::State& state) {
    Nimbra::EventBus<EventBase> bus;
    // Sized once and never resized, because the handlers are bound to the elements and a
    // reallocation would move them.
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    for (Listener& l : listeners) bus.Subscribe<TickEvent>(EventHandler::Of<&Listener::On>(l));
    TickEvent tick;
    bus.Publish<TickEvent>(tick);
    NimbraBench::AllocationScope allocations;
    for (auto _ : state) bus.Publish<TickEvent>(tick);
    NimbraBench::ReportAllocations(state, allocations.Count());
    // Makes the call count an observed result, so the compiler can't drop the listeners' work.
    benchmark::DoNotOptimize(listeners.front().calls);
}
BENCHMARK(BM_Publish)->Arg(1)->Arg(10)->Arg(100);

// The floor a publish to one subscriber is measured against: one call through
// a std::function holding the same member call.
void BM_BareFunctionCall(benchmark::State& state) {
    Listener listener;
    TickEvent tick;
    std::function<void(const EventBase&)> call = [&listener](const EventBase& e) {
        listener.On(e);
    };
    // Hides the stored target from the optimiser, which could otherwise see through the
    // std::function and inline the call.
    benchmark::DoNotOptimize(call);
    for (auto _ : state) {
        call(tick);
        // Forces the counter to be written to memory on each turn; without it the increments could
        // be folded into one addition.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(listener.calls);
}
BENCHMARK(BM_BareFunctionCall);

void BM_SharedEventNotify(benchmark::State& state) {
    Listener listener;
    const auto handler = EventHandler::Of<&Listener::On>(listener);
    Nimbra::EventManager::Subscribe<Nimbra::FishDataChangeEvent>(handler);
    // Anything set up on the first notify happens here, before counting starts.
    Nimbra::FishDataChangeEvent::NotifyEvent();
    NimbraBench::AllocationScope allocations;
    for (auto _ : state) Nimbra::FishDataChangeEvent::NotifyEvent();
    NimbraBench::ReportAllocations(state, allocations.Count());
    // The subscription is in static state and the listener is a local, so leaving it in place
    // would let a later notify call a dead object.
    Nimbra::EventManager::UnSubscribe<Nimbra::FishDataChangeEvent>(handler);
}
BENCHMARK(BM_SharedEventNotify);

void BM_PooledEventNotify(benchmark::State& state) {
    Listener listener;
    const auto handler = EventHandler::Of<&Listener::On>(listener);
    Nimbra::EventManager::Subscribe<Nimbra::CashTaskVideoPointUpdateEvent>(handler);
    // One notify ahead of the count lets the pool get its first event.
    Nimbra::CashTaskVideoPointUpdateEvent::NotifyEvent();
    NimbraBench::AllocationScope allocations;
    for (auto _ : state) Nimbra::CashTaskVideoPointUpdateEvent::NotifyEvent();
    NimbraBench::ReportAllocations(state, allocations.Count());
    Nimbra::EventManager::UnSubscribe<Nimbra::CashTaskVideoPointUpdateEvent>(handler);
}
BENCHMARK(BM_PooledEventNotify);

// With ten other subscribers of the same type in place.
void BM_SubscribeUnsubscribe(benchmark::State& state) {
    Nimbra::EventBus<EventBase> bus;
    std::vector<Listener> others(10);
    for (Listener& l : others) bus.Subscribe<TickEvent>(EventHandler::Of<&Listener::On>(l));
    Listener listener;
    const auto handler = EventHandler::Of<&Listener::On>(listener);
    // A trial round with the eleventh subscriber, so that any growth of the bus's storage is over
    // before counting. Each timed turn then starts and ends with the same ten.
    bus.Subscribe<TickEvent>(handler);
    bus.Unsubscribe<TickEvent>(handler);
    NimbraBench::AllocationScope allocations;
    for (auto _ : state) {
        bus.Subscribe<TickEvent>(handler);
        bus.Unsubscribe<TickEvent>(handler);
    }
    NimbraBench::ReportAllocations(state, allocations.Count());
}
BENCHMARK(BM_SubscribeUnsubscribe);

}  // namespace

BENCHMARK_MAIN();
