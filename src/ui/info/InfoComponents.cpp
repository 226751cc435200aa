/*
 * Adds five panels and the small template components to the engine's registry by calling the
 * registration function that each of them keeps for itself.
 */
#include "ui/info/InfoComponents.h"

#include "ui/info/AgreementUI.h"
#include "ui/info/FakeVideoAdUI.h"
#include "ui/info/SettingUI.h"
#include "ui/info/SimpleHelpUI.h"
#include "ui/info/TemplateTricks.h"
#include "ui/info/UserCenterUI.h"

namespace Nimbra {

void RegisterInfoComponents() {
    SettingUI::Register();
    AgreementUI::Register();
    FakeVideoAdUI::Register();
    SimpleHelpUI::Register();
    UserCenterUI::Register();
    RegisterTemplateTricks();
}

}  // namespace Nimbra
