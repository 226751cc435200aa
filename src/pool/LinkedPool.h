#pragma once
// A pool that keeps its idle objects in a singly linked list instead of a
// stack, and keeps the spent list nodes in a free list so that a round trip
// reuses them rather than allocating. Same ownership rules as ObjectPool
// (ObjectPool.h). Part of the toolkit; no game code uses it yet.

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include "pool/IObjectPool.h"
#include "pool/PoolErrors.h"
#include "pool/PoolLog.h"

namespace Nimbra {

template <PoolElement T>
class LinkedPool final : public IObjectPool<T> {
public:
    using CreateFunc = std::function<T()>;
    using Callback = std::function<void(const T&)>;

    // Fails with ArgumentNullError("createFunc") without a create function and
    // with ArgumentError("Max size must be greater than 0", "maxSize") for
    // maxSize <= 0.
    LinkedPool(CreateFunc createFunc, Callback actionOnGet = {}, Callback actionOnRelease = {},
               Callback actionOnDestroy = {}, bool collectionCheck = true, int maxSize = 10000)
        : _createFunc(std::move(createFunc)),
          _actionOnGet(std::move(actionOnGet)),
          _actionOnRelease(std::move(actionOnRelease)),
          _actionOnDestroy(std::move(actionOnDestroy)),
          _limit(maxSize),
          _collectionCheck(collectionCheck) {
        if (!_createFunc) throw ArgumentNullError("createFunc");
        if (_limit <= 0) throw ArgumentError("Max size must be greater than 0", "maxSize");
    }
    ~LinkedPool() override {
        DropList(_poolFirst);
        DropList(_nextAvailableListItem);
    }

    using IObjectPool<T>::Get;

    int CountInactive() const override { return _countInactive; }

    // The most recently released object, or a new one (an empty result of the
    // create function is returned as is, without the get callback).
    T Get() override {
        T element{};
        if (_poolFirst) {
            std::unique_ptr<Node> node = std::move(_poolFirst);
            _poolFirst = std::move(node->_poolNext);
            element = std::move(node->_value);
            node->_value = T{};
            node->_poolNext = std::move(_nextAvailableListItem);
            _nextAvailableListItem = std::move(node);
            --_countInactive;
        } else {
            element = _createFunc();
            if (element == nullptr) return element;
        }
        if (_actionOnGet) _actionOnGet(element);
        return element;
    }

    // As ObjectPool::Release: the double-release check walks the held list.
    void Release(T element) override {
        if (element == nullptr) {
            PoolLog::W("LinkedPool", "Release; empty object ignored");
            return;
        }
        if (_collectionCheck) {
            for (const Node* n = _poolFirst.get(); n; n = n->_poolNext.get()) {
                if (n->_value == element) throw std::logic_error(kPoolDoubleReleaseMessage);
            }
        }
        if (_actionOnRelease) _actionOnRelease(element);
        if (_countInactive < _limit) {
            std::unique_ptr<Node> node;
            if (_nextAvailableListItem) {
                node = std::move(_nextAvailableListItem);
                _nextAvailableListItem = std::move(node->_poolNext);
            } else {
                node = std::make_unique<Node>();
            }
            node->_value = std::move(element);
            node->_poolNext = std::move(_poolFirst);
            _poolFirst = std::move(node);
            ++_countInactive;
        } else if (_actionOnDestroy) {
            _actionOnDestroy(element);
        }
    }

    // Calls the destroy callback for every held object from the head (most
    // recent) on, then drops both lists, spare nodes included.
    void Clear() override {
        if (_actionOnDestroy) {
            for (const Node* n = _poolFirst.get(); n; n = n->_poolNext.get())
                _actionOnDestroy(n->_value);
        }
        DropList(_poolFirst);
        DropList(_nextAvailableListItem);
        _countInactive = 0;
    }
    void Dispose() { Clear(); }

private:
    struct Node {
        T _value{};
        std::unique_ptr<Node> _poolNext;
    };

    // Unlinks node by node: a long chain of unique_ptrs would otherwise be
    // destroyed recursively, one stack frame per node.
    static void DropList(std::unique_ptr<Node>& head) {
        while (head) head = std::move(head->_poolNext);
    }

    int _countInactive = 0;
    CreateFunc _createFunc;
    Callback _actionOnGet;
    Callback _actionOnRelease;
    Callback _actionOnDestroy;
    int _limit;
    std::unique_ptr<Node> _poolFirst;
    std::unique_ptr<Node> _nextAvailableListItem;
    bool _collectionCheck;
};

}  // namespace Nimbra
