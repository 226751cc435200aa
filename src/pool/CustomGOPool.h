#pragma once
// A pool of scene objects, as a component on the object that will parent the
// items: made from an item template (an object of the same template, or a
// template resource) carrying a T component, activated when handed out,
// deactivated when given back, at most 100 held (the 101st release destroys
// the item). The hooks are virtual; a subclass overrides what it needs (the
// cat pool names and resets its actors). Built on ObjectPool<CustomPoolGO*>,
// made on first use. Main thread only.
//
// Template fields of every pool type registered with RegisterPoolType:
// "item" (path of the item object within the same template) or
// "itemTemplate" (resource path of a template).

#include <memory>
#include <string>
#include <string_view>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/resource/Assets.h"
#include "pool/CustomPoolGO.h"
#include "pool/ObjectPool.h"

namespace Nimbra {

// The part of every scene-object pool that does not depend on the item type.
class CustomGOPoolBase : public Engine::Component {
public:
    static constexpr int kMaxSize = 100;
    static constexpr int kDefaultCapacity = 10;

    // What items are made from: an object to clone, else a template.
    Engine::Handle<Engine::GameObject> item;
    std::shared_ptr<const Engine::Template> itemTemplate;
    // Loads the template at a resource path (logged when absent).
    bool SetItemTemplate(std::string_view path);

    // The pool; made on first use with the hooks below, check on, capacity 10, max 100.
    CustomPoolGO::PoolType& Pool();
    // Items made and not destroyed, and items held. (A held item destroyed by
    // someone else is dropped from the pool but still counted in CountAll.)
    int CountAll() const { return _pool ? _pool->CountAll() : 0; }
    int CountInactive() const { return _pool ? _pool->CountInactive() : 0; }
    // Destroys the held items.
    void Clear();
    // Makes items until `count` exist (at most kMaxSize), all held, so a later
    // peak of use finds them made instead of building objects mid-play.
    void Prewarm(int count);

protected:
    // Hooks, in slot order. The base versions: destroy clears the item's pool
    // link and destroys its object; release deactivates it; get activates it;
    // create instantiates the template under this object and links the item.
    virtual void OnDestroyItem(CustomPoolGO* obj);
    virtual void OnReleaseItem(CustomPoolGO* obj);
    virtual void OnGetItem(CustomPoolGO* obj);
    virtual CustomPoolGO* CreateItem() = 0;

    // A new instance of the item template under this object, with its `Item`
    // component linked to the pool; null (logged) when there is no template or
    // the instance lacks the component.
    CustomPoolGO* InstantiateItem(CustomPoolGO* (*find)(Engine::GameObject&), const char* itemType);
    CustomPoolGO* GetPooled();

    void OnDestroy() override;
    bool ReceivesFrameHooks() const override { return false; }

private:
    friend class CustomPoolGO;
    // An item held by the pool is being destroyed by someone else: rebuild the
    // pool without it, so it is never handed out again.
    void ForgetHeld(CustomPoolGO* dying);

    std::unique_ptr<ObjectPool<CustomPoolGO*>> _pool;
    bool _rebuilding = false;
};

template <class T>
class CustomGOPool : public CustomGOPoolBase {
public:
    // An item, active; null when none could be made.
    T* GetItem() { return static_cast<T*>(GetPooled()); }
    // Gives an item back (deactivated, or destroyed when 100 are held already).
    // Releasing an item twice fails with std::logic_error (a programming error).
    void ReleaseItem(T* obj) { Pool().Release(obj); }

protected:
    // The base creation; override to dress new items (call this first).
    virtual T* OnCreateItem() {
        return static_cast<T*>(InstantiateItem(
            [](Engine::GameObject& o) -> CustomPoolGO* { return o.GetComponent<T>(); },
            typeid(T).name()));
    }

private:
    CustomPoolGO* CreateItem() final { return OnCreateItem(); }
};

// Registers a pool type with its item fields; returns the builder for more fields.
template <class P>
Engine::TypeBuilder<P> RegisterPoolType(std::string name) {
    auto b = Engine::ComponentRegistry::Register<P>(std::move(name));
    b.Field("item", &CustomGOPoolBase::item);
    b.Field("itemTemplate", [](P& p, const nlohmann::json& v, Engine::FieldContext& ctx) {
        if (!v.is_string()) return ctx.Fail("itemTemplate must be a resource path");
        if (!p.SetItemTemplate(v.get<std::string>()))
            ctx.Fail("item template not found; path=" + v.get<std::string>());
    });
    return b;
}

}  // namespace Nimbra
