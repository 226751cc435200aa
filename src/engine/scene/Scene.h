#pragma once
// A loaded scene: a name and the root objects it owns. The Runtime keeps the
// active scene and the persistent one that holds objects kept across loads
// ("DontDestroyOnLoad"). Loading is done by SceneManager.

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"

namespace Engine {

class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    int rootCount() const { return static_cast<int>(_roots.size()); }
    GameObject* GetRoot(int index) const { return _roots[index].get(); }
    // First root with this name (active or not); null when none.
    GameObject* FindRoot(std::string_view name) const;

private:
    friend class GameObject;
    friend class Runtime;
    friend class Lifecycle;

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace Engine
