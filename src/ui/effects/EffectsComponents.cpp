#include "ui/effects/EffectsComponents.h"

#include "ui/effects/SimpleTipsItem.h"
#include "ui/effects/SimpleTipsItemPool.h"
#include "ui/effects/SimpleTipsUI.h"

namespace Nimbra {

void RegisterEffectsComponents() {
    SimpleTipsItem::Register();
    SimpleTipsItemPool::Register();
    SimpleTipsUI::Register();
}

}  // namespace Nimbra
