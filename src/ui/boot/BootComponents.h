#pragma once
// Registers the boot flow's component types (Main, the login, loading page,
// loading mask and click-effect panels) for their templates and the boot
// scene. Called from RegisterGameUIComponents.

namespace Nimbra {

void RegisterBootComponents();

}  // namespace Nimbra
