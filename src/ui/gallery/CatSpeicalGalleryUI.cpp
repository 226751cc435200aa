/*
 * Fills the special cat list from the cat manager, both on opening and on every cat data change,
 * through the single path ShowList. The subscription and the dump section run from awake to
 * destroy, so a change refills the list whether or not the panel has opened yet.
 */
#include "ui/gallery/CatSpeicalGalleryUI.h"

#include "economy/CatManager.h"
#include "engine/debug/StateDump.h"
#include "engine/object/ComponentRegistry.h"
#include "ui/framework/UIManager.h"
#include "ui/gallery/CatSpecialGalleryScrollViewCell.h"

namespace Nimbra {

void CatSpeicalGalleryUI::Open() {
    UIManager::OpenUI(UINameCode::CatSpeicalGalleryUI);
}

void CatSpeicalGalleryUI::OnUIAwake() {
    _dump = Engine::StateDump::AddSection("specialGallery", [this] { return DumpState(); });
    _catDataChange = ScopedSubscription::Make<CatDataChangeEvent>(
        EventHandler::Of<&CatSpeicalGalleryUI::OnCatDataChange>(*this));
}

void CatSpeicalGalleryUI::OnUIDestroy() {
    // The dump callback captures a bare this, so the section has to go before the panel does.
    _dump.Disconnect();
    _catDataChange.Reset();
}

void CatSpeicalGalleryUI::OnUIOpen() {
    ShowList();
}

void CatSpeicalGalleryUI::OnCatDataChange(const CatDataChangeEvent&) {
    // States may have changed, and a reload rebuilds the list the cells point into.
    ShowList();
}

void CatSpeicalGalleryUI::ShowList() {
    CatManager& cats = CatManager::Instance();
    cats.Data();  // loads the cats when the panel comes before the boot does
    if (CatSpecialGalleryScrollView* view = scrollView.Get())
        view->UpdateItems(cats.SpecialGalleryCatList());
}

void CatSpeicalGalleryUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    // Comes after the base call because it ends the panel.
    if (arg == 0) DestroySelf();
}

nlohmann::json CatSpeicalGalleryUI::DumpState() const {
    // Created as an array so that a panel without a view or cells dumps {"cells": []} instead of
    // null.
    nlohmann::json cells = nlohmann::json::array();
    if (const CatSpecialGalleryScrollView* view = scrollView.Get())
        for (const CatSpecialGalleryScrollViewCell* cell : view->Cells())
            cells.push_back(cell->DumpState());
    return {{"cells", cells}};
}

void CatSpeicalGalleryUI::Register() {
    Engine::ComponentRegistry::Register<CatSpeicalGalleryUI>("CatSpeicalGalleryUI")
        .Field("scrollView", &CatSpeicalGalleryUI::scrollView);
}

}  // namespace Nimbra
