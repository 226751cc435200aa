#include "engine/object/Lifecycle.h"

#include <algorithm>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/object/Transform.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace Engine {

void Lifecycle::Activate(Component& c) {
    GameObject& o = c.gameObject();
    if (!o._activeInHierarchy || c.IsDestroying()) return;
    if (!c._awoken) {
        c._awoken = true;
        c.OnBeforeAwake();
        c.Awake();
        if (!o._activeInHierarchy) return;  // Awake deactivated its object
    }
    if (c._enabled && !c._on) {
        c._on = true;
        if (c.ReceivesFrameHooks()) Runtime::Current().ListComponent(&c);
        if (!c._started && !c._startQueued && c.ReceivesFrameHooks()) {
            c._startQueued = true;
            Runtime::Current().QueueStart(&c);
        }
        c.OnEnable();
    }
}

void Lifecycle::Deactivate(Component& c) {
    if (!c._on) return;
    c._on = false;
    Runtime::Current().UnlistComponent(&c);
    c.OnDisable();
}

namespace {

// Objects whose activeInHierarchy changed in a Refresh, waiting for their hooks.
// One list shared by nested Refreshes: each works on its own tail and cuts it
// off when done, so activating in steady play allocates nothing.
std::vector<Handle<GameObject>>& Changed() {
    static std::vector<Handle<GameObject>> s_changed;
    return s_changed;
}

}  // namespace

void Lifecycle::MarkSubtree(GameObject& o, bool parentActive,
                            std::vector<Handle<GameObject>>& out) {
    bool now = o._attached && o._activeSelf && parentActive && !o._destroying;
    if (now == o._activeInHierarchy) return;  // its subtree is unaffected too
    o._activeInHierarchy = now;
    out.emplace_back(&o);
    for (auto& child : o._children) MarkSubtree(*child, now, out);
}

void Lifecycle::Refresh(GameObject& o, bool parentActive) {
    // The whole subtree's state is set first, so a root's Awake or OnEnable
    // already sees its active children as active; then the hooks run, parents
    // before children.
    auto& changed = Changed();
    std::size_t start = changed.size();
    MarkSubtree(o, parentActive, changed);
    std::size_t end = changed.size();
    bool now = end > start && changed[start]->_activeInHierarchy;
    for (std::size_t i = start; i < end; ++i) {
        GameObject* g = changed[i].Get();
        // Index walks: hooks may add components; skip objects a hook flipped back.
        for (std::size_t k = 0; g && k < g->_components.size(); ++k) {
            if (g->_activeInHierarchy != now) break;
            Component& c = *g->_components[k];
            if (now) {
                Activate(c);
            } else {
                Deactivate(c);
                Runtime::Current().routines().StopAll(c);
            }
        }
    }
    changed.resize(start);
}

void Lifecycle::RunDestroyHooks(Component& c) {
    Deactivate(c);
    Runtime::Current().routines().StopAll(c);
    if (c._awoken) {
        c._awoken = false;  // OnDestroy runs once
        c.OnDestroy();
        c.OnAfterDestroy();
    }
}

void Lifecycle::RunDestroyHooks(GameObject& o) {
    o._destroying = true;
    // OnDisable over the subtree first, as a deactivation would (a destroying
    // object counts as inactive).
    Refresh(o, o._parent ? o._parent->_activeInHierarchy : true);
    for (std::size_t i = 0; i < o._components.size(); ++i) RunDestroyHooks(*o._components[i]);
    for (std::size_t i = 0; i < o._children.size(); ++i) RunDestroyHooks(*o._children[i]);
}

void Lifecycle::DestroyNow(GameObject& o) {
    RunDestroyHooks(o);
    // Hooks may have moved it; free it from wherever it is now.
    std::unique_ptr<GameObject> owned = Detach(o);
    owned.reset();
}

void Lifecycle::DestroyNow(Component& c) {
    GameObject& o = c.gameObject();
    RunDestroyHooks(c);
    auto it = std::find_if(o._components.begin(), o._components.end(),
                           [&](const auto& p) { return p.get() == &c; });
    if (it != o._components.end()) o._components.erase(it);
}

std::unique_ptr<GameObject> Lifecycle::Detach(GameObject& o) {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (o._parent)
        list = &o._parent->_children;
    else if (o._scene)
        list = &o._scene->_roots;
    std::unique_ptr<GameObject> owned;
    if (list) {
        auto it =
            std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == &o; });
        if (it != list->end()) {
            owned = std::move(*it);
            list->erase(it);
        }
    }
    o._parent = nullptr;
    o._scene = nullptr;
    o._transform->InvalidateSubtree();
    return owned;
}

GameObject& Lifecycle::Insert(std::unique_ptr<GameObject> o, GameObject* parent, Scene* scene) {
    GameObject& ref = *o;
    if (parent) {
        ref._parent = parent;
        ref._scene = nullptr;
        parent->_children.push_back(std::move(o));
    } else {
        ref._parent = nullptr;
        ref._scene = scene;
        scene->_roots.push_back(std::move(o));
    }
    ref._transform->InvalidateSubtree();
    return ref;
}

void Lifecycle::MarkAttached(GameObject& o, bool attached) {
    o._attached = attached;
    for (auto& child : o._children) MarkAttached(*child, attached);
}

}  // namespace Engine
