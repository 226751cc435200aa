// The web page: the browser paces the frames (BrowserFrames), the build has
// no threads, and the data folder lives on IndexedDB, stored by the page's
// Module.nimbraSyncSaves (web/pre.js) after each write.
#include "engine/platform/Platform.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, nimbra_store_saves, (), {
    if (Module['nimbraSyncSaves']) Module['nimbraSyncSaves']();
});
// clang-format on

namespace Engine::Platform {

bool PacesFrames() {
    return true;
}

bool HasThreads() {
    return false;
}

void PersistentDataWritten() {
    nimbra_store_saves();
}

}  // namespace Engine::Platform
