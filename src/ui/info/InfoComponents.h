#pragma once
// Registers the component types of the settings and information panels
// (settings, agreement, fake video ad, help, user center) and the small
// template components. Called from RegisterGameUIComponents.

namespace Nimbra {

void RegisterInfoComponents();

}  // namespace Nimbra
