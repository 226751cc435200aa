/*
 * Runs each icon flight on a pooled cell: a play method takes a cell, sets its sprite and start
 * pose, and starts tweens whose completion callback gives the cell back. The panel stores itself
 * in a file-local handle when it awakes and clears it when destroyed, so Instance() is null
 * outside that span. The conversion methods go through screen space to produce the panel-local
 * points that the flights take as start and target.
 */
#include "ui/effects/IconFlyUI.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/platform/Random.h"
#include "engine/space/Camera.h"
#include "engine/space/Canvas.h"
#include "engine/tween/Tweens.h"
#include "ui/framework/UIManager.h"

namespace Nimbra {

namespace {
Engine::Handle<IconFlyUI>& Slot() {
    static Engine::Handle<IconFlyUI> s_instance;
    return s_instance;
}

// A full yard keeps about two dozen icons in flight at its busiest.
constexpr int kWarmCells = 32;

// The cell is looked up again when the tween ends, because it may have been destroyed in flight,
// and one the pool already holds is left alone. Tweens are killed before the release so that none
// goes on driving a cell the pool hands out again.
void ReleaseCell(const Engine::Handle<IconFlyCell>& cell) {
    if (IconFlyCell* c = cell.Get(); c && !c->IsHeldByPool()) {
        Engine::Tweens::Kill(c->gameObject());
        c->ReleaseToPool();
    }
}
}  // namespace

void IconFlyUI::Open() {
    UIManager::OpenUI(UINameCode::IconFlyUI);
}

IconFlyUI* IconFlyUI::Instance() {
    return Slot().Get();
}

void IconFlyUI::OnUIAwake() {
    Slot() = this;
    WarmPool();  // while the game starts, not at the first flight
}

void IconFlyUI::OnUIDestroy() {
    // A newer panel may have taken the slot already; its handle must survive this one's
    // destruction.
    if (Slot().Get() == this) Slot().Reset();
}

IconFlyCellPool* IconFlyUI::WarmPool() {
    IconFlyCellPool* pool = _pool.Get();
    // The flag is set only once the pool resolves, so a null pool at awake leaves the warming to
    // the first flight that finds one.
    if (pool && !_warmed) {
        _warmed = true;
        pool->Prewarm(kWarmCells);
    }
    return pool;
}

void IconFlyUI::PlaySpinUp(IconType iconType, Engine::Vector2 fromUIPos, float upDistance) {
    IconFlyCellPool* pool = WarmPool();
    IconFlyCell* cell = pool ? pool->GetItem() : nullptr;
    Engine::RectTransform* rt = cell ? cell->gameObject().rectTransform() : nullptr;
    if (!rt) return;
    cell->SetIcon(static_cast<int>(iconType));
    rt->SetAnchoredPosition(fromUIPos);
    rt->SetLocalEulerAngles({0, 0, 0});
    Engine::Handle<IconFlyCell> handle = cell;
    // From y = 100 with upDistance 50 the icon reaches 150 after one second. The turn below has
    // the same length and ease, so one full turn spans the whole climb.
    Engine::Tweens::AnchorPosY(*rt, fromUIPos.y + upDistance, kSeconds)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([handle] { ReleaseCell(handle); });
    Engine::Tweens::LocalRotate(*rt, {0, 360, 0}, kSeconds).SetEase(Engine::Ease::Linear);
}

void IconFlyUI::PlayLineFly(IconType iconType, Engine::Vector2 fromUIPos, Engine::Vector2 toUIPos,
                            float upDistance) {
    IconFlyCellPool* pool = WarmPool();
    if (!pool) return;
    // The upper bound is exclusive: count is 1, 2 or 3.
    int count = Engine::Random::Range(1, 4);
    for (int i = 0; i < count; ++i) {
        IconFlyCell* cell = pool->GetItem();
        Engine::RectTransform* rt = cell ? cell->gameObject().rectTransform() : nullptr;
        // Failing to get a cell ends the line here, while icons already started fly on.
        if (!rt) return;
        cell->SetIcon(static_cast<int>(iconType));
        // A reused cell may still carry the rotation of an earlier PlaySpinUp.
        rt->SetLocalEulerAngles({0, 0, 0});
        rt->SetAnchoredPosition({fromUIPos.x, fromUIPos.y + upDistance});
        Engine::Handle<IconFlyCell> handle = cell;
        // All icons share one start point and only the delay spreads them: three icons leave at 0,
        // 0.15 and 0.30 s, and the last lands at 1.30 s.
        Engine::Tweens::AnchorPos(*rt, toUIPos, kSeconds)
            .SetDelay(static_cast<float>(i) * kLineStagger)
            .SetEase(Engine::Ease::InOutSine)
            .OnComplete([handle] { ReleaseCell(handle); });
    }
}

Engine::Vector2 IconFlyUI::ScreenToLocal(Engine::Vector2 screen) const {
    Engine::Vector2 local;
    if (Engine::RectTransform* rect = gameObject().rectTransform())
        Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *rect, screen, UIManager::UICamera(), local);
    return local;
}

Engine::Vector2 IconFlyUI::WorldToLocal(Engine::Vector3 world) const {
    Engine::Camera* cam = Engine::Camera::main();
    // Without a main camera the world x and y are used as screen coordinates.
    return ScreenToLocal(cam ? cam->WorldToScreenPoint(world).xy() : world.xy());
}

Engine::Vector2 IconFlyUI::ElementToLocal(const Engine::GameObject& element) const {
    Engine::Canvas* canvas = Engine::Canvas::RootCanvasOf(element);
    return ScreenToLocal(Engine::RectTransformUtility::WorldToScreenPoint(
        canvas ? canvas->camera() : nullptr, element.transform().position()));
}

int IconFlyUI::cellsInFlight() const {
    IconFlyCellPool* pool = _pool.Get();
    // With 32 cells made and 29 of them inactive, 3 are in flight.
    return pool ? pool->CountAll() - pool->CountInactive() : 0;
}

void IconFlyUI::Register() {
    IconFlyCell::Register();
    Engine::ComponentRegistry::Register<IconFlyUI>("IconFlyUI").Field("pool", &IconFlyUI::_pool);
}

}  // namespace Nimbra
