#include "ui/guide/GuideCatLift.h"

#include "core/KLog.h"

namespace Nimbra::GuideCatLift {

// The yard's cat actor is not part of this build yet: nothing can be lifted.
bool Lift(Engine::GameObject& cat) {
    KLog::E("GuideUI", cat.name() + " not bind UnitCat");
    return false;
}

void Lower(Engine::GameObject&) {}

void SetYardBlockedByUI(bool) {}

}  // namespace Nimbra::GuideCatLift
