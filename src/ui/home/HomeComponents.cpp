/*
 * Gathers the Register calls of the panel and its widgets in one function and ends with
 * RegisterRedComponents, so a single call covers the red-packet types as well.
 */
#include "ui/home/HomeComponents.h"

#include "ui/home/BoosterButtons.h"
#include "ui/home/BuyCatButtons.h"
#include "ui/home/CatLevelButton.h"
#include "ui/home/FishBar.h"
#include "ui/home/HomeUI.h"
#include "ui/home/MoneyBar.h"
#include "ui/home/red/RedComponents.h"

namespace Nimbra {

void RegisterHomeComponents() {
    HomeUI::Register();
    FishBar::Register();
    MoneyBar::Register();
    BuyCatButtons::Register();
    CatLevelButton::Register();
    AutoMergeCatButton::Register();
    MultipleOutputCatButton::Register();
    RegisterRedComponents();
}

}  // namespace Nimbra
