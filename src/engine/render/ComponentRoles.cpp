/*
 * Works out by dynamic_cast what a component counts as: at most one world role, at most one tree
 * role, and five independent flags. A component that matches nothing keeps the defaults of
 * ComponentRole.
 */
#include "engine/render/ComponentRoles.h"

#include "engine/figure/Figure.h"
#include "engine/figure/ParticleSystem.h"
#include "engine/figure/SpriteRenderer.h"
#include "engine/object/RectTransform.h"
#include "engine/space/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"

namespace Engine {

ComponentRole ComponentRoles::Find(const Component& c) {
    const Component* p = &c;
    ComponentRole r;
    // The casts accept derived classes as well, and the first match wins, so the order matters for
    // a type that fits two tests.
    if (dynamic_cast<const SpriteRenderer*>(p))
        r.world = WorldRole::Sprite;
    else if (dynamic_cast<const ParticleSystem*>(p))
        r.world = WorldRole::Particles;
    else if (dynamic_cast<const WorldText*>(p))
        r.world = WorldRole::Text;
    else if (dynamic_cast<const Figure*>(p))
        r.world = WorldRole::Figure;
    // A second chain, not a continuation of the first: a Figure that is no Graphic gets both
    // WorldRole::Figure and TreeRole::Figure.
    if (dynamic_cast<const Graphic*>(p))
        r.tree = dynamic_cast<const Image*>(p)  ? TreeRole::Image
                 : dynamic_cast<const Text*>(p) ? TreeRole::Text
                                                : TreeRole::OtherGraphic;
    else if (dynamic_cast<const Figure*>(p))
        r.tree = TreeRole::Figure;
    else if (dynamic_cast<const ParticleSystem*>(p))
        r.tree = TreeRole::Particles;
    // Each flag is tested whatever roles were found above.
    r.canvas = dynamic_cast<const Canvas*>(p) != nullptr;
    r.mask = dynamic_cast<const RectMask*>(p) != nullptr;
    r.sortingGroup = dynamic_cast<const SortingGroup*>(p) != nullptr;
    r.canvasGroup = dynamic_cast<const CanvasGroup*>(p) != nullptr;
    r.rect = dynamic_cast<const RectTransform*>(p) != nullptr;
    return r;
}

}  // namespace Engine
