#pragma once
// The icon-fly panel (code IconFlyUI): short icon animations for the
// cattery's production, one icon rising and turning about its vertical
// axis, or one to three icons flying in a line to a counter. Opened once by
// the cattery and then reached through Instance(); positions are local
// points of the panel's area (the whole canvas).

#include "engine/math/Vector.h"
#include "engine/object/Handle.h"
#include "ui/effects/IconFlyCell.h"
#include "ui/framework/UIBase.h"

namespace Engine {
class GameObject;
}

namespace Nimbra {

class IconFlyUI : public UIBase {
public:
    enum class IconType { rp = 0, cash = 1, dp = 2, fish = 3, ball = 4, mouse = 5 };
    static constexpr float kSeconds = 1;
    static constexpr float kLineStagger = 0.15f;

    static void Open();
    static IconFlyUI* Instance();

    void PlaySpinUp(IconType iconType, Engine::Vector2 fromUIPos, float upDistance);
    void PlayLineFly(IconType iconType, Engine::Vector2 fromUIPos, Engine::Vector2 toUIPos,
                     float upDistance);

    // A world point (main camera) / a UI element's pivot as a local point of the panel.
    Engine::Vector2 WorldToLocal(Engine::Vector3 world) const;
    Engine::Vector2 ElementToLocal(const Engine::GameObject& element) const;

    int cellsInFlight() const;
    static void Register();

protected:
    void OnUIAwake() override;
    void OnUIDestroy() override;

private:
    Engine::Vector2 ScreenToLocal(Engine::Vector2 screen) const;
    // The pool, made up to the icons a full yard keeps in flight on first use.
    IconFlyCellPool* WarmPool();
    Engine::Handle<IconFlyCellPool> _pool;
    bool _warmed = false;
};

}  // namespace Nimbra
