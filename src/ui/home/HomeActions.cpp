#include "ui/home/HomeActions.h"

#include "field/CatController.h"
#include "ui/framework/UIManager.h"

namespace Nimbra::HomeActions {

void BuyWaitingCat() {
    CatController::BuyWaitingCat();
}

void OpenPanel(UINameCode code) {
    UIManager::OpenUI(code);
}

}  // namespace Nimbra::HomeActions
