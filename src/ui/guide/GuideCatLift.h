#pragma once
// What the guide does to the yard for a cat step: lifts a cat above the
// guide's darkening (UI render layer and sorting group, standing still) and
// lets presses over the UI reach the yard; and the way back (scene layer,
// normal speed, presses over the UI blocked again); and which cat the player
// is dragging, so the finger can follow it. Kept apart from GuideUI so the
// panel needs only these calls of the yard.

#include "engine/object/GameObject.h"

namespace Nimbra::GuideCatLift {

// False (logged: "<name> not bind UnitCat") when `cat` carries no cat actor.
bool Lift(Engine::GameObject& cat);
// Back to the scene layer and sorting group at normal speed; nothing for a non-cat.
void Lower(Engine::GameObject& cat);
// Whether a press over a UI element is kept from the yard (true outside the guide).
void SetYardBlockedByUI(bool blocked);
// The object of the cat being dragged now; null when none.
Engine::GameObject* DraggedCat();

}  // namespace Nimbra::GuideCatLift
