#pragma once
// Where AudioSources send their sound: one backend for the process, the
// headless recorder until a sound device installs its own. Set it before
// sources play (a source talks to the backend current at each call).
// Main thread only.

#include <memory>

#include "engine/audio/IAudioBackend.h"

namespace Engine {

class HeadlessAudioBackend;

class AudioOutput {
public:
    // The current backend; the headless recorder when none was set.
    static IAudioBackend& Backend();
    // Installs `backend` (null: back to a fresh headless recorder).
    static void SetBackend(std::unique_ptr<IAudioBackend> backend);
    // The recorder when it is the current backend, else null.
    static HeadlessAudioBackend* Recorder();
};

}  // namespace Engine
