/*
 * Passes a panel code straight to UIManager, with no parameters and no check of its own.
 */
#include "ui/home/HomeActions.h"

#include "core/KLog.h"
#include "ui/framework/UIManager.h"

namespace Nimbra::HomeActions {

void BuyWaitingCat() {
    KLog::W("HomeActions", "BuyWaitingCat; no yard controller in this build");
}

void OpenPanel(UINameCode code) {
    UIManager::OpenUI(code);
}

}  // namespace Nimbra::HomeActions
