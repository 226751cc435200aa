#pragma once
// The real game, booted in this process with the headless backends and a
// manual wall clock, for the balance simulator: it steps frames of a fixed
// game time, reads what a player sees (fish, output, level, the waiting cat
// and its price, open panels) and acts as a player would — buy the waiting
// cat, merge two equal cats, sell one, press a panel's button — through the
// game's act layer (GameActions), the same calls the control protocol makes.
//
// The game keeps process-wide state: one SimGame may live in a process at a
// time, and a process runs one seed (the simulator forks a worker per seed).
// Saves stay in the game's in-memory save set (file saves are off), so a run
// touches no disk; a quit followed by a Launch is the player closing the app
// and coming back later, with the save set carried across.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Backends;
class Runtime;
class ScopedWallClock;
}  // namespace Engine

namespace Nimbra {
class UnitCat;
}

namespace Nimbra::App {
class GameSession;
}

namespace Nimbra::Sim {

struct SimGameConfig {
    std::filesystem::path assets;  // the resource store (its TableDatas are played)
    std::uint32_t seed = 1;
    std::int64_t clockTicks = 0;  // wall clock at the first launch; 0: 2026-06-01 09:00
    double dt = 0.1;              // game seconds per frame
};

class SimGame {
public:
    SimGame();
    ~SimGame();
    SimGame(const SimGame&) = delete;
    SimGame& operator=(const SimGame&) = delete;

    // Boots the game up to its home screen (the first launch of a new
    // player). False with a reason when it does not get there.
    bool Start(const SimGameConfig& config, std::string& error);
    // The player closes the app: the game quits (saving), its save set is
    // kept, the wall clock moves on by `awaySeconds`, and the game launches
    // again on that save set up to its home screen.
    bool Relaunch(double awaySeconds, std::string& error);

    // Runs frames for `seconds` of game time (whole frames, at least one).
    void Advance(double seconds);
    // Runs single frames until `done` holds or `maxSeconds` have passed; true when it held.
    template <class Pred>
    bool AdvanceUntil(Pred done, double maxSeconds) {
        for (double t = 0; t < maxSeconds; t += _config.dt) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    double dt() const { return _config.dt; }
    // Game seconds played since Start, over every launch.
    double PlayedSeconds() const { return _played; }

    // --- what the player sees ------------------------------------------
    double Fish() const;
    double FishPerSecond() const;
    int CatLevel() const;
    int CatteryLevel() const;
    int CatCount() const;
    int SlotCount() const;
    double WaitingCatPrice() const;
    // Changes whenever a cat enters or leaves the yard (next index, cat count).
    std::pair<int, int> PoolSignature() const;
    int SpecialCatCount() const;
    int WildCatCount() const;
    // Whether two equal normal cats are free to merge now.
    bool HasFreePair() const;
    std::vector<std::string> OpenPanels() const;
    bool IsPanelOpen(const std::string& name) const;
    // Seconds of offline award the game would credit now, and its fish.
    std::pair<std::int64_t, double> OfflineAwardDue() const;
    bool LuckyCatVisiting() const;
    bool AutoMergeOn() const;
    bool MultipleOutputOn() const;
    bool AutoMergeStartsLeft() const;
    bool MultipleOutputStartsLeft() const;

    // --- what the player does -------------------------------------------
    // Buys the waiting cat as the buy button does; false when it cannot
    // (no fish, no slot).
    bool Buy();
    // Starts the merge of two equal normal cats that are free (not merging,
    // draggable), the lowest kind first; false when there is no such pair.
    bool MergeAPair();
    bool IsMerging() const;
    // Sells the lowest normal cat the player may sell (not index 1 or 2, not
    // wild, not special) at the plain price; false when none.
    bool SellLowest();
    // Presses button `arg` of the open panel `name`; false when it is not open.
    bool PressPanel(const std::string& name, int arg);
    // Opens a panel as the yard or the home screen does, waiting frames until
    // it is open; false when it does not open.
    bool OpenLuckyCat();
    bool OpenWildCat();  // the first wild cat in the yard
    bool OpenBooster(bool autoMerge);
    // Closes every open dialog the player has no use for (not the home
    // screen, not the guide).
    void DismissDialogs();

private:
    bool Launch(std::string& error);
    std::pair<UnitCat*, UnitCat*> FindFreePair() const;
    void Shutdown();
    void Frame();
    bool OpenAndWait(const std::string& name, const std::function<void()>& open);

    SimGameConfig _config;
    std::unique_ptr<Engine::ScopedWallClock> _clock;
    std::unique_ptr<Engine::Backends> _backends;
    std::unique_ptr<Engine::Runtime> _runtime;
    std::unique_ptr<App::GameSession> _session;
    std::string _saveSet;  // carried from a quit to the next launch
    double _played = 0;
};

}  // namespace Nimbra::Sim
