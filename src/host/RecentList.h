#pragma once
// The latest `Capacity` entries of a log, oldest first, in a ring of slots
// that are reused: filling a slot assigns into the entry it held, so strings
// in it keep their buffers and a steady log allocates nothing. KivSdkMgr keeps
// the requests it sent in one (read by the state dump and tests).

#include <array>
#include <cstddef>

namespace Nimbra {

template <class T, std::size_t Capacity>
class RecentList {
public:
    static_assert(Capacity > 0);

    // The slot for a new latest entry, holding whatever it held before: the
    // caller assigns every field. Drops the oldest entry when full.
    T& PushSlot() {
        if (_size < Capacity) return _slots[(_start + _size++) % Capacity];
        T& slot = _slots[_start];
        _start = (_start + 1) % Capacity;
        return slot;
    }
    // Calls `f` on every slot, used or not (to reserve their buffers up front).
    template <class F>
    void ForEachSlot(F&& f) {
        for (T& slot : _slots) f(slot);
    }
    void Clear() {
        _start = 0;
        _size = 0;
    }

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    const T& operator[](std::size_t i) const { return _slots[(_start + i) % Capacity]; }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[_size - 1]; }

    class const_iterator {
    public:
        const_iterator(const RecentList* list, std::size_t i) : _list(list), _i(i) {}
        const T& operator*() const { return (*_list)[_i]; }
        const T* operator->() const { return &(*_list)[_i]; }
        const_iterator& operator++() {
            ++_i;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return _i == other._i; }

    private:
        const RecentList* _list;
        std::size_t _i;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, _size}; }

private:
    std::array<T, Capacity> _slots{};
    std::size_t _start = 0;
    std::size_t _size = 0;
};

}  // namespace Nimbra
