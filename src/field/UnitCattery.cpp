/*
 * Reacts to fish changes by asking CatManager to check the cattery level, and plays the building's
 * bounce and the icon flights to the bars. An icon flight runs in two stages: PlayAnim spins the
 * icon up at once, then a routine sends it to the bar a second later. Awake must run before
 * Instance can find the cattery and before Bounce, which relies on the resting scale stored there.
 */
#include "field/UnitCattery.h"

#include "core/events/GameEvents.h"
#include "economy/CatManager.h"
#include "economy/FishManager.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Transform.h"
#include "engine/tween/Tweens.h"
#include "field/YardPanels.h"
#include "ui/effects/IconFlyUI.h"
#include "ui/framework/UIManager.h"

namespace Nimbra {

namespace {
Engine::Handle<UnitCattery>& Slot() {
    static Engine::Handle<UnitCattery> s_instance;
    return s_instance;
}
// Seconds between the icon's spin up and its flight to the bar.
constexpr double kLineFlyDelay = 1.0;
}  // namespace

UnitCattery* UnitCattery::Instance() {
    return Slot().Get();
}

void UnitCattery::Awake() {
    // The lambda captures nothing; `this` and 1 serve as the subscription's key. The member owns
    // the subscription, and OnDestroy resets it.
    _fishChanged = ScopedSubscription::Make<FishDataChangeEvent>(
        EventHandler::Keyed(this, 1, [](const EventBase&) {
            CatManager::Instance().CheckCatteryLevelUp(FishManager::Instance().FishAccNum());
        }));
    Slot() = this;
    // Must be read before the first Bounce, since a scale taken during one would become the new
    // rest.
    _restScale = transform().localScale();
    IconFlyUI::Open();
    // Made now, so the first reward's rain is not dropped while the panel loads.
    if (!UIManager::GetUI(UINameCode::BezierRainUI)) UIManager::OpenUI(UINameCode::BezierRainUI);
}

void UnitCattery::OnDestroy() {
    // Clears the slot only if it still points here, so a newer cattery that has already registered
    // itself stays reachable.
    if (Slot().Get() == this) Slot().Reset();
    _fishChanged.Reset();
}

Engine::Vector3 UnitCattery::FishLandingPoint() const {
    if (const Engine::GameObject* p = _spawnFish.Get()) return p->transform().position();
    return transform().position();
}

void UnitCattery::PlayAnimFish() {
    auto& link = YardPanels::links().fishBarIcon;
    // An unset link or one that returns null gives no target, and the icon then spins up without
    // flying on.
    PlayAnim(_spawnFish.Get(), static_cast<int>(IconFlyUI::IconType::fish),
             link ? link() : nullptr);
}

// With a resting scale of 1 the building goes to 1.06 wide and 0.92 high, then 0.97 and 1.06, then
// back to 1, in 0.24 seconds. The old tween is killed before the scale is reset, or it would go on
// writing to it.
void UnitCattery::Bounce() {
    ++_bounces;
    Engine::Tweens::Kill(transform());
    transform().SetLocalScale(_restScale);
    const Engine::Vector3 r = _restScale;
    auto seq = Engine::Tweens::Sequence();
    seq.Append(Engine::Tweens::Scale(transform(), {r.x * 1.06f, r.y * 0.92f, r.z}, 0.06f))
        .Append(Engine::Tweens::Scale(transform(), {r.x * 0.97f, r.y * 1.06f, r.z}, 0.08f))
        .Append(Engine::Tweens::Scale(transform(), r, 0.1f));
}

void UnitCattery::PlayAnimDp() {
    auto& link = YardPanels::links().moneyBarIcon;
    PlayAnim(_spawnRp.Get(), static_cast<int>(IconFlyUI::IconType::rp), link ? link() : nullptr);
}

void UnitCattery::PlayAnim(const Engine::GameObject* start, int iconType,
                           Engine::GameObject* target) {
    IconFlyUI* fly = IconFlyUI::Instance();
    if (!fly) return;  // the panel is still being made: the fish is credited all the same
    const Engine::GameObject& from = start ? *start : gameObject();
    Engine::Vector2 fromUI = fly->WorldToLocal(from.transform().position());
    auto type = static_cast<IconFlyUI::IconType>(iconType);
    fly->PlaySpinUp(type, fromUI, _upDistance);
    // Counts spin-ups, including those without a bar to fly to; calls made before the panel exists
    // are not counted.
    ++_iconFlights;
    // Without a bar (no home screen yet) the icon only spins up.
    if (!target) return;
    // The bar's position is taken now and passed on by value, so the routine does not depend on
    // the bar object during its wait.
    Engine::Vector2 toUI = fly->ElementToLocal(*target);
    StartRoutine(LineFlyLater(iconType, fromUI, toUI));
}

Engine::Routine UnitCattery::LineFlyLater(int iconType, Engine::Vector2 from, Engine::Vector2 to) {
    co_await Engine::Seconds{kLineFlyDelay};
    // Looked up again because the panel may have gone during the wait.
    if (IconFlyUI* fly = IconFlyUI::Instance())
        fly->PlayLineFly(static_cast<IconFlyUI::IconType>(iconType), from, to, _upDistance);
}

void UnitCattery::Register() {
    Engine::ComponentRegistry::Register<UnitCattery>("UnitCattery")
        .Field("spawnFish", &UnitCattery::_spawnFish)
        .Field("spawnRp", &UnitCattery::_spawnRp)
        .Field("upDistance", &UnitCattery::_upDistance);
}

}  // namespace Nimbra
