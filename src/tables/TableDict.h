#pragma once
// The loaded rows of one table: kept in table order and found by Id. Owned by
// the table registry through a shared pointer; callers read it, never change it.

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace Nimbra {

template <class T>
class TableDict {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    // The row with that Id, or nullptr. Lives as long as this dict.
    const T* Find(int id) const {
        auto it = _index.find(id);
        return it == _index.end() ? nullptr : &_rows[it->second];
    }
    bool Contains(int id) const { return _index.count(id) != 0; }
    std::size_t size() const { return _rows.size(); }
    bool empty() const { return _rows.empty(); }
    // Rows in the order of the table text.
    const_iterator begin() const { return _rows.begin(); }
    const_iterator end() const { return _rows.end(); }

    // Adds a row at the end; false (and nothing added) when its Id is taken.
    // Only the registry calls this, before the dict is shared.
    bool Add(T row) {
        if (!_index.emplace(row.Id, _rows.size()).second) return false;
        _rows.push_back(std::move(row));
        return true;
    }
    void Reserve(std::size_t n) {
        _rows.reserve(n);
        _index.reserve(n);
    }

private:
    std::vector<T> _rows;
    std::unordered_map<int, std::size_t> _index;
};

}  // namespace Nimbra
