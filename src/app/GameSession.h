#pragma once
// Starts the game's subsystems for the binary, in the order the boot sequence
// uses (storage, host link, settings, timers, tables, music, cats, fish),
// until the boot scene takes this over; adds their records to the state dump
// and saves the fish and timer records when the game quits or goes to the
// background.
// main() makes one after the runtime exists and keeps it for the whole run.

#include <vector>

#include "engine/runtime/Signal.h"

namespace Nimbra::App {

class GameSession {
public:
    // Loads everything synchronously; false (logged) when the tables could not
    // be loaded, in which case the game runs without its economy.
    bool Start();

    // Saves what a phone could lose if the app were killed now.
    static void SaveVolatileRecords();

private:
    std::vector<Engine::ScopedConnection> _connections;
};

}  // namespace Nimbra::App
