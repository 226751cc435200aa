#pragma once
// A world for panel tests: a runtime over a resource store in a temp folder
// holding the shipped UIRoot and AudioRoot templates plus the panel templates
// a test writes, the recording audio backend, and the UI manager reset.
// ProbeUI is a panel that records its hooks with the code and parameters it
// sees at each one.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/ExtComponents.h"
#include "support/TempDir.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIManager.h"

namespace NimbraTest {

class ProbeUI : public Nimbra::UIBase {
public:
    static inline std::vector<std::string>* s_log = nullptr;
    std::string label = "probe";

protected:
    void OnUIAwake() override { Record("Awake"); }
    void OnUIStart() override { Record("Start"); }
    void OnUIEnable() override { Record("Enable"); }
    void OnUIDisable() override { Record("Disable"); }
    void OnUIOpen() override {
        Record("Open");
        opened.push_back(ExtraParam().GetExtra<int>("n"));
    }
    void OnUIDestroy() override { Record("Destroy"); }

public:
    void OnButtonClickEvent(int arg) override {
        UIBase::OnButtonClickEvent(arg);
        clicks.push_back(arg);
    }
    std::vector<int> clicks;

public:
    // The "n" each OnUIOpen saw (0 when none).
    std::vector<int> opened;

private:
    void Record(const char* hook) {
        if (!s_log) return;
        s_log->push_back(std::string(hook) + " code=" + std::to_string(static_cast<int>(UICode)) +
                         " n=" + std::to_string(ExtraParam().GetExtra<int>("n")));
    }
};

class UITestWorld {
public:
    UITestWorld() {
        namespace fs = std::filesystem;
        fs::create_directories(_dir.path() / "Audios");
        for (const char* file : {"UIRoot.json", "AudioRoot.json", "Audios/click_1.wav"})
            fs::copy_file(fs::path(NIMBRA_ASSETS_DIR) / file, _dir.path() / file);
        Engine::Resources::SetRoot(_dir.path());
        Nimbra::UIManager::ResetForTests();
        Nimbra::AudioManager::ResetForTests();
        Engine::AudioOutput::SetBackend(nullptr);
        _runtime = std::make_unique<Engine::Runtime>();
        Engine::RegisterEngineExtComponents();
        Engine::ComponentRegistry::Register<ProbeUI>("ProbeUI").Field("label", &ProbeUI::label);
        ProbeUI::s_log = &log;
    }
    ~UITestWorld() {
        ProbeUI::s_log = nullptr;
        Nimbra::UIManager::ResetForTests();
        Nimbra::AudioManager::ResetForTests();
        _runtime.reset();
        Engine::Resources::SetRoot(NIMBRA_ASSETS_DIR);
    }

    // Writes a template into the store at `path` (no extension).
    void Write(const std::string& path, const std::string& json) {
        auto file = _dir.path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
        Engine::Resources::Unload(path);
    }
    // A panel template at "UIs/Common/<name>" whose root carries a ProbeUI.
    void WriteProbePanel(const std::string& name) {
        Write("UIs/Common/" + name, R"({ "name": ")" + name +
                                        R"(", "rect": { "anchoredPosition": [30, 40] },
              "components": [ { "type": "ProbeUI" } ] })");
    }
    Engine::HeadlessAudioBackend& recorder() { return *Engine::AudioOutput::Recorder(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) _runtime->Step(1.0 / 60);
    }

    std::vector<std::string> log;

private:
    TempDir _dir;
    std::unique_ptr<Engine::Runtime> _runtime;
};

}  // namespace NimbraTest
