/*
 * Calls Register on five boot classes in turn; GlobalClickEffectUI's also enters its two ring
 * components, so they need no line here.
 */
#include "ui/boot/BootComponents.h"

#include "ui/boot/GlobalClickEffectUI.h"
#include "ui/boot/LoadingMaskUI.h"
#include "ui/boot/LoadingPageUI.h"
#include "ui/boot/LoginUI.h"
#include "ui/boot/Main.h"

namespace Nimbra {

void RegisterBootComponents() {
    Main::Register();
    LoginUI::Register();
    LoadingPageUI::Register();
    LoadingMaskUI::Register();
    GlobalClickEffectUI::Register();
}

}  // namespace Nimbra
