/*
 * Flies a packet between random points of its region and decides when it can be seen. ChooseTarget
 * sets a target and a velocity, and LateUpdate steps along it and asks for the next one on
 * arrival. Separately, a click opens the host's box, whose completion counts the catch and starts
 * the routine that hides the packet and later brings it back.
 */
#include "ui/home/red/RedSkyRPRegion.h"

#include <cmath>
#include <memory>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "host/ClientDataManager.h"
#include "host/KivSdkMgr.h"

namespace Nimbra {

void RedSkyRPRegion::Start() {
    // Velocity starts at zero, so without a first target a packet lying away from the centre would
    // never move.
    ChooseTarget();
    ShowPacket(ClientDataManager::Instance().LeftSkyRpNum() > 0);
}

void RedSkyRPRegion::ShowPacket(bool shown) {
    if (Engine::RectTransform* packet = _flyingGo.Get()) packet->gameObject().SetActive(shown);
}

void RedSkyRPRegion::ChooseTarget() {
    Engine::RectTransform* region = gameObject().rectTransform();
    Engine::RectTransform* packet = _flyingGo.Get();
    if (!region || !packet) return;
    const Engine::Vector2 size = region->size();
    // Anchored positions count from the centre: a region 600 wide gives x from -300 to 300.
    _targetAnchorPosition = {Engine::Random::Range(-size.x / 2, size.x / 2),
                             Engine::Random::Range(-size.y / 2, size.y / 2)};
    const Engine::Vector2 from = packet->anchoredPosition();
    const float dx = _targetAnchorPosition.x - from.x;
    const float dy = _targetAnchorPosition.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // With dx 30, dy 40 and speed 100 the length is 50 and the velocity (60, 80). A target almost
    // on the packet gives zero velocity instead of a division by zero, and the next LateUpdate
    // picks again.
    _moveVelocity = length > 0.00001f ? Engine::Vector2{dx / length * _speed, dy / length * _speed}
                                      : Engine::Vector2{0, 0};
}

void RedSkyRPRegion::LateUpdate() {
    Engine::RectTransform* packet = _flyingGo.Get();
    if (!packet) return;
    const Engine::Vector2 p = packet->anchoredPosition();
    const float dx = _targetAnchorPosition.x - p.x;
    const float dy = _targetAnchorPosition.y - p.y;
    // Squared distances avoid a root; 5 means within about 2.2 units. The new target changes the
    // velocity too, so the step and the distance left are worked out after this.
    if (dx * dx + dy * dy < kReachSqr) ChooseTarget();
    const float dt = Engine::Time::deltaTime;
    const Engine::Vector2 now = packet->anchoredPosition();
    const Engine::Vector2 step{_moveVelocity.x * dt, _moveVelocity.y * dt};
    const float rx = _targetAnchorPosition.x - now.x;
    const float ry = _targetAnchorPosition.y - now.y;
    // A long frame (a slow browser, a stall) must not carry the packet past
    // its target and out of reach for good: it stops on the target instead.
    if (step.x * step.x + step.y * step.y >= rx * rx + ry * ry) {
        // For example, a 0.5 s frame at speed 100 steps 50 units; with 30 left the packet lands on
        // the target, and the next frame, at distance 0, chooses another.
        packet->SetAnchoredPosition(_targetAnchorPosition);
        return;
    }
    packet->SetAnchoredPosition({now.x + step.x, now.y + step.y});
}

void RedSkyRPRegion::OnButtonClickEvent(int arg) {
    RedHomeButtonBase::OnButtonClickEvent(arg);
    if (arg != 0) return;
    Engine::Handle<RedSkyRPRegion> self(this);
    // Copies of the callback share this flag, so a completion reported twice counts one catch.
    auto watched = std::make_shared<bool>(false);
    KivSdkMgr::OpenFloatBox([self, watched] {
        if (*watched) return;
        *watched = true;
        // Counted before the region is looked up, so the catch holds even if the region is gone,
        // and WaitNextPacket reads the updated number left.
        ClientDataManager::Instance().IncSkyRpNum();
        if (RedSkyRPRegion* region = self.Get()) region->StartRoutine(region->WaitNextPacket());
    });
}

Engine::Routine RedSkyRPRegion::WaitNextPacket() {
    ShowPacket(false);
    // After the last packet the routine ends here, leaving it hidden.
    if (ClientDataManager::Instance().LeftSkyRpNum() <= 0) co_return;
    co_await Engine::Seconds{kNextPacketSeconds};
    ShowPacket(true);
}

void RedSkyRPRegion::Register() {
    Engine::ComponentRegistry::Register<RedSkyRPRegion>("RedSkyRPRegion")
        .Field("flyingGo", &RedSkyRPRegion::_flyingGo)
        .Field("speed", &RedSkyRPRegion::_speed);
}

}  // namespace Nimbra
