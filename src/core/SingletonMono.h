#pragma once
// Self-registering scene component: a component T deriving from
// SingletonMono<T> is reachable as T::Instance() from the moment it wakes
// until it is destroyed (null before and after). A second one that wakes
// takes the reference over. Subclasses override Awake/OnDestroy freely; the
// registration runs in the engine's before-awake / after-destroy hooks.

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace Nimbra {

template <class T>
class SingletonMono : public Engine::Component {
public:
    // The live instance, or null when none has woken or it was destroyed.
    static T* Instance() { return s_instance.Get(); }

protected:
    void OnBeforeAwake() override { s_instance = static_cast<T*>(this); }
    void OnAfterDestroy() override {
        if (s_instance.Get() == static_cast<T*>(this)) s_instance.Reset();
    }

private:
    static inline Engine::Handle<T> s_instance;
};

}  // namespace Nimbra
