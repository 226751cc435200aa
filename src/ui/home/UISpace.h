#pragma once
// Points of the UI canvas's own rectangle (anchored coordinates about its
// centre), for effects that fly between the yard and the home screen: a UI
// element's pivot, or a world position seen by the main camera, both taken
// through the UI camera. Nullopt when the canvas or a camera is missing.

#include <optional>

#include "engine/math/Vector.h"

namespace Engine {
class Transform;
}

namespace Nimbra::UISpace {

std::optional<Engine::Vector2> CanvasPointOfElement(const Engine::Transform& element);
std::optional<Engine::Vector2> CanvasPointOfWorld(Engine::Vector3 world);

}  // namespace Nimbra::UISpace
