#pragma once
// What the home screen's buttons ask of the rest of the game, in one place:
// buying the waiting cat through the yard's controller, and opening the
// panels the buttons lead to by their codes (a panel whose template is not
// there logs its missing template and nothing else happens).

#include "ui/framework/UINameCode.h"

namespace Nimbra::HomeActions {

// Buys the waiting cat through the yard (its controller checks room and fish).
void BuyWaitingCat();
// Opens a panel with no parameters.
void OpenPanel(UINameCode code);

}  // namespace Nimbra::HomeActions
