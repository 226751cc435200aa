#pragma once
// Point and overlap queries over the enabled 2D colliders (Collider2D.h).
// The drag handler asks what lies under a press and what a dropped cat
// touches. Results never include disabled colliders or inactive objects.

#include <vector>

#include "engine/math/Vector.h"

namespace Engine {

class Collider2D;

struct Physics2D {
    // The collider at the world point; with several, the one with the lowest
    // world z (the nearest to a camera looking down +z), the earliest enabled
    // on a tie. Null when none.
    static Collider2D* OverlapPoint(Vector2 world);
    // Fills `results` (emptied first) with every collider that overlaps
    // `collider`, never `collider` itself, in the order they were enabled;
    // returns how many. Reuse the list to avoid allocating.
    static int OverlapCollider(const Collider2D& collider, std::vector<Collider2D*>& results);
    // True when the two shapes touch or overlap.
    static bool Overlaps(const Collider2D& a, const Collider2D& b);
};

}  // namespace Engine
