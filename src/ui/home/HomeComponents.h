#pragma once
// Registers the home screen's component types (the panel, its widgets and
// the red-packet entry buttons) for its template. Called from
// RegisterGameUIComponents.

namespace Nimbra {

void RegisterHomeComponents();

}  // namespace Nimbra
