#pragma once
// Registers the component types of the game's own panels and widgets (boot,
// home screen, dialogs, guide, gallery) and of the yard, for their templates.
// Each folder offers a Register… function and adds its call here. Called once
// at start-up by the game binary and by tests that build real panels; calling
// again is harmless.

namespace Nimbra {

void RegisterGameUIComponents();

}  // namespace Nimbra
