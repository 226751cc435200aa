#pragma once
// Scope handle for one pooled object: holds the element and gives it back to
// the pool it came from when the handle is disposed or leaves its scope.
// Made by IObjectPool::Get(out). Movable, not copyable. If the pool has been
// destroyed first, the handle notices and simply drops the element.

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "pool/PoolElement.h"
#include "pool/PoolLog.h"

namespace Nimbra {

template <PoolElement T>
class IObjectPool;

template <PoolElement T>
class PooledObject {
public:
    PooledObject(T toReturn, IObjectPool<T>& pool)
        : _toReturn(std::move(toReturn)), _pool(&pool), _poolLife(pool.LifeToken()) {}
    PooledObject(PooledObject&& other) noexcept
        : _toReturn(std::move(other._toReturn)),
          _pool(std::exchange(other._pool, nullptr)),
          _poolLife(std::move(other._poolLife)) {}
    PooledObject& operator=(PooledObject&& other) noexcept {
        if (this != &other) {
            Dispose();
            _toReturn = std::move(other._toReturn);
            _pool = std::exchange(other._pool, nullptr);
            _poolLife = std::move(other._poolLife);
        }
        return *this;
    }
    PooledObject(const PooledObject&) = delete;
    PooledObject& operator=(const PooledObject&) = delete;
    ~PooledObject() { Dispose(); }

    // The object; valid until the handle is disposed.
    PoolPointer<T> Get() const { return _pool ? PoolAddress(_toReturn) : nullptr; }
    PoolPointer<T> operator->() const { return Get(); }
    auto& operator*() const { return *Get(); }

    // Gives the object back now; later calls do nothing. Never throws: a
    // failure of the release (a double release) is logged instead, since this
    // usually runs while leaving a scope.
    void Dispose() noexcept {
        IObjectPool<T>* pool = std::exchange(_pool, nullptr);
        if (!pool) return;
        if (_poolLife.expired()) {
            PoolLog::E("PooledObject", "Dispose; the pool was destroyed first; object dropped");
            _toReturn = T{};
            return;
        }
        try {
            pool->Release(std::move(_toReturn));
        } catch (const std::exception& e) {
            PoolLog::E("PooledObject", std::string("Dispose; release failed; ") + e.what());
        }
        _toReturn = T{};
    }

private:
    T _toReturn;
    IObjectPool<T>* _pool;
    std::weak_ptr<const void> _poolLife;
};

}  // namespace Nimbra
