/*
 * Shows an icon type as an inline sprite in a pooled cell's text widget, and registers the cell
 * together with its pool.
 */
#include "ui/effects/IconFlyCell.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/object/Transform.h"
#include "engine/ui/Text.h"
#include "ui/effects/BezierRainCoin.h"

namespace Nimbra {

void IconFlyCell::SetIcon(int coinType) {
    Engine::Text* label = text.Get();
    // A reused cell that already shows this icon keeps its text untouched.
    if (label && label->text() != InlineSpriteMarkup(coinType))
        label->SetText(InlineSpriteMarkup(coinType));
}

void IconFlyCell::Register() {
    Engine::ComponentRegistry::Register<IconFlyCell>("IconFlyCell")
        .Field("text", &IconFlyCell::text);
    RegisterPoolType<IconFlyCellPool>("IconFlyCellPool");
}

}  // namespace Nimbra
