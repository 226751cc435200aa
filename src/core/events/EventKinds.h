#pragma once
// The two shapes of the game's event classes. A shared event holds one
// object (Instance) that every NotifyEvent publishes again; subscribers must
// not keep it beyond their handler. A pooled event takes a fresh object from
// GenericPool for each publish and gives it back as soon as the publish has
// returned (also when a handler throws). Both publish under their own class.

#include <memory>

#include "core/EventBase.h"
#include "core/EventManager.h"
#include "pool/GenericPool.h"
#include "pool/NeverDestroyed.h"

namespace Nimbra {

template <class Self>
class SharedEvent : public EventBase {
public:
    // The one event object of the class, made on first use.
    static Self& Instance() {
        static NeverDestroyed<Self> s_instance;
        return s_instance.Get();
    }
    static void NotifyEvent() { EventManager::Publish<Self>(Instance()); }
};

template <class Self>
class PooledEvent : public EventBase {
public:
    // The two halves of NotifyEvent, for a publisher that fills the object in.
    static std::unique_ptr<Self> GetInstance() { return GenericPool<Self>::Get(); }
    static void Release(std::unique_ptr<Self> event) {
        GenericPool<Self>::Release(std::move(event));
    }

    static void NotifyEvent() {
        Self* event = nullptr;
        auto handle = GenericPool<Self>::Get(event);
        EventManager::Publish<Self>(*event);
    }
};

}  // namespace Nimbra
