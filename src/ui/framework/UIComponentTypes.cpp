#include "ui/framework/UIComponentTypes.h"

#include "ui/effects/EffectsComponents.h"

namespace Nimbra {

void RegisterUIComponentTypes() {
    RegisterEffectsComponents();
    // Panels of the home screen, dialogs and guide add their registration here.
}

}  // namespace Nimbra
