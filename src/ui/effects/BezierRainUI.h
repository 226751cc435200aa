#pragma once
// The coin rain (code BezierRainUI): throws a handful of reward icons from a
// source point to a target counter along curved paths that first dip below
// the source and then sweep to the target, each icon on its own timing, and
// calls back 1.5 s (game time) after the call. Positions are points of the
// UI canvas. The panel stays open once made; each Play reopens it and starts
// another rain, which may overlap the first. A rain asked for while the
// panel is still being made for the first time is dropped with its callback.

#include <array>
#include <functional>

#include "engine/math/Vector.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "ui/effects/BezierRainCoin.h"
#include "ui/framework/UIBase.h"

namespace Engine {
class GameObject;
}

namespace Nimbra {

class BezierRainUI : public UIBase {
public:
    enum class CoinType { rp = 0, cash = 1, dp = 2, fish = 3, ball = 4, mouse = 5 };
    using Callback = std::function<void()>;
    static constexpr float QuaterPiAngle = 0.7853981852531433f;
    static constexpr int kPathPoints = 10;
    static constexpr double kCallbackSeconds = 1.5;

    static void Play(CoinType coinType, int coinNum, Engine::Vector3 from, Engine::Vector3 to,
                     Callback onComplete);
    static void Play(CoinType coinType, int coinNum, const Engine::GameObject& from,
                     const Engine::GameObject& to, Callback onComplete);
    static void Play(CoinType coinType, int coinNum, Engine::Vector3 from,
                     const Engine::GameObject& to, Callback onComplete);
    // From a world point to a point of the canvas.
    static void Play(CoinType coinType, int coinNum, Engine::Vector3 from, Engine::Vector2 toUI,
                     Callback onComplete);

    // World point -> screen (main camera) -> local point of the UI canvas (UI camera).
    static Engine::Vector2 WorldToUIAnchorPoint(Engine::Vector3 world);
    // A UI element's pivot in the canvas's local space.
    static Engine::Vector2 GetUICanvasRelativePos(const Engine::GameObject& element);
    // Near the top left of the canvas, where the fish counter sits.
    static Engine::Vector2 DefaultTarget();

    // The 10 points of the curve from `from` to `to` with its control point
    // `d` away from `from` at angle `a` (radians), z = 0.
    static std::array<Engine::Vector3, kPathPoints> CurvePoints(Engine::Vector2 from,
                                                                Engine::Vector2 to, float a);

    // Coins in flight now (not held by the pool).
    int coinsInFlight() const;
    static void Register();

protected:
    void OnUIOpen() override;

private:
    static void Open(int coinType, int coinNum, float fromAnchorX, float fromAnchorY,
                     float toAnchorX, float toAnchorY, Callback onComplete);
    Engine::Routine CallBackLater(Callback callback);

    Engine::Handle<BezierRainCoinPool> _pool;
};

}  // namespace Nimbra
