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
//
// Cost: a publish indexes an array by the type's dense index and walks the
// subscriptions in place (no copies); a subscription removed while its list
// is being walked is kept alive until that walk ends.

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/EventHandler.h"
#include "core/EventType.h"
#include "core/KLog.h"
#include "core/ReentrantLock.h"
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
        ReentrantLock::Hold hold(SubscriptionsLock());
        auto recorded = _typeMap.find(handler);
        if (recorded != _typeMap.end() && !(recorded->second == type)) {
            // The handler lives under another type: dropping its record here
            // would let it be subscribed twice there.
            KLog::W("EventBus", "UnSubscribe; handler is subscribed under another type; type=" +
                                    type.Name() + "; subscribedType=" + recorded->second.Name());
            return;
        }
        if (TypeList* list = Find(type)) RemoveFirst(*list, handler);
        if (recorded != _typeMap.end()) _typeMap.erase(recorded);
    }

    void Publish(EventType type, const TBase* event) override {
        if (event == nullptr) throw std::invalid_argument("eventClass");
        ReentrantLock::Hold hold(SubscriptionsLock());
        TypeList* found = Find(type);
        if (found == nullptr || found->subscriptions.empty()) return;
        // Without once-subscriptions at the start there are none to note: one
        // added under this type by a handler ends the walk before it is reached.
        if (found->onceCount == 0) {
            Walk<false>(*found, type, event);
        } else {
            Walk<true>(*found, type, event);
        }
    }

    // Subscriptions under `type`, for tests and diagnostics.
    std::size_t SubscriptionCount(EventType type) const {
        ReentrantLock::Hold hold(SubscriptionsLock());
        const TypeList* found = Find(type);
        return found == nullptr ? 0 : found->subscriptions.size();
    }
    // Whether `handler` is subscribed under some type.
    bool IsSubscribed(const Handler& handler) const {
        ReentrantLock::Hold hold(SubscriptionsLock());
        return _typeMap.contains(handler);
    }

private:
    using Entry = std::unique_ptr<SubScription<TBase>>;
    struct TypeList {
        std::vector<Entry> subscriptions;
        // Raised by every change, so a walk notices one made under it.
        std::uint64_t version = 0;
        // How many of `subscriptions` are once-subscriptions.
        std::size_t onceCount = 0;
        // Walks (publishes) of this list in progress, and the subscriptions
        // removed meanwhile, freed when the last walk ends.
        int walks = 0;
        std::vector<Entry> retired;
    };

    // Counts a walk of a list; the last one to end frees what was removed
    // under it (also when a handler's exception ends the walk).
    // The outermost walk stores constants rather than counting, so
    // back-to-back publishes carry no store-to-load chain through the count.
    struct WalkGuard {
        explicit WalkGuard(TypeList& l) : list(l), outermost(l.walks == 0) {
            if (outermost) {
                list.walks = 1;
            } else {
                ++list.walks;
            }
        }
        ~WalkGuard() {
            if (!outermost) {
                --list.walks;
                return;
            }
            list.walks = 0;
            if (!list.retired.empty()) list.retired.clear();
        }
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;
        TypeList& list;
        const bool outermost;
    };

    static ReentrantLock& SubscriptionsLock() {
        static NeverDestroyed<ReentrantLock> s_subscriptionsLock;
        return s_subscriptionsLock.Get();
    }

    TypeList* Find(EventType type) const {
        const std::size_t index = type.Index();
        return index < _lists.size() ? _lists[index].get() : nullptr;
    }
    TypeList& Get(EventType type) {
        const std::size_t index = type.Index();
        if (index >= _lists.size()) _lists.resize(index + 1);
        if (!_lists[index]) _lists[index] = std::make_unique<TypeList>();
        return *_lists[index];
    }

    template <bool kOnceNotes>
    void Walk(TypeList& list, EventType type, const TBase* event) {
        const std::uint64_t version = list.version;
        WalkGuard walk(list);
        // The once-subscriptions that fired in this publish; a nested publish
        // has its own. Empty (and unallocated) unless one fires.
        std::vector<Handler> finishedOnce;
        for (std::size_t i = 0; i < list.subscriptions.size(); ++i) {
            // The subscription stays alive even if its handler removes it.
            const SubScription<TBase>& subscription = *list.subscriptions[i];
            subscription.Publish(event);
            if (list.version != version) [[unlikely]]
                ThrowChangedUnderWalk(type);
            if constexpr (kOnceNotes) {
                if (subscription.IsOnce()) finishedOnce.push_back(subscription.SubscriptionToken());
            }
        }
        if constexpr (kOnceNotes) {
            for (const Handler& handler : finishedOnce) {
                if (RemoveFirst(list, handler)) {
                    // The once-subscription is over, so the handler may subscribe again.
                    auto recorded = _typeMap.find(handler);
                    if (recorded != _typeMap.end() && recorded->second == type)
                        _typeMap.erase(recorded);
                }
            }
        }
    }

    [[noreturn]] static void ThrowChangedUnderWalk(EventType type) {
        throw std::logic_error(
            "EventBus Publish; subscriptions changed during their own publish; type=" +
            type.Name() + "; subscribe and unsubscribe under this type outside its handlers");
    }

    void Add(EventType type, const Handler& handler, bool isOnce) {
        if (!handler) throw std::invalid_argument("action");
        if (const EventType* taken = handler.EventTypeTaken(); taken && !(*taken == type)) {
            throw std::invalid_argument(
                "EventBus Subscribe; handler takes another event class; type=" + type.Name() +
                "; handlerType=" + taken->Name());
        }
        ReentrantLock::Hold hold(SubscriptionsLock());
        TypeList& list = Get(type);
        auto [recorded, added] = _typeMap.try_emplace(handler, type);
        if (!added) {
            throw std::invalid_argument(
                "EventBus Subscribe; handler is already subscribed; type=" + type.Name() +
                "; subscribedType=" + recorded->second.Name() + "; unsubscribe it first");
        }
        list.subscriptions.push_back(std::make_unique<SubScription<TBase>>(handler, isOnce));
        if (isOnce) ++list.onceCount;
        ++list.version;
    }

    static bool RemoveFirst(TypeList& list, const Handler& handler) {
        auto& subs = list.subscriptions;
        auto it = std::find_if(subs.begin(), subs.end(),
                               [&](const Entry& s) { return s->SubscriptionToken() == handler; });
        if (it == subs.end()) return false;
        if ((*it)->IsOnce()) --list.onceCount;
        // A handler being walked may be the one removed: keep it until the walk ends.
        if (list.walks > 0) list.retired.push_back(std::move(*it));
        subs.erase(it);
        ++list.version;
        return true;
    }

    // Event type (by dense index) -> its subscriptions in order; a list once
    // made stays, at a stable address.
    std::vector<std::unique_ptr<TypeList>> _lists;
    // Handler -> the type it is subscribed under; one entry per handler.
    std::unordered_map<Handler, EventType, typename Handler::Hash> _typeMap;
};

}  // namespace Nimbra
