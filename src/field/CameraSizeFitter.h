#pragma once
// On the yard's camera: whenever enabled, sets the orthographic size so the
// camera shows 7.2 world units across, whatever the screen's aspect
// (3.6 × height / width).

#include "engine/object/Component.h"

namespace Nimbra {

class CameraSizeFitter : public Engine::Component {
public:
    static constexpr float kWorldWidth = 7.2f;
    // The size for a screen of `width` × `height` pixels.
    static float SizeFor(int width, int height);
    void Fit();
    static void Register();

protected:
    void OnEnable() override { Fit(); }
    bool ReceivesFrameHooks() const override { return false; }
};

}  // namespace Nimbra
