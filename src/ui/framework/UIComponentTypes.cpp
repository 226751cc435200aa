#include "ui/framework/UIComponentTypes.h"

#include "ui/effects/EffectsComponents.h"
#include "ui/framework/PanelScaleIn.h"

namespace Nimbra {

void RegisterUIComponentTypes() {
    RegisterEffectsComponents();
    PanelScaleIn::Register();
    // Panels of the home screen, dialogs and guide add their registration here.
}

}  // namespace Nimbra
