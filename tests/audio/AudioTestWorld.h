#pragma once
// A fresh world for audio tests: a runtime over the shipped assets, the
// recording backend, save storage in a temp dir, and the audio managers
// reset. Restart() is the next start of the game over the same save files.

#include <memory>

#include "audio/AudioManager.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "settings/SettingManager.h"
#include "storage/StorageHelper.h"
#include "storage/UserManager.h"
#include "support/TempDir.h"
#include "ui/boot/ProcessReset.h"

namespace NimbraTest {

class AudioTestWorld {
public:
    AudioTestWorld() {
        Engine::Resources::SetRoot(NIMBRA_ASSETS_DIR);
        Nimbra::StorageManager::SetPersistentDataPath(_dir.path());
        Restart();
    }
    ~AudioTestWorld() {
        ResetManagers();
        _runtime.reset();
    }

    // As a new process would start: no cache, no records, no scene objects.
    void Restart() {
        ResetManagers();
        _runtime.reset();
        _runtime = std::make_unique<Engine::Runtime>();
        Engine::AudioOutput::SetBackend(nullptr);
    }
    Engine::Runtime& runtime() { return *_runtime; }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) _runtime->Step(dt);
    }
    Engine::HeadlessAudioBackend& recorder() { return *Engine::AudioOutput::Recorder(); }

private:
    static void ResetManagers() { Nimbra::ResetGameProcessForTests(); }

    TempDir _dir;
    std::unique_ptr<Engine::Runtime> _runtime;
};

}  // namespace NimbraTest
