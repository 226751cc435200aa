#pragma once
// The generic pool: a last-in-first-out stack of idle objects, filled by
// Release and emptied by Get, making a new object only when it holds none.
// Callers: the static pools (GenericPool.h, CollectionPool.h), the timer
// service, panel parameters and scene-object pools (as ObjectPool<X*> with
// create/get/release/destroy callbacks).
//
// Ownership: with std::unique_ptr elements the pool owns what it holds and the
// caller owns what it got; with X* elements the callbacks own the lifetime.
// Destroying the pool drops the held elements without calling the destroy
// callback (scene objects are destroyed with their parent); call Clear first
// when they need it. Main thread only.

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "pool/IObjectPool.h"
#include "pool/PoolErrors.h"
#include "pool/PoolLog.h"

namespace Nimbra {

// Construction options, for designated initializers at the call site.
template <PoolElement T>
struct ObjectPoolDef {
    std::function<T()> createFunc{};
    std::function<void(const T&)> actionOnGet{};
    std::function<void(const T&)> actionOnRelease{};
    std::function<void(const T&)> actionOnDestroy{};
    bool collectionCheck = true;
    int defaultCapacity = 10;
    int maxSize = 10000;
};

template <PoolElement T>
class ObjectPool final : public IObjectPool<T> {
public:
    using CreateFunc = std::function<T()>;
    using Callback = std::function<void(const T&)>;

    // Fails with ArgumentNullError("createFunc") without a create function and
    // with ArgumentError("Max Size must be greater than 0", "maxSize") for
    // maxSize <= 0. A negative capacity counts as 0.
    explicit ObjectPool(ObjectPoolDef<T> def)
        : _createFunc(std::move(def.createFunc)),
          _actionOnGet(std::move(def.actionOnGet)),
          _actionOnRelease(std::move(def.actionOnRelease)),
          _actionOnDestroy(std::move(def.actionOnDestroy)),
          _maxSize(def.maxSize),
          _collectionCheck(def.collectionCheck) {
        if (!_createFunc) throw ArgumentNullError("createFunc");
        if (_maxSize <= 0) throw ArgumentError("Max Size must be greater than 0", "maxSize");
        _stack.reserve(static_cast<std::size_t>(std::clamp(def.defaultCapacity, 0, _maxSize)));
    }
    ObjectPool(CreateFunc createFunc, Callback actionOnGet = {}, Callback actionOnRelease = {},
               Callback actionOnDestroy = {}, bool collectionCheck = true, int defaultCapacity = 10,
               int maxSize = 10000)
        : ObjectPool(ObjectPoolDef<T>{std::move(createFunc), std::move(actionOnGet),
                                      std::move(actionOnRelease), std::move(actionOnDestroy),
                                      collectionCheck, defaultCapacity, maxSize}) {}

    using IObjectPool<T>::Get;

    // Objects made by this pool and not yet destroyed by it (Clear, or a
    // release into a full pool).
    int CountAll() const { return _countAll; }
    // Objects handed out and not yet given back.
    int CountActive() const { return _countAll - CountInactive(); }
    int CountInactive() const override { return static_cast<int>(_stack.size()); }
    int MaxSize() const { return _maxSize; }
    // Room reserved for idle objects without a new allocation.
    std::size_t Capacity() const { return _stack.capacity(); }

    // The most recently released object, or a new one. An empty result of the
    // create function is returned as is, uncounted and without the get callback.
    T Get() override {
        T element{};
        if (!_stack.empty()) {
            element = std::move(_stack.back());
            _stack.pop_back();
        } else {
            element = _createFunc();
            if (element == nullptr) return element;
            ++_countAll;
        }
        if (_actionOnGet) _actionOnGet(element);
        return element;
    }

    // Holds the object again, or destroys it when the pool is full. With the
    // check on, an object already held fails with std::logic_error
    // (kPoolDoubleReleaseMessage). An empty element is ignored with a warning:
    // holding it would hand out nothing later.
    void Release(T element) override {
        if (element == nullptr) {
            PoolLog::W("ObjectPool", "Release; empty object ignored");
            return;
        }
        if (_collectionCheck && !_stack.empty() &&
            std::find(_stack.begin(), _stack.end(), element) != _stack.end()) {
            throw std::logic_error(kPoolDoubleReleaseMessage);
        }
        if (_actionOnRelease) _actionOnRelease(element);
        if (CountInactive() < _maxSize) {
            _stack.push_back(std::move(element));
        } else {
            if (_actionOnDestroy) _actionOnDestroy(element);
            if (_countAll > 0) --_countAll;
        }
    }

    // Calls the destroy callback for every held object, most recent first,
    // then drops them.
    void Clear() override {
        if (_actionOnDestroy) {
            for (auto it = _stack.rbegin(); it != _stack.rend(); ++it) _actionOnDestroy(*it);
        }
        _countAll = std::max(0, _countAll - CountInactive());
        _stack.clear();
    }
    void Dispose() { Clear(); }

private:
    std::vector<T> _stack;
    CreateFunc _createFunc;
    Callback _actionOnGet;
    Callback _actionOnRelease;
    Callback _actionOnDestroy;
    int _countAll = 0;
    int _maxSize;
    bool _collectionCheck;
};

}  // namespace Nimbra
