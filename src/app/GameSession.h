#pragma once
// The binary's process setup around the game: the save folder, the host
// link's listener and hooks, the records in the state dump, and saving the
// fish and timer records when the game quits or goes to the background. The
// services themselves (settings, timers, tables, music, cats, fish) are
// started by the boot scene's login panel, nowhere else.
// main() makes one after the runtime exists and keeps it for the whole run.

#include <vector>

#include "engine/runtime/Signal.h"

namespace Nimbra::App {

class GameSession {
public:
    // Once, before the boot scene loads.
    void Start();

    // Saves what a phone could lose if the app were killed now.
    static void SaveVolatileRecords();

private:
    std::vector<Engine::ScopedConnection> _connections;
};

}  // namespace Nimbra::App
