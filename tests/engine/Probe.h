#pragma once
// A component that records its hooks into a shared log, so tests can pin the
// order in which the runtime calls them. A test declares its log before its
// runtime: the runtime's teardown still records hooks into it.

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace EngineTest {

class Probe : public Engine::Component {
public:
    Probe() = default;
    Probe(std::vector<std::string>* log_, std::string id_) : log(log_), id(std::move(id_)) {}

    std::vector<std::string>* log = nullptr;
    std::string id;
    int updates = 0;
    int fixedUpdates = 0;

    void Record(const char* hook) {
        if (log) log->push_back(id + "." + hook);
    }

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override {
        ++updates;
        Record("Update");
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
};

}  // namespace EngineTest
