#pragma once
// Registers the component types of the engine's extensions (UI model, 2D
// colliders, figures and effects) with the component registry, so templates
// and scenes can name them, and installs the UI hit test behind
// IsPointerOverUI(). Call once at start-up (the game binary and tests that
// instantiate templates do); calling again is harmless.

namespace Engine {

void RegisterEngineExtComponents();

// The parts, for callers that need only one.
void RegisterUIComponents();
void RegisterPhysicsComponents();
void RegisterFigureComponents();

}  // namespace Engine
