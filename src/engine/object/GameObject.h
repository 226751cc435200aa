#pragma once
// A node of a scene: name, tag, render layer, active flag, one Transform,
// ordered children and components. Ownership: a scene owns its roots, an
// object owns its children and components; hand out Handle<GameObject> to keep
// a reference. Created objects join the running Runtime's active scene (or the
// given parent) at once; their components' hooks run as Component.h describes.
// Destroy is deferred to the end of the frame. Main thread only.
//
// Changing the tree from a hook is allowed: walks over children re-check
// their bounds, and the frame's component lists queue what is added mid-walk.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"

namespace Engine {

class Transform;
class RectTransform;
class Scene;

class GameObject : public Object {
public:
    struct Desc {
        std::string name = "GameObject";
        GameObject* parent = nullptr;  // null: a root of the active scene
        bool active = true;
        bool rect = false;  // give it a RectTransform (UI element)
        std::string tag = "Untagged";
        int layer = 0;
    };

    // Makes an object (see Desc) and returns it; it lives until destroyed.
    static GameObject* Create(const Desc& desc);
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Builds an object outside every scene: no hooks run until it is attached
    // with Attach (templates use this to set fields before Awake).
    static std::unique_ptr<GameObject> CreateDetached(const Desc& desc);
    // Puts a detached object under `parent` (null: a root of the active scene)
    // and runs its hooks; returns it.
    static GameObject* Attach(std::unique_ptr<GameObject> detached, GameObject* parent);

    // First active object at "A/B/C" from the roots of the loaded scenes; null when none.
    static GameObject* Find(std::string_view path);
    // Like Find but also reaching inactive objects (the test driver uses this).
    static GameObject* FindAny(std::string_view path);

    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool activeSelf() const { return _activeSelf; }
    // Active itself, every ancestor active, and attached to a scene.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    // Runs OnEnable / OnDisable (and first-time Awake) over the affected subtree.
    void SetActive(bool active);

    Transform& transform() const { return *_transform; }
    // The RectTransform of a UI object; null for a plain one.
    RectTransform* rectTransform() const;

    // --- tree ---
    GameObject* parent() const { return _parent; }
    // Moves this object under `parent` (null: a root of its scene), last
    // among its siblings. With worldPositionStays the world position is kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    GameObject* GetChild(int index) const;
    // Descendant at "B/C" below this object, active or not; null when absent.
    GameObject* FindChild(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Scene this object (or its root) belongs to; null while detached.
    Scene* scene() const;
    // "Root/Child/Leaf" from the scene root.
    std::string Path() const;

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AdoptComponent(std::move(owned));
        return raw;
    }
    // Adds a component by its registered type name; null (logged) when unknown.
    Component* AddComponentByName(std::string_view typeName);
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    }
    // This object first, then its descendants depth first; without
    // includeInactive only objects active in the hierarchy are searched.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : _children)
            if (auto* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents<T>(out);
        for (const auto& child : _children)
            child->template GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // Components in the order added (the Transform first).
    int componentCount() const { return static_cast<int>(_components.size()); }
    Component* GetComponentAt(int index) const { return _components[index].get(); }

    // The template node this object was built from, if any (lets a live object be cloned).
    const void* sourceNode() const { return _sourceNode.get(); }
    void SetSourceNode(std::shared_ptr<const void> node) { _sourceNode = std::move(node); }

private:
    friend class Runtime;
    friend class Lifecycle;
    friend class Scene;

    explicit GameObject(const Desc& desc);
    void AdoptComponent(std::unique_ptr<Component> component);

    std::string _name;
    std::string _tag;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _attached = false;
    Scene* _scene = nullptr;  // set on roots only
    GameObject* _parent = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::shared_ptr<const void> _sourceNode;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

inline const std::string& Component::name() const {
    return _gameObject->name();
}
inline bool Component::CompareTag(std::string_view tag) const {
    return _gameObject->CompareTag(tag);
}

// Marks an object (with its subtree) or a component for destruction at the
// end of this frame. Safe to call twice or on null.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Keeps a root object (or the root above `object`) across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace Engine
