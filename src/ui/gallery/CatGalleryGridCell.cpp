/*
 * Fills one recycled cell from a cat record and turns a tap into a selection. The grid view sets
 * the back pointer first and the record second. A tap only writes the id to the grid's shared
 * context; the marks change when the resulting refresh calls UpdateContent again on the live
 * cells.
 */
#include "ui/gallery/CatGalleryGridCell.h"

#include "audio/AudioManager.h"
#include "economy/CatManager.h"
#include "economy/CatUtils.h"
#include "engine/object/ComponentRegistry.h"
#include "ui/gallery/CatGalleryGridView.h"

namespace Nimbra {

void CatGalleryGridCell::SetGrid(CatGalleryGridView* grid) {
    _grid = grid;
}

void CatGalleryGridCell::UpdateContent(const CatTableDataItem& itemData) {
    CatId = itemData.Id;
    const bool unlocked = CatManager::Instance().IsCatUnlock(CatId);
    // A cell object is reused for different cats while scrolling, so the lock mark and the colour
    // are written both ways; setting only the locked look would leave it on the next, unlocked
    // cat.
    if (Engine::GameObject* o = lock.Get()) o->SetActive(!unlocked);
    if (Engine::Image* img = image.Get()) {
        img->sprite = CatUtils::GetCatBodyIcon(itemData);
        img->SetNativeSize();
        img->color = unlocked ? Engine::Color{1, 1, 1, 1} : Engine::Color{0, 0, 0, kLockedAlpha};
    }
    if (Engine::Text* t = nameText.Get()) t->SetText(itemData.Name);
    CatGalleryGridView* grid = _grid.Get();
    // Without a grid there is no selection, so both marks go off.
    const bool selected = grid && grid->Context().SelectedCatId() == CatId;
    if (Engine::GameObject* o = cursor1.Get()) o->SetActive(selected);
    if (Engine::GameObject* o = cursor2.Get()) o->SetActive(selected);
}

void CatGalleryGridCell::UpdateData() {
    if (auto td = CatManager::GetCatTableDataItem(CatId)) UpdateContent(*td);
}

void CatGalleryGridCell::OnCellClicked() {
    AudioManager::PlaySound(AudioSoundCode::click_1);
    if (CatGalleryGridView* grid = _grid.Get()) grid->Context().SetSelectedCatId(CatId);
}

void CatGalleryGridCell::OnButtonClickEvent(int /*arg*/) {
    OnCellClicked();
}

void CatGalleryGridCell::Register() {
    Engine::ComponentRegistry::Register<CatGalleryGridCell>("CatGalleryGridCell")
        .Field("lock", &CatGalleryGridCell::lock)
        .Field("cursor1", &CatGalleryGridCell::cursor1)
        .Field("cursor2", &CatGalleryGridCell::cursor2)
        .Field("image", &CatGalleryGridCell::image)
        .Field("nameText", &CatGalleryGridCell::nameText);
}

}  // namespace Nimbra
