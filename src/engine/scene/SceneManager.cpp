/*
 * Loads scenes in two steps: ReadScene fetches and checks the file at once, then ApplyScene,
 * handed to the Runtime as a scene change, builds the objects and swaps them in. LoadScene
 * requests that change directly, while LoadSceneAsync wraps it in an operation whose Advance
 * requests it on a later frame. Both paths end in ApplyScene, so both raise sceneLoaded once the
 * new scene is in place.
 */
#include "engine/scene/SceneManager.h"

#include <fmt/format.h>

#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Instantiate.h"

namespace Engine {

namespace {

std::shared_ptr<const Template> ReadScene(std::string_view name, std::string& error) {
    auto tpl = Resources::Load<Template>(SceneManager::ScenePath(name));
    if (!tpl) {
        error = "scene file not found";
        return nullptr;
    }
    const auto& root = tpl->root();
    if (!root.contains("objects") || !root.at("objects").is_array()) {
        error = "a scene file needs an \"objects\" array";
        return nullptr;
    }
    return tpl;
}

// Builds every root first, so a bad scene changes nothing; then swaps.
bool ApplyScene(const std::string& name, const Template& file) {
    std::vector<std::unique_ptr<GameObject>> roots;
    for (const auto& node : file.root().at("objects")) {
        Template one(file.path(), node);
        std::string error;
        auto root = BuildDetached(one, error);
        if (!root) {
            Log::Write(LogLevel::Error, fmt::format("LoadScene failed; scene={}; {}", name, error));
            return false;
        }
        roots.push_back(std::move(root));
    }
    Runtime& rt = Runtime::Current();
    // The swap comes first because Attach with no parent adds to the active scene; attached
    // earlier, the new roots would be destroyed with the old scene.
    rt.SwapActiveScene(std::make_unique<Scene>(name));
    for (auto& r : roots) GameObject::Attach(std::move(r), nullptr);
    SceneManager::sceneLoaded().Emit(rt.activeScene());
    return true;
}

class SceneLoadOperation : public AsyncOperation {
public:
    SceneLoadOperation(std::string name, std::shared_ptr<const Template> file)
        : _name(std::move(name)), _file(std::move(file)) {}

    void Advance() override {
        // Without this a repeated Advance would request the same scene again.
        if (_requested) return;
        _requested = true;
        SetProgress(0.9f);
        std::weak_ptr<SceneLoadOperation> self = _self;
        Runtime::Current().RequestSceneChange([self] {
            if (auto op = self.lock()) {
                if (ApplyScene(op->_name, *op->_file))
                    op->Finish();
                else
                    op->Fail("scene could not be built");
            }
        });
    }
    // Has to be set right after construction: while it is empty the lock in Advance's callback
    // fails and the operation never finishes.
    std::weak_ptr<SceneLoadOperation> _self;

private:
    std::string _name;
    std::shared_ptr<const Template> _file;
    bool _requested = false;
};

class FailedOperation : public AsyncOperation {
public:
    explicit FailedOperation(std::string reason) { Fail(std::move(reason)); }
};

}  // namespace

Scene& SceneManager::GetActiveScene() {
    return Runtime::Current().activeScene();
}

std::string SceneManager::ScenePath(std::string_view name) {
    return fmt::format("Scenes/{}", name);
}

Signal<Scene&>& SceneManager::sceneLoaded() {
    static Signal<Scene&> s_loaded;
    return s_loaded;
}

// During a frame the change waits for the scene phase, so true then means only that the file was
// found and has an "objects" array; a later build failure is just logged. Between frames the
// result is that of the build itself.
bool SceneManager::LoadScene(std::string_view name) {
    std::string error;
    auto file = ReadScene(name, error);
    if (!file) {
        Log::Write(LogLevel::Error, fmt::format("LoadScene failed; scene={}; {}", name, error));
        return false;
    }
    bool ok = true;
    // `ok` is a local that is gone by the time a queued change runs, so the callback writes to it
    // only when `between` says it is running inside this call.
    Runtime::Current().RequestSceneChange(
        [n = std::string(name), file, &ok, between = !Runtime::Current().inFrame()] {
            bool applied = ApplyScene(n, *file);
            if (between) ok = applied;
        });
    return ok;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    std::string error;
    auto file = ReadScene(name, error);
    if (!file) {
        Log::Write(LogLevel::Error,
                   fmt::format("LoadSceneAsync failed; scene={}; {}", name, error));
        return std::make_shared<FailedOperation>(error);
    }
    auto op = std::make_shared<SceneLoadOperation>(std::string(name), file);
    op->_self = op;
    Runtime::Current().AddAsyncOperation(op);
    return op;
}

}  // namespace Engine
