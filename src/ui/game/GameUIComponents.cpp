#include "ui/game/GameUIComponents.h"

#include "field/FieldComponents.h"
#include "ui/boot/BootComponents.h"
#include "ui/dialogs/DialogComponents.h"
#include "ui/framework/UIComponentTypes.h"
#include "ui/home/HomeComponents.h"

namespace Nimbra {

void RegisterGameUIComponents() {
    RegisterUIComponentTypes();
    // One line per folder: the yard, boot, home screen, dialogs, guide, gallery.
    RegisterFieldComponents();
    RegisterBootComponents();
    RegisterHomeComponents();
    RegisterDialogComponents();
}

}  // namespace Nimbra
