/*
 * Keeps the world width seen by an orthographic camera constant by deriving its half height from
 * the screen's aspect.
 */
#include "field/CameraSizeFitter.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/object/Transform.h"
#include "engine/space/Camera.h"
#include "engine/space/Screen.h"

namespace Nimbra {

float CameraSizeFitter::SizeFor(int width, int height) {
    // A screen without a size counts as square, which avoids dividing by zero.
    if (width <= 0 || height <= 0) return kWorldWidth / 2;
    // 1080 × 1920 gives 0.5 / 0.5625 * 7.2 = 6.4.
    return 0.5f / (static_cast<float>(width) / static_cast<float>(height)) * kWorldWidth;
}

void CameraSizeFitter::Fit() {
    if (auto* cam = GetComponent<Engine::Camera>())
        cam->orthographicSize = SizeFor(Engine::Screen::width, Engine::Screen::height);
}

void CameraSizeFitter::Register() {
    Engine::ComponentRegistry::Register<CameraSizeFitter>("CameraSizeFitter");
}

}  // namespace Nimbra
