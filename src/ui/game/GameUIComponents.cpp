#include "ui/game/GameUIComponents.h"

#include "field/FieldComponents.h"
#include "ui/boot/BootComponents.h"
#include "ui/dialogs/DialogComponents.h"
#include "ui/framework/UIComponentTypes.h"
#include "ui/gallery/GalleryComponents.h"
#include "ui/guide/GuideComponents.h"
#include "ui/home/HomeComponents.h"
#include "ui/info/InfoComponents.h"

namespace Nimbra {

void RegisterGameUIComponents() {
    RegisterUIComponentTypes();
    // One line per folder: the yard, boot, home screen, dialogs, guide, gallery.
    RegisterFieldComponents();
    RegisterBootComponents();
    RegisterHomeComponents();
    RegisterDialogComponents();
    RegisterGuideComponents();
    RegisterInfoComponents();
    RegisterGalleryComponents();
}

}  // namespace Nimbra
