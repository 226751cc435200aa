#pragma once
// The interface of every pool of Nimbra::ObjectPool's kind. Elements are
// pointer-like (see PoolElement.h): Get moves an element out to the caller,
// Release moves it back in. Main thread only; pools take no locks.

#include <memory>

#include "pool/PoolElement.h"
#include "pool/PooledObject.h"

namespace Nimbra {

template <PoolElement T>
class IObjectPool {
public:
    using Element = T;
    using Pointer = PoolPointer<T>;

    virtual ~IObjectPool() = default;
    IObjectPool(const IObjectPool&) = delete;
    IObjectPool& operator=(const IObjectPool&) = delete;

    // Objects held by the pool, ready to be handed out.
    virtual int CountInactive() const = 0;
    // Hands out an object (made by the pool when it holds none).
    virtual T Get() = 0;
    // Hands out an object, points `out` at it and returns the handle that
    // gives it back when it leaves its scope. `out` lives as long as the handle.
    PooledObject<T> Get(Pointer& out) {
        PooledObject<T> handle(Get(), *this);
        out = handle.Get();
        return handle;
    }
    // Gives an object back.
    virtual void Release(T element) = 0;
    // Drops every held object.
    virtual void Clear() = 0;

    // Expires when the pool is destroyed; handles use it to notice that.
    std::weak_ptr<const void> LifeToken() const { return _life; }

protected:
    IObjectPool() = default;

private:
    std::shared_ptr<const void> _life = std::make_shared<char>();
};

}  // namespace Nimbra
