#pragma once
// The region over which the sky red packet flies: the packet (a UI element
// anchored at the region's centre) heads for a random point of the region at
// `speed` UI units per second of game time and picks a new one on arrival,
// whether shown or not. It shows while sky red packets are left today;
// catching it (button id 0) asks the host for the floating box, and when the
// host reports it watched the count goes up, the packet hides and comes back
// after 120 s of game time while any are left.

#include "engine/math/Vector.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "ui/home/red/RedHomeButtonBase.h"

namespace Engine {
class RectTransform;
}

namespace Nimbra {

class RedSkyRPRegion final : public RedHomeButtonBase {
public:
    static constexpr float kReachSqr = 5;
    static constexpr float kNextPacketSeconds = 120;

    bool IsEnable() const override { return true; }
    void OnButtonClickEvent(int arg) override;

    Engine::Vector2 target() const { return _targetAnchorPosition; }
    Engine::Vector2 velocity() const { return _moveVelocity; }
    void ChooseTarget();

    static void Register();

protected:
    void Start() override;
    void LateUpdate() override;
    bool ReceivesFrameHooks() const override { return true; }

private:
    Engine::Routine WaitNextPacket();
    void ShowPacket(bool shown);

    Engine::Handle<Engine::RectTransform> _flyingGo;
    float _speed = 100;
    Engine::Vector2 _targetAnchorPosition{0, 0};
    Engine::Vector2 _moveVelocity{0, 0};
};

}  // namespace Nimbra
