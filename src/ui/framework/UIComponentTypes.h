#pragma once
// The one place where the component types of every panel and widget are
// registered for their templates: each panel folder offers a Register…
// function and adds its call to RegisterUIComponentTypes. Called once at
// start-up by the game binary and by tests that open real panels; calling
// again is harmless.

namespace Nimbra {

void RegisterUIComponentTypes();

}  // namespace Nimbra
