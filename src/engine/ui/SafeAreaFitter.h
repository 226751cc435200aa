#pragma once
// Keeps its RectTransform on the screen's safe area (Screen::safeArea: the
// part no notch or home indicator covers), within its root canvas's area.
// Meant for a full-screen panel whose parent covers the canvas: the HUD
// anchored to this rect's edges then stays clear of the insets, while the
// panel's siblings (darkening masks) still cover the whole canvas. It sets
// the anchors and zeroes the size delta; the anchored position is left as is.
// Refits when enabled and whenever the screen, the insets or the canvas area
// change (checked every frame; nothing is written while they stay).

#include "engine/math/Vector.h"
#include "engine/object/Component.h"

namespace Engine {

class SafeAreaFitter : public Component {
public:
    // Fits now.
    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void Update() override;

private:
    Rect _fittedSafe{-1, -1, -1, -1};
    Rect _fittedArea{-1, -1, -1, -1};
};

}  // namespace Engine
