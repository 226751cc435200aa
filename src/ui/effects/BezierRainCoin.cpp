/*
 * Flies one pooled icon along a given path and returns it to its pool. StartFly sets sprite,
 * position and zero scale, then starts a single tween whose start callback reveals the icon and
 * whose completion callback releases it. Both callbacks hold a handle instead of a raw pointer, so
 * they do nothing if the coin is destroyed first.
 */
#include "ui/effects/BezierRainCoin.h"

#include <string>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace Nimbra {

const std::string& InlineSpriteMarkup(int type) {
    static const std::array<std::string, 6> s_markup = {"<sprite=0>", "<sprite=1>", "<sprite=2>",
                                                        "<sprite=3>", "<sprite=4>", "<sprite=5>"};
    // Shared by all types outside 0 to 5 and overwritten by the next such call, so a returned
    // reference must not be kept.
    static std::string s_other;
    if (type >= 0 && type < static_cast<int>(s_markup.size())) return s_markup[type];
    s_other = "<sprite=" + std::to_string(type) + ">";
    return s_other;
}

void BezierRainCoin::StartFly(int coinType, Engine::Vector2 from,
                              std::span<const Engine::Vector3> path) {
    Engine::RectTransform* rt = gameObject().rectTransform();
    if (!rt) {
        ReleaseToPool();
        return;
    }
    if (Engine::Text* label = text.Get(); label && label->text() != InlineSpriteMarkup(coinType))
        label->SetText(InlineSpriteMarkup(coinType));
    rt->SetAnchoredPosition(from);
    // Hides the coin while its delay runs. A reused coin still has scale 1 from its last flight
    // and would otherwise sit visible at the source for up to 0.5 s.
    transform().SetLocalScale({0, 0, 0});
    float duration = Engine::Random::Range(1.0f, 1.5f);
    float delay = Engine::Random::Range(0.0f, 0.5f);
    Engine::Handle<BezierRainCoin> self = this;
    Engine::Tweens::AnchorPath(*rt, path, duration)
        .SetDelay(delay)
        .SetEase(Engine::Ease::InCubic)
        .OnStart([self] {
            if (BezierRainCoin* c = self.Get()) c->transform().SetLocalScale({1, 1, 1});
        })
        .OnComplete([self] {
            BezierRainCoin* c = self.Get();
            if (!c) return;
            // Tweens on the object are ended before it goes back, so none carries over into the
            // coin's next flight.
            Engine::Tweens::Kill(c->gameObject());
            c->ReleaseToPool();
        });
}

void BezierRainCoin::Register() {
    Engine::ComponentRegistry::Register<BezierRainCoin>("BezierRainCoin")
        .Field("text", &BezierRainCoin::text);
    RegisterPoolType<BezierRainCoinPool>("BezierRainCoinPool");
}

}  // namespace Nimbra
