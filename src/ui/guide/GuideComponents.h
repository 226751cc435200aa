#pragma once
// Registers the guide panel's component type. Called from RegisterGameUIComponents.

namespace Nimbra {

void RegisterGuideComponents();

}  // namespace Nimbra
