#pragma once
// A subscriber's handler on the event bus: a receiver and a method, compared
// by that identity, so two handlers made separately for the same object and
// member function are equal and one unsubscribes the other.
//
//   auto h = EventHandler::Of<&FishBar::OnFishChange>(*this);  // member
//   auto h = EventHandler::Of<&OnAnyChange>();                 // free function
//   auto h = EventHandler::Keyed(this, 1, [&](const EventBase&) { ... });
//
// A method may take `const EventBase&` or `const E&` for one event class E;
// such a handler may only be subscribed under E. The handler does not own its
// receiver: subscribers unsubscribe before they are destroyed (or hold a
// ScopedSubscription). A default-made handler is empty ("missing").

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "core/EventBase.h"
#include "core/EventType.h"

namespace Nimbra {

namespace EventHandlerDetail {

template <class M>
struct MethodTraits;
template <class C, class E>
struct MethodTraits<void (C::*)(const E&)> {
    using Class = C;
    using Event = E;
};
template <class C, class E>
struct MethodTraits<void (C::*)(const E&) const> {
    using Class = const C;
    using Event = E;
};
template <class C, class E>
struct MethodTraits<void (C::*)(const E&) noexcept> : MethodTraits<void (C::*)(const E&)> {};
template <class C, class E>
struct MethodTraits<void (C::*)(const E&) const noexcept>
    : MethodTraits<void (C::*)(const E&) const> {};

template <class F>
struct FunctionTraits;
template <class E>
struct FunctionTraits<void (*)(const E&)> {
    using Event = E;
};
template <class E>
struct FunctionTraits<void (*)(const E&) noexcept> {
    using Event = E;
};

// One address per method or function: the method half of a handler's identity.
template <auto M>
inline constexpr char kMethodTag = 0;

}  // namespace EventHandlerDetail

template <class TBase>
class BasicEventHandler {
public:
    using Callable = std::function<void(const TBase&)>;

    BasicEventHandler() = default;

    // Handler calling `receiver.*Method(event)`.
    template <auto Method, class Receiver>
    static BasicEventHandler Of(Receiver& receiver) {
        using Traits = EventHandlerDetail::MethodTraits<decltype(Method)>;
        using Class = typename Traits::Class;
        using Event = typename Traits::Event;
        static_assert(std::derived_from<Event, TBase>, "handlers take an event of this bus");
        static_assert(std::convertible_to<Receiver*, Class*>,
                      "receiver is not of the method's class");
        BasicEventHandler h;
        h._receiver = const_cast<void*>(static_cast<const void*>(static_cast<Class*>(&receiver)));
        h._method = reinterpret_cast<std::uintptr_t>(&EventHandlerDetail::kMethodTag<Method>);
        h._invoke = [](const BasicEventHandler& self, const TBase& event) {
            (static_cast<Class*>(self._receiver)->*Method)(static_cast<const Event&>(event));
        };
        h._eventType = EventTypeFor<Event>();
        return h;
    }

    // Handler calling the free (or static) function `Function(event)`.
    template <auto Function>
    static BasicEventHandler Of() {
        using Event = typename EventHandlerDetail::FunctionTraits<decltype(Function)>::Event;
        static_assert(std::derived_from<Event, TBase>, "handlers take an event of this bus");
        BasicEventHandler h;
        h._method = reinterpret_cast<std::uintptr_t>(&EventHandlerDetail::kMethodTag<Function>);
        h._invoke = [](const BasicEventHandler&, const TBase& event) {
            Function(static_cast<const Event&>(event));
        };
        h._eventType = EventTypeFor<Event>();
        return h;
    }

    // Handler calling `fn`, identified by (`owner`, `key`) instead of a method:
    // for lambdas in tests and glue code. An empty `fn` makes an empty handler.
    static BasicEventHandler Keyed(const void* owner, std::uintptr_t key, Callable fn) {
        BasicEventHandler h;
        if (!fn) return h;
        h._receiver = const_cast<void*>(owner);
        h._method = key;
        h._keyed = true;
        h._callable = std::make_shared<const Callable>(std::move(fn));
        h._invoke = [](const BasicEventHandler& self, const TBase& event) {
            (*self._callable)(event);
        };
        return h;
    }

    explicit operator bool() const { return _invoke != nullptr; }
    void operator()(const TBase& event) const { _invoke(*this, event); }

    // The event class the method takes, when it is narrower than the bus's base.
    const EventType* EventTypeTaken() const { return _eventType; }

    friend bool operator==(const BasicEventHandler& a, const BasicEventHandler& b) {
        return a._receiver == b._receiver && a._method == b._method && a._keyed == b._keyed &&
               (a._invoke == nullptr) == (b._invoke == nullptr);
    }

    struct Hash {
        std::size_t operator()(const BasicEventHandler& h) const {
            const std::size_t r = std::hash<const void*>{}(h._receiver);
            const std::size_t m = std::hash<std::uintptr_t>{}(h._method);
            return r ^ (m + 0x9e3779b97f4a7c15ull + (r << 6) + (r >> 2)) ^ (h._keyed ? 1u : 0u);
        }
    };

private:
    template <class Event>
    static const EventType* EventTypeFor() {
        if constexpr (std::same_as<Event, TBase>) {
            return nullptr;
        } else {
            static const EventType s_type = EventType::Of<Event>();
            return &s_type;
        }
    }

    void* _receiver = nullptr;
    std::uintptr_t _method = 0;
    bool _keyed = false;
    void (*_invoke)(const BasicEventHandler&, const TBase&) = nullptr;
    std::shared_ptr<const Callable> _callable;
    const EventType* _eventType = nullptr;
};

using EventHandler = BasicEventHandler<EventBase>;

}  // namespace Nimbra
