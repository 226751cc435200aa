#pragma once
// On the yard's camera: frames the yard's content (a world rectangle around
// the lawn, the cattery and the crate) in the part of the screen the HUD
// leaves free, as large as it fits there and centred in it. That part is the
// current Engine::WorldViewArea (the home screen marks it between its top
// and bottom bars); before one exists it is the portrait column of the
// screen. The camera still draws the whole screen: beside the framed content
// the backdrop shows, scaled up when the view is larger than its picture.
// Refits when enabled and whenever the screen or the free area changes.

#include <string>

#include "engine/math/Vector.h"
#include "engine/object/Component.h"

namespace Nimbra {

class CameraSizeFitter : public Engine::Component {
public:
    // How a camera shows `content` inside `area` (screen pixels, origin
    // bottom-left) of a `width` x `height` screen.
    struct Framing {
        float orthographicSize = 0;
        Engine::Vector2 position;
    };
    static Framing FrameFor(Engine::Rect content, Engine::Rect area, int width, int height);
    // The widest portrait column used when no free area is marked.
    static constexpr float kMaxAspect = 0.75f;

    // The yard's content in world units (centre and size).
    Engine::Vector2 contentCenter{0, 0.1f};
    Engine::Vector2 contentSize{7.2f, 11.0f};
    // Name of the root object whose sprite fills the view behind the yard.
    std::string backdrop = "Backdrop";

    // Frames the content now.
    void Fit();
    static void Register();

protected:
    void OnEnable() override { Fit(); }
    void LateUpdate() override;

private:
    Engine::Rect FreeArea() const;
    // False when the backdrop is not there (yet: it may be made after the camera).
    bool CoverWithBackdrop(Engine::Vector2 camera, float size);

    Engine::Rect _fittedArea{-1, -1, -1, -1};
    Engine::Vector2 _fittedScreen{-1, -1};
    bool _backdropCovers = false;
};

}  // namespace Nimbra
