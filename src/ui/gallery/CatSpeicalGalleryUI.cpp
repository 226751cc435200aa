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
}

void CatSpeicalGalleryUI::OnUIDestroy() {
    _dump.Disconnect();
}

void CatSpeicalGalleryUI::OnUIOpen() {
    if (CatSpecialGalleryScrollView* view = scrollView.Get())
        view->UpdateItems(CatManager::Instance().SpecialGalleryCatList());
}

void CatSpeicalGalleryUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    if (arg == 0) DestroySelf();
}

nlohmann::json CatSpeicalGalleryUI::DumpState() const {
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
