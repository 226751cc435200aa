/*
 * Gathers the effects panels' registrations in one call, each type registering itself;
 * BezierRainUI also brings its coin and pool along.
 */
#include "ui/effects/EffectsComponents.h"

#include "ui/effects/BezierRainUI.h"
#include "ui/effects/IconFlyUI.h"
#include "ui/effects/SimpleTipsItem.h"
#include "ui/effects/SimpleTipsItemPool.h"
#include "ui/effects/SimpleTipsUI.h"

namespace Nimbra {

void RegisterEffectsComponents() {
    SimpleTipsItem::Register();
    SimpleTipsItemPool::Register();
    SimpleTipsUI::Register();
    BezierRainUI::Register();
    IconFlyUI::Register();
}

}  // namespace Nimbra
