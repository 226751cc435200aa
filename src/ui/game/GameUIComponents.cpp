#include "ui/game/GameUIComponents.h"

#include "ui/boot/BootComponents.h"
#include "ui/framework/UIComponentTypes.h"
#include "ui/gallery/GalleryComponents.h"
#include "ui/home/HomeComponents.h"

namespace Nimbra {

void RegisterGameUIComponents() {
    RegisterUIComponentTypes();
    // One line per folder: the yard, boot, home screen, dialogs, guide, gallery.
    RegisterBootComponents();
    RegisterHomeComponents();
    RegisterGalleryComponents();
}

}  // namespace Nimbra
