#include "ui/game/GameUIComponents.h"

#include "ui/framework/UIComponentTypes.h"
#include "ui/gallery/GalleryComponents.h"

namespace Nimbra {

void RegisterGameUIComponents() {
    RegisterUIComponentTypes();
    // One line per folder: the yard, boot, home screen, dialogs, guide, gallery.
    RegisterGalleryComponents();
}

}  // namespace Nimbra
