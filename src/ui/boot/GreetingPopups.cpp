/*
 * Opens panels by their codes; the guide's step travels in a parameter object handed over to
 * UIManager, while the offline panel gets none.
 */
#include "ui/boot/GreetingPopups.h"

#include "ui/framework/UIManager.h"

namespace Nimbra::GreetingPopups {

void OpenGuide(int guideId) {
    auto param = UIExtraParam::GetInstance();
    param->PutExtra("guideId", guideId);
    UIManager::OpenUI(UINameCode::GuideUI, std::move(param));
}

void OpenOffline() {
    UIManager::OpenUI(UINameCode::OfflineUI);
}

}  // namespace Nimbra::GreetingPopups
