#pragma once
// The reusable tweens of one kind, for the tween manager: Take() hands out a
// clean one, Give() takes an ended one back. Tweens are made in blocks (each
// twice the last), so that the tweens a frame walks lie close together, and
// live as long as the pool, so a stale handle to one is still safe to check.
// Taking and giving back allocate nothing once the pool is as large as the
// busiest moment needed.

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

template <class T>
class TweenPool {
public:
    T& Take() {
        if (_free.empty()) Grow();
        T* t = _free.back();
        _free.pop_back();
        return *t;
    }
    // `t` must have come from Take() and be clean again (recycled).
    void Give(T& t) { _free.push_back(&t); }

    std::size_t Size() const { return _size; }
    std::size_t FreeCount() const { return _free.size(); }

private:
    static constexpr std::size_t kFirstBlock = 16;

    void Grow() {
        std::size_t n = _blocks.empty() ? kFirstBlock : _size;
        _blocks.push_back(std::make_unique<T[]>(n));
        _size += n;
        _free.reserve(_size);
        // Handed out from the front of the block: the last pushed is taken first.
        T* block = _blocks.back().get();
        for (std::size_t i = n; i-- > 0;) _free.push_back(block + i);
    }

    std::vector<std::unique_ptr<T[]>> _blocks;
    std::vector<T*> _free;
    std::size_t _size = 0;
};

}  // namespace Engine
