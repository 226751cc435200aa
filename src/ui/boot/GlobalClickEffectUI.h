#pragma once
// The click-effect panel (code GlobalClickEffectUI, layer 9): opened once by
// the boot component, it carries only what its template shows. Its
// ClickEffectRings component plays a ring where the player touches; nothing
// on it takes touches.

#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/Handle.h"
#include "ui/framework/UIBase.h"

namespace Engine {
class RectTransform;
class Image;
}  // namespace Engine

namespace Nimbra {

class GlobalClickEffectUI : public UIBase {
public:
    static void Register();
};

// One ring of the click effect; `Pool` names the ring set it belongs to.
class ClickEffectItem : public Engine::Component {
public:
    Engine::Handle<Engine::Component> Pool;
};

// Plays a ring that grows and fades at every press of the primary pointer,
// taking its rings in turn from its children (each a ClickEffectItem with an
// Image), so a fast series of taps shows several at once.
class ClickEffectRings : public Engine::Component {
public:
    static constexpr float kDuration = 0.35f;
    // Rings started since the component woke (tests).
    int playedCount() const { return _played; }

protected:
    void Awake() override;
    void Update() override;

private:
    void PlayAt(Engine::Vector2 screen);

    std::vector<Engine::Handle<ClickEffectItem>> _rings;
    std::size_t _next = 0;
    int _played = 0;
};

}  // namespace Nimbra
