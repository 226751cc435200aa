#pragma once
// Registers the red-packet entry buttons, the sky red packet and the two
// template markers for the home screen's template.

namespace Nimbra {

void RegisterRedComponents();

}  // namespace Nimbra
