#pragma once
// Points the resource store at the small assets shipped with the engine
// tests (tests/assets) for the lifetime of the object, and registers the
// test component TestLinks that those templates use.

#include <string>
#include <vector>

#include "engine/object/ComponentRegistry.h"
#include "engine/resource/Resources.h"

namespace EngineTest {

// A component with one field of each kind templates can set.
class TestLinks : public Engine::Component {
public:
    int count = 0;
    std::string label;
    Engine::Vector2 offset;
    Engine::Handle<Engine::GameObject> target;
    Engine::Handle<TestLinks> self;
    std::vector<Engine::Handle<Engine::GameObject>> items;
    // What `target` pointed to when Awake ran (references are set before hooks).
    std::string targetAtAwake;

protected:
    void Awake() override { targetAtAwake = target ? target->name() : "<null>"; }
};

class TestAssets {
public:
    TestAssets() {
        Engine::Resources::SetRoot(std::string(NIMBRA_SOURCE_DIR) + "/tests/assets");
        Engine::ComponentRegistry::Register<TestLinks>("TestLinks")
            .Field("count", &TestLinks::count)
            .Field("label", &TestLinks::label)
            .Field("offset", &TestLinks::offset)
            .Field("target", &TestLinks::target)
            .Field("self", &TestLinks::self)
            .Field("items", &TestLinks::items);
    }
    ~TestAssets() { Engine::Resources::SetRoot(NIMBRA_ASSETS_DIR); }
};

}  // namespace EngineTest
