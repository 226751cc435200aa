#pragma once
// Turns SIGINT and SIGTERM into a clean quit in every mode: the handler only
// notes the signal; a frame hook then asks the application to quit, so the
// run ends as after a user's quit, with the quit-time saves and the dump. A
// second signal while quitting ends the process at once. main() installs it
// once, after the backends (which may install handlers of their own).

#include "engine/runtime/Signal.h"

namespace Engine {
class Runtime;
}

namespace Nimbra::App {

class QuitSignals {
public:
    // Installs the handlers and hooks `runtime`'s frames; the returned
    // connection keeps the hook.
    static Engine::ScopedConnection Install(Engine::Runtime& runtime);
    // The signal received, or 0.
    static int Received();
};

}  // namespace Nimbra::App
