#pragma once
// A synchronous publish/subscribe bus over one event base type. Handlers run
// inside Publish, in the order they subscribed, each once per publish, while
// the publisher waits; nothing is queued. The game has one bus, reached
// through EventManager.h; tests may make their own.
//
// Promises and limits:
// - A handler is subscribed at most once at a time, across all event types
//   (a second Subscribe fails with std::invalid_argument).
// - A once-subscription ends after the first publish that reaches it; it is
//   removed when that publish ends. A publish started from a handler keeps
//   its own notes.
// - The list of the type being published must not change under the walk: a
//   handler that subscribes or unsubscribes under that type makes the publish
//   fail with std::logic_error when it moves on. Other types are free.
// - An exception from a handler ends the publish and reaches the publisher;
//   the lock is released and that publish's once-subscriptions stay.
// - One re-entrant lock, shared by all buses over the same base, makes the
//   operations exclusive; handlers run while it is held.

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/EventHandler.h"
#include "core/EventType.h"
#include "core/KLog.h"
#include "core/Subscription.h"
#include "pool/NeverDestroyed.h"

namespace Nimbra {

template <class TBase>
class IEventBus {
public:
    using Handler = BasicEventHandler<TBase>;

    virtual ~IEventBus() = default;
    IEventBus(const IEventBus&) = delete;
    IEventBus& operator=(const IEventBus&) = delete;
    virtual void Subscribe(EventType type, const Handler& handler) = 0;
    virtual void SubscribeOnce(EventType type, const Handler& handler) = 0;
    virtual void Unsubscribe(EventType type, const Handler& handler) = 0;
    // Delivers `event` to the subscribers of `type`; a null event fails with
    // std::invalid_argument before any handler runs.
    virtual void Publish(EventType type, const TBase* event) = 0;

    template <std::derived_from<TBase> T>
    void Subscribe(const Handler& handler) {
        Subscribe(EventType::Of<T>(), handler);
    }
    template <std::derived_from<TBase> T>
    void SubscribeOnce(const Handler& handler) {
        SubscribeOnce(EventType::Of<T>(), handler);
    }
    template <std::derived_from<TBase> T>
    void Unsubscribe(const Handler& handler) {
        Unsubscribe(EventType::Of<T>(), handler);
    }
    template <std::derived_from<TBase> T>
    void Publish(const T& event) {
        Publish(EventType::Of<T>(), static_cast<const TBase*>(&event));
    }
    template <std::derived_from<TBase> T>
    void Publish(const T* event) {
        Publish(EventType::Of<T>(), static_cast<const TBase*>(event));
    }

protected:
    IEventBus() = default;
};

template <class TBase>
class EventBus final : public IEventBus<TBase> {
public:
    using Handler = BasicEventHandler<TBase>;
    using IEventBus<TBase>::Subscribe;
    using IEventBus<TBase>::SubscribeOnce;
    using IEventBus<TBase>::Unsubscribe;
    using IEventBus<TBase>::Publish;

    void Subscribe(EventType type, const Handler& handler) override { Add(type, handler, false); }
    void SubscribeOnce(EventType type, const Handler& handler) override {
        Add(type, handler, true);
    }

    // Ends the subscription of `handler` under `type`; a handler that is not
    // subscribed there is left alone.
    void Unsubscribe(EventType type, const Handler& handler) override {
        if (!handler) throw std::invalid_argument("action");
        std::lock_guard lock(SubscriptionsLock());
        auto recorded = _typeMap.find(handler);
        if (recorded != _typeMap.end() && !(recorded->second == type)) {
            // The handler lives under another type: dropping its record here
            // would let it be subscribed twice there.
            KLog::W("EventBus", "UnSubscribe; handler is subscribed under another type; type=" +
                                    type.Name() + "; subscribedType=" + recorded->second.Name());
            return;
        }
        if (auto list = _subscriptions.find(type.Id()); list != _subscriptions.end()) {
            RemoveFirst(list->second, handler);
        }
        if (recorded != _typeMap.end()) _typeMap.erase(recorded);
    }

    void Publish(EventType type, const TBase* event) override {
        if (event == nullptr) throw std::invalid_argument("eventClass");
        std::lock_guard lock(SubscriptionsLock());
        auto found = _subscriptions.find(type.Id());
        if (found == _subscriptions.end()) return;
        TypeList& list = found->second;
        const std::uint64_t version = list.version;
        // The once-subscriptions that fired in this publish; a nested publish
        // has its own. Empty (and unallocated) unless one fires.
        std::vector<Handler> finishedOnce;
        for (std::size_t i = 0; i < list.subscriptions.size(); ++i) {
            // A copy, so the handler outlives a change to the list it causes.
            const SubScription<TBase> subscription = list.subscriptions[i];
            subscription.Publish(event);
            if (list.version != version) {
                throw std::logic_error(
                    "EventBus Publish; subscriptions changed during their own publish; type=" +
                    type.Name() +
                    "; subscribe and unsubscribe under this type outside its handlers");
            }
            if (subscription.IsOnce()) finishedOnce.push_back(subscription.SubscriptionToken());
        }
        for (const Handler& handler : finishedOnce) {
            if (RemoveFirst(list, handler)) {
                // The once-subscription is over, so the handler may subscribe again.
                auto recorded = _typeMap.find(handler);
                if (recorded != _typeMap.end() && recorded->second == type)
                    _typeMap.erase(recorded);
            }
        }
    }

    // Subscriptions under `type`, for tests and diagnostics.
    std::size_t SubscriptionCount(EventType type) const {
        std::lock_guard lock(SubscriptionsLock());
        auto found = _subscriptions.find(type.Id());
        return found == _subscriptions.end() ? 0 : found->second.subscriptions.size();
    }
    // Whether `handler` is subscribed under some type.
    bool IsSubscribed(const Handler& handler) const {
        std::lock_guard lock(SubscriptionsLock());
        return _typeMap.contains(handler);
    }

private:
    struct TypeList {
        std::vector<SubScription<TBase>> subscriptions;
        // Raised by every change, so a walk notices one made under it.
        std::uint64_t version = 0;
    };

    static std::recursive_mutex& SubscriptionsLock() {
        static NeverDestroyed<std::recursive_mutex> s_subscriptionsLock;
        return s_subscriptionsLock.Get();
    }

    void Add(EventType type, const Handler& handler, bool isOnce) {
        if (!handler) throw std::invalid_argument("action");
        if (const EventType* taken = handler.EventTypeTaken(); taken && !(*taken == type)) {
            throw std::invalid_argument(
                "EventBus Subscribe; handler takes another event class; type=" + type.Name() +
                "; handlerType=" + taken->Name());
        }
        std::lock_guard lock(SubscriptionsLock());
        TypeList& list = _subscriptions[type.Id()];
        auto [recorded, added] = _typeMap.try_emplace(handler, type);
        if (!added) {
            throw std::invalid_argument(
                "EventBus Subscribe; handler is already subscribed; type=" + type.Name() +
                "; subscribedType=" + recorded->second.Name() + "; unsubscribe it first");
        }
        list.subscriptions.emplace_back(handler, isOnce);
        ++list.version;
    }

    static bool RemoveFirst(TypeList& list, const Handler& handler) {
        auto& subs = list.subscriptions;
        auto it = std::find_if(subs.begin(), subs.end(),
                               [&](const auto& s) { return s.SubscriptionToken() == handler; });
        if (it == subs.end()) return false;
        subs.erase(it);
        ++list.version;
        return true;
    }

    // Event type -> its subscriptions in order; a list once made stays.
    std::unordered_map<const void*, TypeList> _subscriptions;
    // Handler -> the type it is subscribed under; one entry per handler.
    std::unordered_map<Handler, EventType, typename Handler::Hash> _typeMap;
};

}  // namespace Nimbra
