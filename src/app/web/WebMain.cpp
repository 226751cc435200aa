// The game binary of the web build. The launcher starts the game as on the
// desktop; then the browser asks for each frame (BrowserFrames) and the
// driver runs one tick of the real frame time. A tab can be closed without
// a word, so the records a phone saves when it goes to the background (fish
// and timers) are also saved every few seconds of play: closing the tab
// loses at most that much.

#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/Launcher.h"
#include "engine/platform/web/BrowserFrames.h"

namespace {

constexpr double kSaveEverySeconds = 3.0;

}  // namespace

int main(int argc, char** argv) {
    using Nimbra::App::Launcher;
    // Lives as long as the page: the frames use it after main has returned.
    static Launcher* launcher = new Launcher;
    if (auto exit = launcher->Start(std::vector<std::string>(argv + 1, argv + argc))) return *exit;
    Engine::BrowserFrames::Run(
        [sinceSave = 0.0](double dt) mutable {
            if (!launcher->driver().Tick(dt)) return false;
            sinceSave += dt;
            if (sinceSave >= kSaveEverySeconds) {
                sinceSave = 0;
                Nimbra::App::GameSession::SaveVolatileRecords();
            }
            return true;
        },
        [] { launcher->Finish(launcher->driver().Finish()); });
    return 0;
}
