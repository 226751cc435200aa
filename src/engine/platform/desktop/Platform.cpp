// The desktop program: the binary's own loop paces its frames, threads run,
// and files are stored once written.
#include "engine/platform/Platform.h"

namespace Engine::Platform {

bool PacesFrames() {
    return false;
}

bool HasThreads() {
    return true;
}

void PersistentDataWritten() {}

}  // namespace Engine::Platform
