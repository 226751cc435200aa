/*
 * Frees a scene's roots from last to first and finds roots by name, skipping those already being
 * destroyed.
 */
#include "engine/scene/Scene.h"

#include "engine/object/GameObject.h"

namespace Engine {

Scene::~Scene() {
    while (!_roots.empty()) _roots.pop_back();
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : _roots)
        if (r->name() == name && !r->IsDestroying()) return r.get();
    return nullptr;
}

}  // namespace Engine
