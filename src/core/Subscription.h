#pragma once
// One subscription on an event bus: the handler and whether it ends after the
// first publish that reaches it. Made and kept by EventBus; callers only see
// it through ISubscription.

#include <stdexcept>

#include "core/EventHandler.h"

namespace Nimbra {

template <class TBase>
class ISubscription {
public:
    virtual ~ISubscription() = default;
    virtual bool IsOnce() const = 0;
    virtual void SetIsOnce(bool isOnce) = 0;
    virtual const BasicEventHandler<TBase>& SubscriptionToken() const = 0;
    // Calls the handler; a missing event fails with std::invalid_argument.
    virtual void Publish(const TBase* event) const = 0;
};

template <class TBase>
class SubScription final : public ISubscription<TBase> {
public:
    // `handler` must not be empty (the bus checks it first).
    SubScription(BasicEventHandler<TBase> handler, bool isOnce)
        : _subscriptionToken(std::move(handler)), _isOnce(isOnce) {}

    bool IsOnce() const override { return _isOnce; }
    void SetIsOnce(bool isOnce) override { _isOnce = isOnce; }
    const BasicEventHandler<TBase>& SubscriptionToken() const override {
        return _subscriptionToken;
    }
    void Publish(const TBase* event) const override {
        if (event == nullptr) {
            throw std::invalid_argument("Subscript Publish, eventClass isnot TEventClass");
        }
        _subscriptionToken(*event);
    }

private:
    BasicEventHandler<TBase> _subscriptionToken;
    bool _isOnce;
};

}  // namespace Nimbra
