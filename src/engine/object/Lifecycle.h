#pragma once
// The engine's one place that calls component hooks and moves objects in and
// out of the tree; GameObject, Component, Runtime and the scene code call it.
// Internal to the engine.

#include <memory>
#include <vector>

#include "engine/object/Handle.h"

namespace Engine {

class Component;
class GameObject;
class Scene;

class Lifecycle {
public:
    // Brings the subtree's activeInHierarchy up to date under a parent whose
    // state is `parentActive`, running Awake/OnEnable/OnDisable as it changes.
    static void Refresh(GameObject& o, bool parentActive);
    // Awake (first time) and OnEnable for one component of an active object.
    static void Activate(Component& c);
    // OnDisable for one component that is on.
    static void Deactivate(Component& c);
    // OnDisable, OnDestroy over the subtree, then frees it.
    static void DestroyNow(GameObject& o);
    static void DestroyNow(Component& c);
    // Removes `o` from its parent or scene and hands over ownership.
    static std::unique_ptr<GameObject> Detach(GameObject& o);
    // Puts an owned object under `parent` (or as a root of `scene`) at the end.
    static GameObject& Insert(std::unique_ptr<GameObject> o, GameObject* parent, Scene* scene);
    static void MarkAttached(GameObject& o, bool attached);

private:
    static void MarkSubtree(GameObject& o, bool parentActive, std::vector<Handle<GameObject>>& out);
    static void RunDestroyHooks(GameObject& o);
    static void RunDestroyHooks(Component& c);
};

}  // namespace Engine
