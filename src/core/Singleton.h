#pragma once
// Eager single instance: a manager derives from Singleton<Self>, keeps its
// constructor private (befriending Singleton<Self>) and is reached through
// Self::Instance(), made on first use and kept until the process ends.
// Tests may drop the instance so the next use starts from a fresh one.

#include <memory>

namespace Nimbra {

template <class T>
class Singleton {
public:
    static T& Instance() {
        auto& slot = Slot();
        if (!slot) slot.reset(new T());
        return *slot;
    }
    static bool HasInstance() { return Slot() != nullptr; }
    // For tests only: the next Instance() makes a new object.
    static void ResetInstanceForTests() { Slot().reset(); }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> s_instance;
        return s_instance;
    }
};

}  // namespace Nimbra
