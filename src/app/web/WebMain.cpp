// The game binary of the web build. The launcher starts the game as on the
// desktop; then the browser asks for each frame (BrowserFrames) and the
// driver runs one tick of the real frame time. A tab can be closed, or
// killed, without a word, so the records a phone saves when it goes to the
// background (fish and timers) are also saved soon after the fish change,
// and every few seconds regardless: a lost tab loses at most that much.

#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/Launcher.h"
#include "economy/FishManager.h"
#include "engine/platform/web/BrowserFrames.h"

namespace {

constexpr double kLookEverySeconds = 0.5;   // a change of fish is saved this soon
constexpr double kSaveEverySeconds = 10.0;  // the timers, at least this often

// Saves the fish and timer records while the game plays.
class VolatileSaves {
public:
    void Advance(double dt) {
        _sinceLook += dt;
        _sinceSave += dt;
        if (_sinceLook < kLookEverySeconds) return;
        _sinceLook = 0;
        Nimbra::FishManager& fishManager = Nimbra::FishManager::Instance();
        if (!fishManager.IsLoaded()) return;  // the boot loads it; nothing to lose before
        const Nimbra::FishStoData& fish = fishManager.Data();
        if (fish.Num == _savedFish && _sinceSave < kSaveEverySeconds) return;
        Nimbra::App::GameSession::SaveVolatileRecords();
        _savedFish = fish.Num;
        _sinceSave = 0;
    }

private:
    double _sinceLook = 0;
    double _sinceSave = 0;
    double _savedFish = -1;
};

}  // namespace

int main(int argc, char** argv) {
    using Nimbra::App::Launcher;
    // Lives as long as the page: the frames use it after main has returned.
    static Launcher* launcher = new Launcher;
    if (auto exit = launcher->Start(std::vector<std::string>(argv + 1, argv + argc))) return *exit;
    Engine::BrowserFrames::Run(
        [saves = VolatileSaves()](double dt) mutable {
            if (!launcher->driver().Tick(dt)) return false;
            saves.Advance(dt);
            return true;
        },
        [] { launcher->Finish(launcher->driver().Finish()); });
    return 0;
}
