/*
 * Builds and rearranges the object tree, finds objects by path and passes destruction on to the
 * Runtime. Within the tree a unique_ptr in the parent's child list, or in the scene's root list,
 * owns the object, so every move takes that pointer out and puts it in elsewhere. Attaching and
 * reparenting insert first, then call MarkAttached and Refresh, since both states depend on the
 * new parent.
 */
#include "engine/object/GameObject.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/RectTransform.h"
#include "engine/platform/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace Engine {

namespace {

// Returns the text before the first slash and leaves the remainder in path: "a/b" gives "a" and
// leaves "b". Without a slash path ends up empty, which stops the callers' walk.
std::string_view NextSegment(std::string_view& path) {
    std::size_t slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    return seg;
}

// Takes the first match at each level and never backtracks: if two children are named A and only
// the second holds B, "A/B" gives null. Empty segments are skipped, so "A//B" works like "A/B",
// and an empty path gives the starting object.
GameObject* FindBelow(const GameObject& from, std::string_view path, bool activeOnly) {
    const GameObject* cur = &from;
    while (!path.empty()) {
        std::string_view seg = NextSegment(path);
        if (seg.empty()) continue;
        const GameObject* next = nullptr;
        for (int i = 0; i < cur->childCount(); ++i) {
            GameObject* c = cur->GetChild(i);
            if (c->name() == seg && !c->IsDestroying() && (!activeOnly || c->activeInHierarchy())) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

// Depth first, testing the object before its children, so a parent wins over a descendant of the
// same name.
GameObject* FindAnywhere(GameObject& o, std::string_view name) {
    if (o.name() == name && o.activeInHierarchy() && !o.IsDestroying()) return &o;
    for (int i = 0; i < o.childCount(); ++i)
        if (GameObject* f = FindAnywhere(*o.GetChild(i), name)) return f;
    return nullptr;
}

GameObject* FindFromRoots(std::string_view path, bool activeOnly) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    Runtime& rt = Runtime::Current();
    // The order matters: a match in the active scene wins over one in the persistent scene.
    Scene* scenes[] = {&rt.activeScene(), &rt.persistentScene()};
    std::string_view rest = path;
    std::string_view first = NextSegment(rest);
    // The slash test tells "Player" from "Player/": both leave rest empty, but only the first may
    // match below the roots.
    bool single = rest.empty() && path.find('/') == std::string_view::npos;
    for (Scene* s : scenes) {
        for (int i = 0; i < s->rootCount(); ++i) {
            GameObject* root = s->GetRoot(i);
            if (root->name() != first || root->IsDestroying()) continue;
            if (activeOnly && !root->activeInHierarchy()) continue;
            // A failure below this root doesn't end the search, as another root may have the same
            // name.
            if (GameObject* f = FindBelow(*root, rest, activeOnly)) return f;
        }
    }
    // A bare name finds an active object anywhere.
    if (single && activeOnly)
        for (Scene* s : scenes)
            for (int i = 0; i < s->rootCount(); ++i)
                if (GameObject* f = FindAnywhere(*s->GetRoot(i), first)) return f;
    return nullptr;
}

}  // namespace

GameObject::GameObject(const Desc& desc)
    : Object(Kind::GameObject),
      _name(desc.name),
      _tag(desc.tag),
      _layer(desc.layer),
      _activeSelf(desc.active) {
    std::unique_ptr<Transform> t;
    if (desc.rect)
        t = std::make_unique<RectTransform>();
    else
        t = std::make_unique<Transform>();
    // Added directly rather than through AdoptComponent, so the transform is the first component
    // in the list and no activation happens during construction.
    t->_gameObject = this;
    _transform = t.get();
    _components.push_back(std::move(t));
}

// Elements are popped one by one because the standard doesn't fix the order in which a vector
// destroys them. The transform was added first, so it outlives the other components.
GameObject::~GameObject() {
    // Children first, then components, each in reverse order of creation.
    while (!_children.empty()) _children.pop_back();
    while (!_components.empty()) _components.pop_back();
}

// The caller owns the result. The parent in desc is dropped here; Create hands it to Attach
// separately.
std::unique_ptr<GameObject> GameObject::CreateDetached(const Desc& desc) {
    Desc d = desc;
    d.parent = nullptr;
    return std::unique_ptr<GameObject>(new GameObject(d));
}

GameObject* GameObject::Attach(std::unique_ptr<GameObject> detached, GameObject* parent) {
    if (!detached) return nullptr;
    if (parent && parent->IsDestroying())
        Log::Write(LogLevel::Warning,
                   fmt::format("Attach: parent is being destroyed; object={}", detached->name()));
    GameObject& o = Lifecycle::Insert(std::move(detached), parent,
                                      parent ? nullptr : &Runtime::Current().activeScene());
    // A child takes over its parent's attached state, so objects added under a detached parent
    // don't count as attached yet. A root always does.
    bool attached = parent ? parent->_attached : true;
    Lifecycle::MarkAttached(o, attached);
    Lifecycle::Refresh(o, parent ? parent->_activeInHierarchy : true);
    return &o;
}

GameObject* GameObject::Create(const Desc& desc) {
    return Attach(CreateDetached(desc), desc.parent);
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Create(Desc{.name = std::move(name), .parent = parent});
}

GameObject* GameObject::Find(std::string_view path) {
    return FindFromRoots(path, true);
}
GameObject* GameObject::FindAny(std::string_view path) {
    return FindFromRoots(path, false);
}

// Null unless the object was created with desc.rect set.
RectTransform* GameObject::rectTransform() const {
    return dynamic_cast<RectTransform*>(_transform);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // The new flag must be stored before this call. A root passes true because it has no parent
    // that could hold it inactive.
    Lifecycle::Refresh(*this, _parent ? _parent->_activeInHierarchy : true);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Walking up from the new parent finds both the object itself and its descendants; linking to
    // either would form a cycle of objects owning each other.
    for (GameObject* p = parent; p; p = p->_parent) {
        if (p == this) {
            Log::Write(
                LogLevel::Error,
                fmt::format("SetParent refused: the new parent is inside the object; object={}",
                            _name));
            return;
        }
    }
    // The world pose has to be read before Detach, while the old parent still contributes to it.
    Vector3 worldPos = _transform->position();
    Vector3 worldEuler = _transform->eulerAngles();
    // Also read before Detach, so that an object losing its parent becomes a root of the scene it
    // was already in.
    Scene* home = scene();
    if (!home) home = &Runtime::Current().activeScene();
    std::unique_ptr<GameObject> owned = Lifecycle::Detach(*this);
    if (!owned) return;  // detached objects are moved with Attach
    Lifecycle::Insert(std::move(owned), parent, parent ? nullptr : home);
    if (worldPositionStays) {
        _transform->SetPosition(worldPos);
        _transform->SetEulerAngles(worldEuler);
    }
    // Done after the pose is restored, so anything set off by the state change finds the object in
    // its final place.
    Lifecycle::MarkAttached(*this, parent ? parent->_attached : true);
    Lifecycle::Refresh(*this, parent ? parent->_activeInHierarchy : true);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[index].get();
}

GameObject* GameObject::FindChild(std::string_view path) const {
    if (path.empty() || path == ".") return const_cast<GameObject*>(this);
    return FindBelow(*this, path, false);
}

int GameObject::GetSiblingIndex() const {
    // Roots are ordered within their scene's root list. An object with neither parent nor scene
    // has no siblings and reports 0.
    const auto* list = _parent ? &_parent->_children : (_scene ? &_scene->_roots : nullptr);
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto* list = _parent ? &_parent->_children : (_scene ? &_scene->_roots : nullptr);
    if (!list || list->empty()) return;
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    // The pointer is moved out first because erasing an element that still owned the object would
    // delete it.
    auto owned = std::move((*list)[from]);
    list->erase(list->begin() + from);
    // The index counts positions after the removal: moving A to 2 in [A, B, C, D] leaves [B, C, D]
    // and then gives [B, C, A, D].
    list->insert(list->begin() + to, std::move(owned));
}

// The scene is read from the root, so descendants need no update when their root changes scene.
Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->_parent) root = root->_parent;
    return root->_scene;
}

std::string GameObject::Path() const {
    if (!_parent) return _name;
    return _parent->Path() + "/" + _name;
}

void GameObject::AdoptComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner must be set before Activate, since the component reaches its object and transform
    // through this pointer.
    c._gameObject = this;
    _components.push_back(std::move(component));
    if (_activeInHierarchy) Lifecycle::Activate(c);
}

Component* GameObject::AddComponentByName(std::string_view typeName) {
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) {
        Log::Write(LogLevel::Error,
                   fmt::format("AddComponent: unknown component type; type={}; object={}", typeName,
                               Path()));
        return nullptr;
    }
    return type->add(*this);
}

void Destroy(GameObject* object) {
    if (!object || object->IsDestroying()) return;
    Runtime::Current().QueueDestroy(object);
}

void Destroy(Component* component) {
    if (!component || component->IsDestroying()) return;
    // _transform is used without null checks, so the transform must last as long as its object.
    if (&component->gameObject().transform() == component) {
        Log::Write(LogLevel::Error,
                   fmt::format("Destroy refused: a Transform goes with its object; "
                               "destroy the object instead; object={}",
                               component->gameObject().Path()));
        return;
    }
    Runtime::Current().QueueDestroy(component);
}

// Keeps the whole tree: passing a child moves its root, and with it every sibling, to the
// persistent scene.
void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->parent()) root = root->parent();
    Runtime& rt = Runtime::Current();
    if (root->scene() != &rt.activeScene()) return;  // already kept, or detached
    std::unique_ptr<GameObject> owned = Lifecycle::Detach(*root);
    // No MarkAttached or Refresh is needed, because the object was a root and stays one.
    if (owned) Lifecycle::Insert(std::move(owned), nullptr, &rt.persistentScene());
}

}  // namespace Engine
