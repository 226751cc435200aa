/*
 * Turns the free part of the screen into an orthographic size and a camera position, then
 * stretches a mirrored backdrop over whatever that camera sees. Fit runs the chain: FreeArea picks
 * the pixels, FrameFor does the arithmetic, CoverWithBackdrop gets the resulting view. Fit also
 * stores the screen and area it used, and LateUpdate compares these with the current ones to
 * decide on a refit.
 */
#include "field/CameraSizeFitter.h"

#include <algorithm>
#include <cmath>

#include "engine/figure/SpriteRenderer.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/space/Camera.h"
#include "engine/space/Canvas.h"
#include "engine/space/Screen.h"
#include "engine/ui/WorldViewArea.h"

namespace Nimbra {

CameraSizeFitter::Framing CameraSizeFitter::FrameFor(Engine::Rect content, Engine::Rect area,
                                                     int width, int height) {
    // The lower bounds here and below keep every division finite when the screen, content or area
    // is empty.
    const float w = static_cast<float>(std::max(width, 1));
    const float h = static_cast<float>(std::max(height, 1));
    const float cw = std::max(content.width, 0.01f);
    const float ch = std::max(content.height, 0.01f);
    // Pixels per world unit: the content fits the area both ways.
    const float ppu = std::max(std::min(area.width / cw, area.height / ch), 0.001f);
    const Engine::Vector2 c = content.center();
    const Engine::Vector2 a = area.center();
    // The size is half the screen height in world units, and the camera moves opposite to the
    // area's offset from the screen centre. With content 7.2 x 11 centred at (0, 0.1), a 1080 x
    // 1920 screen and an area 1080 x 1650 starting at y = 210, ppu is 150, the size 6.4 and the
    // camera y 0.1 - 75 / 150 = -0.4.
    return {h / (2 * ppu), {c.x - (a.x - w / 2) / ppu, c.y - (a.y - h / 2) / ppu}};
}

Engine::Rect CameraSizeFitter::FreeArea() const {
    if (const Engine::WorldViewArea* marked = Engine::WorldViewArea::Current())
        if (std::optional<Engine::Rect> r = marked->screenRect();
            r && r->width > 0 && r->height > 0)
            return *r;
    return Engine::Canvas::AreaFor(Engine::Screen::width, Engine::Screen::height, kMaxAspect);
}

void CameraSizeFitter::Fit() {
    auto* cam = GetComponent<Engine::Camera>();
    if (!cam) return;
    const Engine::Rect area = FreeArea();
    _fittedArea = area;
    _fittedScreen = {static_cast<float>(Engine::Screen::width),
                     static_cast<float>(Engine::Screen::height)};
    const Engine::Rect content{contentCenter.x - contentSize.x / 2,
                               contentCenter.y - contentSize.y / 2, contentSize.x, contentSize.y};
    const Framing f = FrameFor(content, area, Engine::Screen::width, Engine::Screen::height);
    cam->orthographicSize = f.orthographicSize;
    Engine::Transform& t = transform();
    t.SetPosition({f.position.x, f.position.y, t.position().z});
    // A false result makes LateUpdate fit again, which picks up a backdrop created later.
    _backdropCovers = CoverWithBackdrop(f.position, f.orthographicSize);
}

// Around the backdrop lie eight mirrored copies of it (mirrored, so every
// edge meets its own picture); when the view is larger still, the backdrop
// grows about its centre until the nine cover it.
bool CameraSizeFitter::CoverWithBackdrop(Engine::Vector2 camera, float size) {
    Engine::GameObject* o = backdrop.empty() ? nullptr : Engine::GameObject::Find(backdrop);
    auto* sprite = o ? o->GetComponent<Engine::SpriteRenderer>() : nullptr;
    if (!sprite || !sprite->sprite) return false;
    const Engine::Vector2 picture = sprite->sprite->worldSize();
    if (picture.x <= 0 || picture.y <= 0) return false;
    // The copies are made once, with a child named "Mirror" as the sign; later changes to the
    // backdrop's sprite or sorting do not reach them.
    if (!o->FindChild("Mirror")) {
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j) {
                if (i == 0 && j == 0) continue;
                Engine::GameObject* tile = Engine::GameObject::Create("Mirror", o);
                tile->transform().SetLocalPosition(
                    {static_cast<float>(i) * picture.x, static_cast<float>(j) * picture.y, 0});
                tile->transform().SetLocalScale({i == 0 ? 1.0f : -1.0f, j == 0 ? 1.0f : -1.0f, 1});
                auto* copy = tile->AddComponent<Engine::SpriteRenderer>();
                copy->sprite = sprite->sprite;
                copy->sortingLayerName = sprite->sortingLayerName;
                copy->sortingOrder = sprite->sortingOrder;
            }
    }
    const Engine::Vector3 p = o->transform().position();
    const float halfH = size;
    const float halfW = size * static_cast<float>(Engine::Screen::width) /
                        static_cast<float>(std::max(Engine::Screen::height, 1));
    // Nine tiles reach 1.5 scaled pictures from the centre, which must cover the camera's offset
    // plus half the view. Picture width 10, offset 1 and halfW 20 need 2 * 21 / 30 = 1.4.
    const float needX = 2 * (std::fabs(camera.x - p.x) + halfW) / (3 * picture.x);
    const float needY = 2 * (std::fabs(camera.y - p.y) + halfH) / (3 * picture.y);
    const float s = std::max({1.0f, needX, needY});
    // Set outright, not multiplied, so repeated fits do not accumulate; the mirrors, being
    // children, scale along.
    o->transform().SetLocalScale({s, s, 1});
    return true;
}

void CameraSizeFitter::LateUpdate() {
    const Engine::Vector2 screen{static_cast<float>(Engine::Screen::width),
                                 static_cast<float>(Engine::Screen::height)};
    // Once the backdrop covers, changing contentCenter or contentSize alone triggers nothing here;
    // call Fit after it.
    if (screen != _fittedScreen || FreeArea() != _fittedArea || !_backdropCovers) Fit();
}

void CameraSizeFitter::Register() {
    Engine::ComponentRegistry::Register<CameraSizeFitter>("CameraSizeFitter")
        .Field("contentCenter", &CameraSizeFitter::contentCenter)
        .Field("contentSize", &CameraSizeFitter::contentSize)
        .Field("backdrop", &CameraSizeFitter::backdrop);
}

}  // namespace Nimbra
