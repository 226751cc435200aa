#pragma once
// Named scenes from scene files "Scenes/<name>.json" in the resource store:
//   { "objects": [ <template node>, ... ] }   (nodes as in Instantiate.h)
// Loading is single mode: the new scene replaces the active one, whose
// objects are destroyed (OnDisable, OnDestroy); objects kept with
// DontDestroyOnLoad stay. Between frames a load happens at once; during a
// frame it happens in the frame's scene phase. A missing or bad scene file
// keeps the current scene and logs why. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime/AsyncOperation.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Scene.h"

namespace Engine {

class SceneManager {
public:
    static Scene& GetActiveScene();
    // False when the scene file cannot be read (logged); the load itself may come later.
    static bool LoadScene(std::string_view name);
    // Completes on a later frame, after the scene has replaced the active one.
    // A missing scene gives a done operation with an error.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Raised after a scene has been loaded and its objects woken.
    static Signal<Scene&>& sceneLoaded();
    // Resource path of a scene file.
    static std::string ScenePath(std::string_view name);
};

}  // namespace Engine
