/*
 * Shows the help panel through the UI manager and destroys it when its button 0 is pressed.
 */
#include "ui/gallery/CatHelpUI.h"

#include "engine/object/ComponentRegistry.h"
#include "ui/framework/UIManager.h"

namespace Nimbra {

void CatHelpUI::Open() {
    UIManager::OpenUI(UINameCode::CatHelpUI);
}

void CatHelpUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    if (arg == 0) DestroySelf();
}

void CatHelpUI::Register() {
    Engine::ComponentRegistry::Register<CatHelpUI>("CatHelpUI");
}

}  // namespace Nimbra
