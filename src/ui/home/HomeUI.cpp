/*
 * Turns a button id of the home panel into a UINameCode and passes it to HomeActions::OpenPanel.
 * The base class handles the click first, and other ids open nothing here.
 */
#include "ui/home/HomeUI.h"

#include "engine/object/ComponentRegistry.h"
#include "ui/home/HomeActions.h"

namespace Nimbra {

void HomeUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    switch (arg) {
        case 2:
            HomeActions::OpenPanel(UINameCode::SettingUI);
            break;
        case 3:
            HomeActions::OpenPanel(UINameCode::CatSpeicalGalleryUI);
            break;
        case 4:
            HomeActions::OpenPanel(UINameCode::CatHelpUI);
            break;
        default:
            break;
    }
}

void HomeUI::Register() {
    Engine::ComponentRegistry::Register<HomeUI>("HomeUI");
}

}  // namespace Nimbra
