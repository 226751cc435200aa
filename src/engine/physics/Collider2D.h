#pragma once
// 2D colliders for queries only (nothing collides or moves by physics): a
// box or a circle around the object's position, offset and sized in the
// object's local units and scaled by its world scale (rotation is ignored).
// The object's tag tells callers what was hit. Enabled colliders on active
// objects are what Physics2D queries see.

#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/Component.h"

namespace Engine {

class Collider2D : public Component {
public:
    Vector2 offset;

    // True when the world point lies inside (edges included).
    virtual bool OverlapPoint(Vector2 world) const = 0;
    // World-space bounds.
    virtual Rect bounds() const = 0;
    // Centre in world space.
    Vector2 worldCenter() const;

    static const std::vector<Collider2D*>& allColliders();

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesFrameHooks() const override { return false; }
    Vector2 worldScale() const;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};

    bool OverlapPoint(Vector2 world) const override;
    Rect bounds() const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    bool OverlapPoint(Vector2 world) const override;
    Rect bounds() const override;
    // Radius in world units (the larger scale axis).
    float worldRadius() const;
};

}  // namespace Engine
