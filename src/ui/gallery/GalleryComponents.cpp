/*
 * Runs the static Register of each gallery class in turn, so the types become known by name to the
 * component registry; a new gallery component needs its own call here too.
 */
#include "ui/gallery/GalleryComponents.h"

#include "ui/gallery/CatGalleryGridCell.h"
#include "ui/gallery/CatGalleryGridView.h"
#include "ui/gallery/CatGalleryUI.h"
#include "ui/gallery/CatHelpUI.h"
#include "ui/gallery/CatSpecialGalleryScrollView.h"
#include "ui/gallery/CatSpecialGalleryScrollViewCell.h"
#include "ui/gallery/CatSpeicalGalleryUI.h"

namespace Nimbra {

void RegisterGalleryComponents() {
    CatGalleryGridCell::Register();
    CatGalleryGridView::Register();
    CatGalleryUI::Register();
    CatSpecialGalleryScrollViewCell::Register();
    CatSpecialGalleryScrollView::Register();
    CatSpeicalGalleryUI::Register();
    CatHelpUI::Register();
}

}  // namespace Nimbra
