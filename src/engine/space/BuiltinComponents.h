#pragma once
// Registers the engine's own component types (Camera, Canvas, AudioSource) with the
// component registry so templates and scenes can name them. Called by every
// Runtime's constructor; safe to call again.

namespace Engine {

void RegisterBuiltinComponents();

}  // namespace Engine
