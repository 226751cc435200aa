/*
 * Passes the registration on to GuideUI, the guide's one component.
 */
#include "ui/guide/GuideComponents.h"

#include "ui/guide/GuideUI.h"

namespace Nimbra {

void RegisterGuideComponents() {
    GuideUI::Register();
}

}  // namespace Nimbra
