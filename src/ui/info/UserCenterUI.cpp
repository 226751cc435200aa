/*
 * Fills the name and id texts from UserManager when the panel opens, and closes on button 0.
 */
#include "ui/info/UserCenterUI.h"

#include "engine/object/ComponentRegistry.h"
#include "storage/UserManager.h"

namespace Nimbra {

void UserCenterUI::OnUIOpen() {
    // The id is optional, so value_or supplies a fallback; the name is set as it comes.
    if (auto* t = _userIdText.Get()) t->SetText(UserManager::UserID().value_or(""));
    if (auto* t = _userNameText.Get()) t->SetText(UserManager::UserName());
}

void UserCenterUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    if (arg == 0) DestroySelf();
}

void UserCenterUI::Register() {
    Engine::ComponentRegistry::Register<UserCenterUI>("UserCenterUI")
        .Field("userName", &UserCenterUI::_userNameText)
        .Field("userId", &UserCenterUI::_userIdText);
}

}  // namespace Nimbra
