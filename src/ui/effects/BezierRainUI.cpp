/*
 * Throws a rain of pooled icons between two points of the UI canvas. The Play overloads turn world
 * points and UI elements into canvas positions, and Open passes these through the panel's extras,
 * whose keys and types must match those read in OnUIOpen. There each coin gets its own random
 * curve, and a routine is started for the callback. That routine runs apart from the coins, so the
 * callback comes even when the pool is missing or hands out none.
 */
#include "ui/effects/BezierRainUI.h"

#include <cmath>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/platform/Random.h"
#include "engine/space/Camera.h"
#include "engine/space/Canvas.h"
#include "ui/framework/UIManager.h"

namespace Nimbra {

namespace {
Engine::Vector2 ScreenToCanvasLocal(Engine::Vector2 screen) {
    Engine::Canvas* canvas = UIManager::UICanvas();
    Engine::RectTransform* rect = canvas ? canvas->gameObject().rectTransform() : nullptr;
    Engine::Vector2 local;
    // Without a UI canvas the conversion is skipped and the default-constructed point is returned.
    if (rect)
        Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *rect, screen, UIManager::UICamera(), local);
    return local;
}
}  // namespace

Engine::Vector2 BezierRainUI::WorldToUIAnchorPoint(Engine::Vector3 world) {
    Engine::Camera* cam = Engine::Camera::main();
    // With no main camera, the world x and y are taken as screen coordinates as they stand.
    Engine::Vector2 screen = cam ? cam->WorldToScreenPoint(world).xy() : world.xy();
    return ScreenToCanvasLocal(screen);
}

Engine::Vector2 BezierRainUI::GetUICanvasRelativePos(const Engine::GameObject& element) {
    // The element is projected with the camera of its own root canvas, which need not be the UI
    // canvas; ScreenToCanvasLocal then maps the screen point with the UI camera.
    Engine::Canvas* canvas = Engine::Canvas::RootCanvasOf(element);
    Engine::Vector2 screen = Engine::RectTransformUtility::WorldToScreenPoint(
        canvas ? canvas->camera() : nullptr, element.transform().position());
    return ScreenToCanvasLocal(screen);
}

Engine::Vector2 BezierRainUI::DefaultTarget() {
    Engine::Canvas* canvas = UIManager::UICanvas();
    Engine::RectTransform* rect = canvas ? canvas->gameObject().rectTransform() : nullptr;
    if (!rect) return {};
    Engine::Rect r = rect->rect();
    // The rect's x and y are its lower left corner as seen from the pivot. A 1000 by 2000 canvas
    // with a centred pivot has the corner (-500, -1000), which gives (-300, 880).
    return {r.x + r.width * 0.2f, r.y + r.height * 0.94f};
}

void BezierRainUI::Play(CoinType coinType, int coinNum, Engine::Vector3 from, Engine::Vector3 to,
                        Callback onComplete) {
    Engine::Vector2 a = WorldToUIAnchorPoint(from), b = WorldToUIAnchorPoint(to);
    Open(static_cast<int>(coinType), coinNum, a.x, a.y, b.x, b.y, std::move(onComplete));
}

void BezierRainUI::Play(CoinType coinType, int coinNum, const Engine::GameObject& from,
                        const Engine::GameObject& to, Callback onComplete) {
    Engine::Vector2 a = GetUICanvasRelativePos(from), b = GetUICanvasRelativePos(to);
    Open(static_cast<int>(coinType), coinNum, a.x, a.y, b.x, b.y, std::move(onComplete));
}

void BezierRainUI::Play(CoinType coinType, int coinNum, Engine::Vector3 from,
                        const Engine::GameObject& to, Callback onComplete) {
    Engine::Vector2 a = WorldToUIAnchorPoint(from), b = GetUICanvasRelativePos(to);
    Open(static_cast<int>(coinType), coinNum, a.x, a.y, b.x, b.y, std::move(onComplete));
}

void BezierRainUI::Play(CoinType coinType, int coinNum, Engine::Vector3 from, Engine::Vector2 toUI,
                        Callback onComplete) {
    Engine::Vector2 a = WorldToUIAnchorPoint(from);
    Open(static_cast<int>(coinType), coinNum, a.x, a.y, toUI.x, toUI.y, std::move(onComplete));
}

void BezierRainUI::Open(int coinType, int coinNum, float fromAnchorX, float fromAnchorY,
                        float toAnchorX, float toAnchorY, Callback onComplete) {
    auto param = UIExtraParam::GetInstance();
    param->PutExtra<int>("coinType", coinType);
    param->PutExtra<int>("num", coinNum);
    param->PutExtra<float>("fromAnchorX", fromAnchorX);
    param->PutExtra<float>("fromAnchorY", fromAnchorY);
    param->PutExtra<float>("toAnchorX", toAnchorX);
    param->PutExtra<float>("toAnchorY", toAnchorY);
    if (onComplete) param->PutExtra<UIExtraParam::Callback>("callback", std::move(onComplete));
    UIManager::OpenUI(UINameCode::BezierRainUI, std::move(param));
}

std::array<Engine::Vector3, BezierRainUI::kPathPoints> BezierRainUI::CurvePoints(
    Engine::Vector2 from, Engine::Vector2 to, float a) {
    float d = Engine::Vector2::Distance(from, to);
    // The control point is as far from the source as the target is, so the bend grows with the
    // distance. From (0, 0) to (300, 400), d is 500, and an angle of -pi/2 puts the control at (0,
    // -500), straight below the source.
    Engine::Vector2 control{from.x + d * std::cos(a), from.y + d * std::sin(a)};
    std::array<Engine::Vector3, kPathPoints> points;
    for (int i = 0; i < kPathPoints; ++i) {
        // Cubic curve from, control, to, to.
        float t = static_cast<float>(i) / (kPathPoints - 1), u = 1 - t;
        // The last two control points are both the target, so their weights are merged in b23, and
        // the three weights add up to 1. At i = 0 the point is exactly `from`, at i = 9 exactly
        // `to`. At i = 3, t is 1/3 and the weights are 8/27, 12/27 and 7/27; with the control at
        // (0, -500) and the target at (300, 400) that gives about (78, -119), still below the
        // source.
        float b0 = u * u * u, b1 = 3 * u * u * t, b23 = 3 * u * t * t + t * t * t;
        points[i] = {b0 * from.x + b1 * control.x + b23 * to.x,
                     b0 * from.y + b1 * control.y + b23 * to.y, 0};
    }
    return points;
}

void BezierRainUI::OnUIOpen() {
    UIExtraParam& p = ExtraParam();
    int coinType = p.GetExtra<int>("coinType");
    int num = p.GetExtra<int>("num");
    Engine::Vector2 from{p.GetExtra<float>("fromAnchorX"), p.GetExtra<float>("fromAnchorY")};
    Engine::Vector2 to{p.GetExtra<float>("toAnchorX"), p.GetExtra<float>("toAnchorY")};
    Callback callback = p.GetExtra<UIExtraParam::Callback>("callback");
    BezierRainCoinPool* pool = _pool.Get();
    for (int i = 0; pool && i < num; ++i) {
        // Between -135 and -45 degrees, so each control point lies below the source, up to 45
        // degrees to either side, and the coins fan out.
        float a = Engine::Random::Range(-3 * QuaterPiAngle, -QuaterPiAngle);
        auto path = CurvePoints(from, to, a);
        // When the pool gives no item, that coin is left out and the loop goes on. The path is a
        // local array, handed to StartFly as a span.
        if (BezierRainCoin* coin = pool->GetItem()) coin->StartFly(coinType, from, path);
    }
    StartRoutine(CallBackLater(std::move(callback)));
}

// The callback is taken by value so that the coroutine owns it while it waits; a reference to the
// local in OnUIOpen would dangle once that returns.
Engine::Routine BezierRainUI::CallBackLater(Callback callback) {
    // With delay and flight together a coin needs 1.0 to 2.0 s, so some may still be in the air
    // when the callback runs.
    co_await Engine::Seconds{kCallbackSeconds};
    if (callback) callback();
}

int BezierRainUI::coinsInFlight() const {
    BezierRainCoinPool* pool = _pool.Get();
    // A coin waiting out its start delay is already out of the pool and counts as in flight.
    return pool ? pool->CountAll() - pool->CountInactive() : 0;
}

void BezierRainUI::Register() {
    // Registers the coin and its pool along with the panel, so callers need to register just the
    // panel.
    BezierRainCoin::Register();
    Engine::ComponentRegistry::Register<BezierRainUI>("BezierRainUI")
        .Field("pool", &BezierRainUI::_pool);
}

}  // namespace Nimbra
