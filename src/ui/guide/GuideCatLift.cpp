/*
 * Switches a cat between its guide and yard looks, and reaches the yard's container for the press
 * block and the dragged cat. Lift and Lower leave the block alone, so callers set it separately.
 */
#include "ui/guide/GuideCatLift.h"

#include "core/KLog.h"
#include "field/CatContainer.h"
#include "field/UnitCat.h"

namespace Nimbra::GuideCatLift {

bool Lift(Engine::GameObject& cat) {
    auto* unit = cat.GetComponent<UnitCat>();
    if (!unit) {
        KLog::E("GuideUI", cat.name() + " not bind UnitCat");
        return false;
    }
    unit->ChangeLayerUI();
    unit->ChangeSortingGroupUI();
    unit->SpeedScale = 0;
    return true;
}

void Lower(Engine::GameObject& cat) {
    auto* unit = cat.GetComponent<UnitCat>();
    if (!unit) return;
    unit->ChangeLayerDefault();
    unit->ChangeSortingGroupScene();
    // Sets 1 outright; a different speed from before Lift is not restored.
    unit->SpeedScale = 1;
}

void SetYardBlockedByUI(bool blocked) {
    if (CatContainer* container = CatContainer::Instance()) container->_isUIBlock = blocked;
}

Engine::GameObject* DraggedCat() {
    CatContainer* container = CatContainer::Instance();
    UnitCat* cat = container ? container->dragCat() : nullptr;
    return cat ? &cat->gameObject() : nullptr;
}

}  // namespace Nimbra::GuideCatLift
