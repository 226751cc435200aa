/*
 * Works out which roles a component plays through a series of dynamic_casts, and caches the answer
 * per type in a hash table with linear probing. Probe returns the cached role or has Find compute
 * it on first sight, and Grow doubles the table before it gets more than half full.
 */
#include "engine/backend/ComponentRoles.h"

#include <cstdint>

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

// The result depends only on the dynamic type, which is why one instance can answer for all of its
// type. World and tree roles are chosen separately, first match winning: a Figure gets one of
// each.
ComponentRole ComponentRoles::Find(const Component& c) {
    const Component* p = &c;
    ComponentRole r;
    if (dynamic_cast<const SpriteRenderer*>(p))
        r.world = WorldRole::Sprite;
    else if (dynamic_cast<const ParticleSystem*>(p))
        r.world = WorldRole::Particles;
    else if (dynamic_cast<const WorldText*>(p))
        r.world = WorldRole::Text;
    else if (dynamic_cast<const Figure*>(p))
        r.world = WorldRole::Figure;
    if (dynamic_cast<const Graphic*>(p))
        r.tree = dynamic_cast<const Image*>(p)  ? TreeRole::Image
                 : dynamic_cast<const Text*>(p) ? TreeRole::Text
                                                : TreeRole::OtherGraphic;
    else if (dynamic_cast<const Figure*>(p))
        r.tree = TreeRole::Figure;
    else if (dynamic_cast<const ParticleSystem*>(p))
        r.tree = TreeRole::Particles;
    r.canvas = dynamic_cast<const Canvas*>(p) != nullptr;
    r.mask = dynamic_cast<const RectMask*>(p) != nullptr;
    r.sortingGroup = dynamic_cast<const SortingGroup*>(p) != nullptr;
    r.canvasGroup = dynamic_cast<const CanvasGroup*>(p) != nullptr;
    r.rect = dynamic_cast<const RectTransform*>(p) != nullptr;
    return r;
}

// `type` must be the dynamic type of `c`. The reference points into _slots, so a later call that
// grows the table invalidates it.
const ComponentRole& ComponentRoles::Probe(const Component& c, const std::type_info* type) {
    // Masking with size - 1 wraps the index and needs a power-of-two size: with 8 slots, 7 is
    // followed by 0. Empty slots always remain, so the loop ends.
    for (std::size_t i = Index(type);; i = (i + 1) & (_slots.size() - 1)) {
        Slot& s = _slots[i];
        if (s.type == type) return s.role;
        if (s.type) continue;
        // A type not seen yet: kept at most half full, so probes stay short.
        if (2 * (_used + 1) > _slots.size()) {
            Grow();
            // Starts over because growing moves the entries.
            return Probe(c, type);
        }
        s.type = type;
        s.role = Find(c);
        ++_used;
        return s.role;
    }
}

void ComponentRoles::Grow() {
    std::vector<Slot> old(2 * _slots.size());
    // After the swap _slots is the empty, larger table and `old` holds the entries to insert
    // again; _used stays as it was.
    old.swap(_slots);
    for (const Slot& s : old) {
        if (!s.type) continue;
        std::size_t i = Index(s.type);
        while (_slots[i].type) i = (i + 1) & (_slots.size() - 1);
        _slots[i] = s;
    }
}

}  // namespace Engine
