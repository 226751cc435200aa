#pragma once
// Where the driver's pointer goes to reach an object: a UI element's rect
// centre through its canvas; a scene object through the main camera, at a
// point where the object's own collider is the front-most one (the point
// the game's touch query would answer with this object), so another
// collider in front (the lucky cat, a wild cat) is not hit instead. Used by
// the Driver.

#include <optional>
#include <string>

#include "engine/math/Vector.h"

namespace Engine {
class GameObject;
}

namespace Nimbra::App {

struct AimPoint {
    std::optional<Engine::Vector2> screen;  // none: no camera for a scene object
    // The name of what lies in front everywhere on the object's collider;
    // empty when a point hits the object (or it has no collider).
    std::string coveredBy;
};

AimPoint AimAt(const Engine::GameObject& o);

}  // namespace Nimbra::App
