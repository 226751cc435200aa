#pragma once
// Registers the component types of the effects panels (the floating tips
// panel, its item and pool) for their templates. Called once at start-up by
// the game binary, and by tests that open these panels; calling again is harmless.

namespace Nimbra {

void RegisterEffectsComponents();

}  // namespace Nimbra
