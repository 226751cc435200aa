#pragma once
// Registers the yard's component types (controller, drag handler, actors and
// their pools, cattery, coins, lucky cat, camera fitter) for the scene
// "game" and its templates, and describes the yard for the state dump.
// Called once at start-up through RegisterGameUIComponents; calling again is harmless.

#include <nlohmann/json.hpp>

namespace Nimbra {

void RegisterFieldComponents();

// {"cats": [{name, index, id, state, canDrag, canMove, select, position}...],
//  "drag", "merging", "rect", "luckyCat", "coinsInFlight", "iconFlights", "cameraSize"};
// null while no yard is loaded.
nlohmann::json YardDumpState();

}  // namespace Nimbra
