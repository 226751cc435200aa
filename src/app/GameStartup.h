#pragma once
// The game's part of the binary's start-up before the boot scene loads:
// registers the game's component types, adds the game's sections to the
// state dump ("panels": open panels; "tips": tips shown and on screen) and
// opens the UI root. Called by main.

namespace Nimbra::App {

// The scene the game starts in; its boot component runs the start-up.
inline constexpr const char* kBootScene = "boot";

// Once, after the engine's component types are registered.
void StartGame();

// True until the boot's login panel has run the start-up and gone.
bool GameIsStarting();

}  // namespace Nimbra::App
