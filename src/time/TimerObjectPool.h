#pragma once
// Keeps finished timer objects for reuse so that adding and purging timers
// allocates nothing in steady play. Used only by TimerList; a stand-in with
// the shape of the game's generic pool (Get / Release, at most 10000 kept),
// so that moving to the shared pool is a change of this one alias.

#include <cstddef>
#include <memory>
#include <vector>

namespace Nimbra {

template <class T>
class TimerObjectPool {
public:
    static constexpr std::size_t kMaxSize = 10000;

    std::unique_ptr<T> Get() {
        if (_free.empty()) return std::make_unique<T>();
        std::unique_ptr<T> obj = std::move(_free.back());
        _free.pop_back();
        return obj;
    }

    // An object given back to a full pool is dropped.
    void Release(std::unique_ptr<T> obj) {
        if (_free.size() < kMaxSize) _free.push_back(std::move(obj));
    }

    std::size_t CountInactive() const { return _free.size(); }

private:
    std::vector<std::unique_ptr<T>> _free;
};

}  // namespace Nimbra
