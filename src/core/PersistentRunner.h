#pragma once
// Lazily created persistent runner: T::Instance() returns the one component T
// on a scene object named T::kObjectName that survives scene loads, making
// it on first use (or again after it was destroyed). Static services run
// their routines on it. Used by CoroutineExecuter and the timer service.

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"

namespace Nimbra {

template <class T>
class PersistentRunner : public Engine::Component {
public:
    static T& Instance() {
        if (T* live = s_instance.Get(); live && !live->IsDestroying()) return *live;
        Engine::GameObject* object = Engine::GameObject::Create(std::string(T::kObjectName));
        Engine::DontDestroyOnLoad(object);
        T* created = object->AddComponent<T>();
        s_instance = created;
        return *created;
    }
    static bool HasInstance() { return s_instance.Get() != nullptr; }

private:
    static inline Engine::Handle<T> s_instance;
};

}  // namespace Nimbra
