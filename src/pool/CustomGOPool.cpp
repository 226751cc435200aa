/*
 * Ties scene objects to an ObjectPool: items are cloned under the pool's own object, switched on
 * when handed out, and cleaned and switched off when given back. The pool's callbacks run the
 * virtual hooks and keep each item's _held flag in step with the stack. An item destroyed while
 * held uses that flag and its owner link to have itself taken out, and _rebuilding silences the
 * hooks meanwhile.
 */
#include "pool/CustomGOPool.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "engine/resource/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "pool/PoolLog.h"

namespace Nimbra {

namespace {
constexpr const char* kTag = "CustomGOPool";

template <class F>
void ForSubtree(Engine::GameObject& o, const F& f) {
    f(o);
    for (int i = 0; i < o.childCount(); ++i) ForSubtree(*o.GetChild(i), f);
}
}  // namespace

// InstantiateItem calls this before an OnCreateItem override dresses the item, so a layer set
// there is undone at the first release unless this is called again.
void CustomPoolGO::RememberLayers() {
    _layers.clear();
    ForSubtree(gameObject(),
               [this](Engine::GameObject& o) { _layers.emplace_back(&o, o.layer()); });
}

void CustomPoolGO::CleanForReuse() {
    ForSubtree(gameObject(), [](Engine::GameObject& o) {
        // An object stands for its components: this reaches a fade on an image too.
        Engine::Tweens::Kill(o, /*complete=*/false);
        for (int i = 0; i < o.componentCount(); ++i) o.GetComponentAt(i)->StopAllRoutines();
    });
    for (auto& [object, layer] : _layers)
        if (Engine::GameObject* o = object.Get()) o->SetLayer(layer);
}

bool CustomPoolGO::ReleaseToPool() {
    PoolType* pool = Pool();
    if (!pool) return false;
    pool->Release(this);
    return true;
}

void CustomPoolGO::OnDestroy() {
    if (!_held) return;
    if (CustomGOPoolBase* owner = _owner.Get()) owner->ForgetHeld(this);
}

bool CustomGOPoolBase::SetItemTemplate(std::string_view path) {
    itemTemplate = Engine::Resources::Load<Engine::Template>(path);
    return itemTemplate != nullptr;
}

CustomPoolGO::PoolType& CustomGOPoolBase::Pool() {
    if (!_pool) {
        // The callbacks call the virtual hooks, so a subclass's overrides are the ones run.
        _pool = std::make_unique<ObjectPool<CustomPoolGO*>>(ObjectPoolDef<CustomPoolGO*>{
            .createFunc = [this] { return CreateItem(); },
            .actionOnGet =
                [this](CustomPoolGO* const& o) {
                    o->_held = false;
                    if (!_rebuilding) OnGetItem(o);
                },
            .actionOnRelease =
                [this](CustomPoolGO* const& o) {
                    if (_rebuilding) return;
                    // Clean before the hook, so that what the hook starts (a
                    // subclass's own reset) is kept.
                    o->CleanForReuse();
                    OnReleaseItem(o);
                    o->_held = true;
                },
            .actionOnDestroy =
                [this](CustomPoolGO* const& o) {
                    // A release into a full pool has just set the flag in actionOnRelease;
                    // clearing it keeps the item's OnDestroy from calling ForgetHeld.
                    o->_held = false;
                    OnDestroyItem(o);
                },
            .collectionCheck = true,
            .defaultCapacity = kDefaultCapacity,
            .maxSize = kMaxSize,
        });
    }
    return *_pool;
}

void CustomGOPoolBase::Clear() {
    if (_pool) _pool->Clear();
}

CustomPoolGO* CustomGOPoolBase::GetPooled() {
    return Pool().Get();
}

void CustomGOPoolBase::Prewarm(int count) {
    CustomPoolGO::PoolType& pool = Pool();
    count = std::min(count, kMaxSize);
    std::vector<CustomPoolGO*> taken;
    // Items stay out until the loop ends: one released at once would come straight back from the
    // next Get, and CountAll would never grow. With count 5, two held and one in use, CountAll
    // starts at 3, so the two held and two new ones are taken, and all four go back.
    while (CountAll() < count) {
        CustomPoolGO* item = GetPooled();
        if (!item) break;  // no template: logged where it was made
        taken.push_back(item);
    }
    for (CustomPoolGO* item : taken) pool.Release(item);
}

void CustomGOPoolBase::OnDestroyItem(CustomPoolGO* obj) {
    // Unlinked before the destroy, so that code run by it finds no pool to release into.
    obj->SetPool(nullptr);
    obj->_owner.Reset();
    Engine::Destroy(&obj->gameObject());
}

void CustomGOPoolBase::OnReleaseItem(CustomPoolGO* obj) {
    obj->gameObject().SetActive(false);
}

void CustomGOPoolBase::OnGetItem(CustomPoolGO* obj) {
    obj->gameObject().SetActive(true);
}

CustomPoolGO* CustomGOPoolBase::InstantiateItem(CustomPoolGO* (*find)(Engine::GameObject&),
                                                const char* itemType) {
    Engine::GameObject* o = nullptr;
    // A live item object wins over itemTemplate when both are set.
    if (Engine::GameObject* original = item.Get())
        o = Engine::Instantiate(*original, &gameObject());
    else if (itemTemplate)
        o = Engine::Instantiate(*itemTemplate, &gameObject());
    if (!o) {
        PoolLog::E(kTag,
                   fmt::format("OnCreateItem; no item template; pool={}", gameObject().Path()));
        return nullptr;
    }
    CustomPoolGO* created = find(*o);
    if (!created) {
        PoolLog::E(kTag, fmt::format("OnCreateItem; item lacks its component; pool={}, type={}",
                                     gameObject().Path(), itemType));
        Engine::Destroy(o);
        return nullptr;
    }
    created->SetPool(&Pool());
    created->_owner = this;
    created->RememberLayers();
    return created;
}

void CustomGOPoolBase::ForgetHeld(CustomPoolGO* dying) {
    if (!_pool || _rebuilding || IsDestroying() || gameObject().IsDestroying()) return;
    // ObjectPool cannot drop one element: take everything out (hooks off) and put the rest back.
    _rebuilding = true;
    std::vector<CustomPoolGO*> keep;
    // Exactly the held number is taken out, so Get never reaches createFunc here.
    int n = _pool->CountInactive();
    for (int i = 0; i < n; ++i) {
        CustomPoolGO* o = _pool->Get();
        if (o != dying) keep.push_back(o);
    }
    // Get yields the top first, so releasing in reverse restores the order: with A, B, C held and
    // B dying, keep is C, A; A goes back, then C, which is on top again. _held is set by hand
    // because actionOnGet cleared it and actionOnRelease returns early.
    for (auto it = keep.rbegin(); it != keep.rend(); ++it) {
        _pool->Release(*it);
        (*it)->_held = true;
    }
    _rebuilding = false;
    dying->_held = false;
    PoolLog::W(kTag, fmt::format("an item held by the pool was destroyed; it is dropped; pool={}",
                                 gameObject().Path()));
}

void CustomGOPoolBase::OnDestroy() {
    // Items still out keep working; their pool link expires with the pool.
    _pool.reset();
}

}  // namespace Nimbra
