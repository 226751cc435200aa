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
// Cost: a publish takes the lock (a recursive mutex), indexes an array in the bus by the type's
// dense index (types past the first 64 take one more load) and walks the subscriptions in place (no
// copies); a subscription removed from inside a handler is kept alive until the outermost publish
// ends.

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/EventHandler.h"
#include "core/EventType.h"
#include "core/KLog.h"
#include "core/ReentrantLock.h"
#include "core/Subscription.h"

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
        if (TypeList* list = Find(type)) RemoveFirst(*list, handler, hold.Outermost());
        if (recorded != _typeMap.end()) _typeMap.erase(recorded);
    }

    void Publish(EventType type, const TBase* event) override {
        if (event == nullptr) throw std::invalid_argument("eventClass");
        // The index is read before the lock, so only the list's own fields
        // are loaded after its compiler barrier.
        const std::size_t index = type.Index();
        ReentrantLock::Hold hold(SubscriptionsLock());
        TypeList* found = Find(index);
        if (found == nullptr || found->first == nullptr) return;
        // Without once-subscriptions at the start there are none to note: one
        // added under this type by a handler ends the walk before it is reached.
        if (found->onceCount != 0) {
            WalkNoting(*found, event, hold.Outermost());
        } else if (!WalkPlain(*found, event)) [[unlikely]] {
            ThrowChangedUnderWalk(*found);
        }
        // What handlers removed is freed once no walk can be under way.
        if (!_retired.empty() && hold.Outermost()) [[unlikely]]
            FreeRetired();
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
        // subscriptions.front(), or null when there is none.
        SubScription<TBase>* first = nullptr;
        // Raised by every change, so a walk notices one made under it.
        std::uint64_t version = 0;
        // How many of `subscriptions` are once-subscriptions.
        std::size_t onceCount = 0;
        std::vector<Entry> subscriptions;
        // The type the list is for, set by its first subscribe: the slow
        // paths of a publish name it from here, so the publish itself keeps
        // only the type's index.
        std::optional<EventType> type;
    };

    // Made on first use and never destroyed, so code that runs during exit
    // (a destroy hook unsubscribing) still finds it.
    union LockStorage {
        LockStorage() : lock() {}
        ~LockStorage() {}
        ReentrantLock lock;
    };
    static ReentrantLock& SubscriptionsLock() {
        static LockStorage storage;
        return storage.lock;
    }

    TypeList* Find(EventType type) { return Find(type.Index()); }
    TypeList* Find(std::size_t index) {
        if (index < kNearTypes) return &_near[index];
        const std::size_t far = index - kNearTypes;
        return far < _far.size() ? _far[far].get() : nullptr;
    }
    const TypeList* Find(EventType type) const { return const_cast<EventBus*>(this)->Find(type); }
    TypeList& Get(EventType type) {
        if (TypeList* found = Find(type)) return *found;
        const std::size_t far = type.Index() - kNearTypes;
        if (far >= _far.size()) _far.resize(far + 1);
        if (!_far[far]) _far[far] = std::make_unique<TypeList>();
        return *_far[far];
    }

    // Runs the handlers of a non-empty list without once-subscriptions; false
    // when the list changed under the walk (the caller fails the publish).
    static bool WalkPlain(TypeList& list, const TBase* event) {
        const std::uint64_t version = list.version;
        // A subscription stays alive even if its handler removes it. Every
        // change to the list raises its version, so while the version holds
        // the vector has not moved and its ends stay valid. The first handler
        // is reached through the list's copy of its address, one dependent
        // load sooner than through the vector.
        const Entry* it = list.subscriptions.data();
        const Entry* const end = it + list.subscriptions.size();
        for (const SubScription<TBase>* subscription = list.first;;) {
            subscription->Publish(event);
            if (list.version != version) [[unlikely]]
                return false;
            if (++it == end) return true;
            subscription = it->get();
        }
    }

    // Runs the handlers and then ends the once-subscriptions that fired. Kept
    // out of line so the plain publish stays small enough to inline.
    [[gnu::noinline]] void WalkNoting(TypeList& list, const TBase* event, bool outermost) {
        const EventType& type = *list.type;
        const std::uint64_t version = list.version;
        // The once-subscriptions that fired in this publish; a nested publish
        // has its own.
        std::vector<Handler> finishedOnce;
        const Entry* it = list.subscriptions.data();
        const Entry* const end = it + list.subscriptions.size();
        for (; it != end; ++it) {
            const SubScription<TBase>& subscription = **it;
            subscription.Publish(event);
            if (list.version != version) [[unlikely]]
                ThrowChangedUnderWalk(list);
            if (subscription.IsOnce()) finishedOnce.push_back(subscription.SubscriptionToken());
        }
        for (const Handler& handler : finishedOnce) {
            if (RemoveFirst(list, handler, outermost)) {
                // The once-subscription is over, so the handler may subscribe again.
                auto recorded = _typeMap.find(handler);
                if (recorded != _typeMap.end() && recorded->second == type)
                    _typeMap.erase(recorded);
            }
        }
    }

    [[gnu::noinline]] void FreeRetired() { _retired.clear(); }

    // For a list that has had a subscription, so its type is known.
    [[noreturn, gnu::noinline]] static void ThrowChangedUnderWalk(const TypeList& list) {
        const EventType& type = *list.type;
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
        if (!list.type) list.type = type;
        auto [recorded, added] = _typeMap.try_emplace(handler, type);
        if (!added) {
            throw std::invalid_argument(
                "EventBus Subscribe; handler is already subscribed; type=" + type.Name() +
                "; subscribedType=" + recorded->second.Name() + "; unsubscribe it first");
        }
        list.subscriptions.push_back(std::make_unique<SubScription<TBase>>(handler, isOnce));
        if (isOnce) ++list.onceCount;
        list.first = list.subscriptions.front().get();
        ++list.version;
    }

    // Removes the handler's subscription from the list. Under a handler
    // (`outermost` false: the lock is held further up the stack) a walk may be
    // on it, so it is kept in _retired until the outermost publish ends.
    bool RemoveFirst(TypeList& list, const Handler& handler, bool outermost) {
        auto& subs = list.subscriptions;
        auto it = std::find_if(subs.begin(), subs.end(),
                               [&](const Entry& s) { return s->SubscriptionToken() == handler; });
        if (it == subs.end()) return false;
        if ((*it)->IsOnce()) --list.onceCount;
        if (outermost) {
            // Also what a publish that failed left behind.
            _retired.clear();
        } else {
            _retired.push_back(std::move(*it));
        }
        subs.erase(it);
        list.first = subs.empty() ? nullptr : subs.front().get();
        ++list.version;
        return true;
    }

    // Event type (by dense index) -> its subscriptions in order, at a stable
    // address. The lists of the first kNearTypes types live in the bus itself,
    // one load nearer to a publish than those made on demand in _far (at
    // index - kNearTypes); the game has fewer types than that.
    static constexpr std::size_t kNearTypes = 64;
    std::array<TypeList, kNearTypes> _near;
    std::vector<std::unique_ptr<TypeList>> _far;
    // Handler -> the type it is subscribed under; one entry per handler.
    std::unordered_map<Handler, EventType, typename Handler::Hash> _typeMap;
    // Subscriptions removed from inside a handler, kept alive for the walks
    // that may be on them.
    std::vector<Entry> _retired;
};

}  // namespace Nimbra
