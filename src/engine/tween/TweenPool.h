#pragma once
// The reusable tweens of one kind, for the tween manager: Take() hands out a
// clean one (made only when none is free), Give() takes an ended one back.
// Tweens live as long as the pool, so a stale handle to one is still safe to
// check. Storage is reserved as the pool grows, so taking and giving back
// allocate nothing once the pool is as large as the busiest frame needed.

#include <memory>
#include <vector>

namespace Engine {

template <class T>
class TweenPool {
public:
    T& Take() {
        if (_free.empty()) {
            _all.push_back(std::make_unique<T>());
            _free.reserve(_all.capacity());
            return *_all.back();
        }
        T* t = _free.back();
        _free.pop_back();
        return *t;
    }
    // `t` must have come from Take() and be clean again (recycled).
    void Give(T& t) { _free.push_back(&t); }

    std::size_t Size() const { return _all.size(); }
    std::size_t FreeCount() const { return _free.size(); }

private:
    std::vector<std::unique_ptr<T>> _all;
    std::vector<T*> _free;
};

}  // namespace Engine
