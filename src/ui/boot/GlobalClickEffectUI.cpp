/*
 * Turns each primary press into a short ring animation at the pressed point. Awake collects the
 * child rings and hides them; Update watches for a press and PlayAt restarts the next ring in
 * rotation. A ring is reused, never created, and goes inactive when its fade completes.
 */
#include "ui/boot/GlobalClickEffectUI.h"

#include "engine/input/Input.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/space/Canvas.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "ui/framework/UIManager.h"

namespace Nimbra {

void ClickEffectRings::Awake() {
    _rings.clear();
    for (int i = 0; i < gameObject().childCount(); ++i)
        if (auto* item = gameObject().GetChild(i)->GetComponent<ClickEffectItem>()) {
            item->Pool = this;
            item->gameObject().SetActive(false);
            _rings.emplace_back(item);
        }
}

void ClickEffectRings::Update() {
    // True only in the frame the press begins, so holding the pointer starts one ring.
    if (!Engine::Input::GetMouseButtonDown(0)) return;
    const Engine::Vector3 p = Engine::Input::mousePosition();
    PlayAt({p.x, p.y});
}

void ClickEffectRings::PlayAt(Engine::Vector2 screen) {
    if (_rings.empty()) return;
    ClickEffectItem* item = _rings[_next % _rings.size()].Get();
    // Advances before the checks below, so a destroyed ring costs one press and does not block the
    // rotation. With three rings the order is 0, 1, 2, 0.
    _next = (_next + 1) % _rings.size();
    Engine::RectTransform* area = gameObject().rectTransform();
    if (!item || !area) return;
    Engine::Canvas* canvas = UIManager::UICanvas();
    Engine::Vector2 local;
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *area, screen, canvas ? canvas->camera() : nullptr, local))
        return;
    Engine::GameObject& ring = item->gameObject();
    // A quick series of taps can come back to a ring still animating; its old fade would otherwise
    // hide it in the middle of the new effect.
    Engine::Tweens::Kill(ring);
    ring.SetActive(true);
    if (Engine::RectTransform* rt = ring.rectTransform()) rt->SetAnchoredPosition(local);
    ring.transform().SetLocalScale({0.4f, 0.4f, 1});
    // Unscaled time keeps the effect running while game time is slowed or stopped.
    Engine::Tweens::Scale(ring.transform(), 1.2f, kDuration).SetUnscaledTime();
    if (auto* image = ring.GetComponent<Engine::Image>()) {
        image->color.a = 1;
        // The ring may be destroyed before the fade ends, so the callback holds a handle and not a
        // pointer.
        Engine::Handle<Engine::GameObject> handle(&ring);
        Engine::Tweens::Fade(*image, 0, kDuration).SetUnscaledTime().OnComplete([handle] {
            if (Engine::GameObject* r = handle.Get()) r->SetActive(false);
        });
    }
    ++_played;
}

void GlobalClickEffectUI::Register() {
    Engine::ComponentRegistry::Register<GlobalClickEffectUI>("GlobalClickEffectUI");
    Engine::ComponentRegistry::Register<ClickEffectItem>("ClickEffectItem");
    Engine::ComponentRegistry::Register<ClickEffectRings>("ClickEffectRings");
}

}  // namespace Nimbra
