/*
 * Shows one message on a pooled plate and times its life with a tween sequence. Awake caches the
 * components that PlayWaitingFade needs; each play then sets and lays out the text, hides the
 * whole item until the sequence starts, and releases the item to its pool when the sequence
 * completes.
 */
#include "ui/effects/SimpleTipsItem.h"

#include "core/KLog.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFit.h"
#include "engine/ui/Text.h"

namespace Nimbra {

void SimpleTipsItem::Awake() {
    _rectTransform = gameObject().rectTransform();
    _group = GetComponent<Engine::CanvasGroup>();
    _background = GetComponent<Engine::Image>();
    // The plate stretches around its text without distorting its corners.
    if (Engine::Image* background = _background.Get())
        if (background->sprite) background->type = Engine::Image::Type::Sliced;
}

const std::string& SimpleTipsItem::message() const {
    // The result is a reference, so the case without a label needs a string that outlives the
    // call.
    static const std::string s_none;
    return text ? text->text() : s_none;
}

void SimpleTipsItem::PlayWaitingFade(const std::string& message) {
    Engine::Text* label = text.Get();
    Engine::RectTransform* rect = _rectTransform.Get();
    Engine::CanvasGroup* group = _group.Get();
    Engine::Image* background = _background.Get();
    if (!label || !rect || !group || !background) {
        KLog::E("SimpleTipsItem", "PlayWaitingFade; the item lacks its text, plate or group");
        // The item has already been taken from the pool, and with no sequence to return it, it
        // must go back here.
        ReleaseToPool();
        return;
    }
    label->SetText(message);
    rect->SetAnchoredPosition({0, 0});
    // Fit the plate now, so the first visible frame already shows it around the text.
    label->ForceMeshUpdate();
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);

    group->alpha = 0;  // nothing shows before the fade starts
    // Ends any fade left on the plate from an earlier use, which would compete with the new one.
    Engine::Tweens::Kill(*background);
    Engine::Handle<SimpleTipsItem> self = this;
    Engine::Handle<Engine::CanvasGroup> groupHandle = group;
    // The steps last 1/6 + 2/3 + 2/3 = 1.5 s. They fade the plate's image alone; the text depends
    // on the group's alpha and so stays at full strength until the release.
    auto sequence = Engine::Tweens::Sequence();
    sequence
        .Append(Engine::Tweens::Fade(*background, kShownAlpha, kFadeInSeconds)
                    .SetEase(Engine::Ease::Linear))
        .AppendInterval(kHoldSeconds)
        .Append(
            Engine::Tweens::Fade(*background, 0, kFadeOutSeconds).SetEase(Engine::Ease::Linear));
    // The callbacks hold handles, since the item or its group may be destroyed before the sequence
    // ends.
    sequence.SetTarget(this)
        .OnStart([groupHandle] {
            if (Engine::CanvasGroup* g = groupHandle.Get()) g->alpha = 1;
        })
        .OnComplete([self, groupHandle] {
            if (Engine::CanvasGroup* g = groupHandle.Get()) g->alpha = 1;
            if (SimpleTipsItem* item = self.Get()) item->ReleaseToPool();
        });
}

void SimpleTipsItem::Register() {
    Engine::ComponentRegistry::Register<SimpleTipsItem>("SimpleTipsItem")
        .Field("text", &SimpleTipsItem::text);
}

}  // namespace Nimbra
