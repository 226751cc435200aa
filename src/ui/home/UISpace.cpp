/*
 * Converts positions to the canvas rectangle in two steps: a position is projected to a screen
 * point, then CanvasPointOfScreen turns that point into local canvas coordinates. The public
 * functions differ in the camera of the first step: the canvas's own for an element, the main one
 * for a world position. The second step uses the canvas's camera for both.
 */
#include "ui/home/UISpace.h"

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/space/Camera.h"
#include "engine/space/Canvas.h"
#include "ui/framework/UIManager.h"

namespace Nimbra::UISpace {

namespace {

std::optional<Engine::Vector2> CanvasPointOfScreen(Engine::Vector2 screen) {
    Engine::Canvas* canvas = UIManager::UICanvas();
    // A missing canvas leaves rect null too, so the one check below covers both cases.
    Engine::RectTransform* rect = canvas ? canvas->gameObject().rectTransform() : nullptr;
    if (!rect) return std::nullopt;
    Engine::Vector2 local;
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen,
                                                                          canvas->camera(), local))
        return std::nullopt;
    return local;
}

}  // namespace

std::optional<Engine::Vector2> CanvasPointOfElement(const Engine::Transform& element) {
    Engine::Canvas* canvas = UIManager::UICanvas();
    if (!canvas) return std::nullopt;
    const Engine::Vector2 screen =
        Engine::RectTransformUtility::WorldToScreenPoint(canvas->camera(), element.position());
    return CanvasPointOfScreen(screen);
}

std::optional<Engine::Vector2> CanvasPointOfWorld(Engine::Vector3 world) {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return std::nullopt;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return CanvasPointOfScreen({screen.x, screen.y});
}

}  // namespace Nimbra::UISpace
