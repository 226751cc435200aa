#pragma once
// Position, rotation (Euler angles in degrees; the 2D world turns about z,
// and turns about x and y show as the front view of a flat object: the
// height and the width shrink by their cosines) and
// scale of a GameObject relative to its parent. Every object has exactly one,
// made with it (a RectTransform for UI objects). The hierarchy itself is kept
// by GameObject; the tree helpers here forward to it.
// The world map is cached: a change of a local value marks this transform and
// its subtree stale, and the next read recomputes it from the (cached) parent,
// so reading a world position is a load and a write touches only the subtree.

#include <cstdint>
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/object/Component.h"

namespace Engine {

class Transform : public Component {
public:
    Vector3 localPosition() const { return ResolvedLocalPosition(); }
    virtual void SetLocalPosition(Vector3 p) {
        _localPosition = p;
        InvalidatePosition();
    }
    Vector3 position() const;
    void SetPosition(Vector3 world);

    Vector3 localEulerAngles() const { return _localEuler; }
    void SetLocalEulerAngles(Vector3 e) {
        _localEuler = e;
        Invalidate();
    }
    // World rotation about z (sum of the chain); x and y are kept but not composed.
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 world);

    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) {
        _localScale = s;
        Invalidate();
    }
    Vector3 lossyScale() const;

    // Local point of this transform -> world point, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Tree helpers (see GameObject for the contract).
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // Descendant by relative path "B/C", active or not; null when absent.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

    // 2D affine map of this transform's local space into world space.
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1;  // x' = a*x + c*y + tx; y' = b*x + d*y + ty
        float tx = 0, ty = 0;
        float tz = 0, sz = 1;  // z' = sz*z + tz
        Vector3 Apply(Vector3 p) const;
        Vector3 ApplyInverse(Vector3 p) const;
        Affine Then(const Affine& local) const;  // this ∘ local
    };
    const Affine& LocalToWorld() const {
        if (_stale) Refresh();
        return _world;
    }
    // Changes (to a value never used before) whenever the world map is
    // recomputed: lets a caller keep what it derived from the map. Read after
    // LocalToWorld().
    std::uint64_t mapVersion() const { return _mapVersion; }

protected:
    bool ReceivesFrameHooks() const override { return false; }
    virtual Vector3 ResolvedLocalPosition() const { return _localPosition; }
    // Recomputes what this transform derives from its parent (the local
    // position of a rect element); the parent is fresh when it is called.
    virtual void ResolveFromParent(const Transform* /*parent*/) const {}
    // Marks this transform and its subtree stale. A stale transform's subtree
    // is always stale too, so the walk stops at the first stale one.
    void Invalidate() {
        _positionOnly = false;
        if (!_stale) InvalidateSubtree();
    }
    // The same after a change of the local position alone: the next refresh
    // may then move the world map instead of composing it again.
    void InvalidatePosition() {
        if (_stale) return;
        InvalidateSubtree();
        _positionOnly = true;
    }

    Vector3 _localPosition;
    Vector3 _localEuler;
    Vector3 _localScale = Vector3::One();

private:
    friend class RectTransform;  // reads whether a parent is a rect element
    friend class Lifecycle;      // a move in the tree changes every world map below
    void InvalidateSubtree();
    void Refresh() const;
    Affine LocalAffine(Vector3 localPosition) const;

    mutable Affine _world;
    mutable std::uint64_t _mapVersion = 0;
    static inline std::uint64_t s_mapVersions = 0;
    mutable bool _stale = true;
    // Every child is stale (a child that refreshes clears it; a child
    // joins stale): invalidating the subtree may stop here.
    mutable bool _childrenStale = false;
    // Stale only because the local position changed, and the parent's map
    // version at the last refresh (0 without a parent).
    bool _positionOnly = false;
    mutable std::uint64_t _parentVersion = 0;
    bool _isRect = false;
};

}  // namespace Engine
