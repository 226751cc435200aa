#pragma once
// The game's part of the binary's start-up, until the boot flow takes it
// over: registers the game's component types, adds the game's sections to
// the state dump ("panels": open panels; "tips": tips shown and on screen)
// and opens the UI root. Called by main.

namespace Nimbra::App {

// Once, after the engine's component types are registered.
void StartGame();

}  // namespace Nimbra::App
