#pragma once
// Base of every pooled scene object (cat actors, flying fish units, coins,
// icons, tips, particle effects): remembers the pool that made it, so that an
// item that has finished its work can give itself back. An item placed by
// hand in a scene has no pool and its ReleaseToPool does nothing. Set and
// cleared by CustomGOPool; the link notices when the pool is gone.
//
// Given back, an item is made clean for its next use (CleanForReuse): the
// tweens and routines its previous use left running on its subtree stop
// without completing, and every object of it gets back the layer it was made with.

#include <memory>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "pool/IObjectPool.h"

namespace Nimbra {

class CustomGOPoolBase;

class CustomPoolGO : public Engine::Component {
public:
    using PoolType = IObjectPool<CustomPoolGO*>;

    // The pool that made this item; null when none or when that pool is gone.
    PoolType* Pool() const { return _poolLife.expired() ? nullptr : _pool; }
    void SetPool(PoolType* pool) {
        _pool = pool;
        _poolLife = pool ? pool->LifeToken() : std::weak_ptr<const void>{};
    }
    // Gives this item back to its pool (which deactivates it); false when it has none.
    bool ReleaseToPool();
    // True while the pool holds it (between a release and the next get).
    bool IsHeldByPool() const { return _held; }

    // Notes the layers of the subtree as they are now (the pool does this
    // when it makes the item).
    void RememberLayers();
    // Stops the subtree's tweens (not completed) and routines and restores
    // the remembered layers. The pool calls it on every release.
    void CleanForReuse();

protected:
    void OnDestroy() override;

private:
    friend class CustomGOPoolBase;
    PoolType* _pool = nullptr;
    std::weak_ptr<const void> _poolLife;
    Engine::Handle<CustomGOPoolBase> _owner;
    std::vector<std::pair<Engine::Handle<Engine::GameObject>, int>> _layers;
    bool _held = false;
};

}  // namespace Nimbra
