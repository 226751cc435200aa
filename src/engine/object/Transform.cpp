#include "engine/object/Transform.h"

#include <cmath>
#include <numbers>

#include "engine/object/GameObject.h"

namespace Engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}

Vector3 Transform::Affine::Apply(Vector3 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz};
}

Vector3 Transform::Affine::ApplyInverse(Vector3 p) const {
    float det = a * d - b * c;
    if (det == 0) det = 1e-12f;  // a zero scale flattens space; stay finite
    float x = p.x - tx;
    float y = p.y - ty;
    float z = sz == 0 ? 0 : (p.z - tz) / sz;
    return {(d * x - c * y) / det, (-b * x + a * y) / det, z};
}

// Composes two maps so that `l` is applied first and this one second. With a = 2 and tx = 10 here,
// and a plain shift of l.tx = 3, the result has tx = 2 * 3 + 10 = 16.
Transform::Affine Transform::Affine::Then(const Affine& l) const {
    Affine r;
    r.a = a * l.a + c * l.b;
    r.b = b * l.a + d * l.b;
    r.c = a * l.c + c * l.d;
    r.d = b * l.c + d * l.d;
    r.tx = a * l.tx + c * l.ty + tx;
    r.ty = b * l.tx + d * l.ty + ty;
    r.sz = sz * l.sz;
    r.tz = sz * l.tz + tz;
    return r;
}

Transform::Affine Transform::LocalAffine(Vector3 p) const {
    // Most objects never turn: skip the trigonometry for them (same values).
    float cs = 1, sn = 0;
    if (_localEuler.z != 0) {
        float rad = _localEuler.z * kDegToRad;
        cs = std::cos(rad);
        sn = std::sin(rad);
    }
    Affine m;
    // (a, b) is where the local x axis lands and (c, d) the y axis. A z turn of 90 with scale (2,
    // 1) gives about a = 0, b = 2, c = -1, d = 0.
    m.a = cs * _localScale.x;
    m.b = sn * _localScale.x;
    m.c = -sn * _localScale.y;
    m.d = cs * _localScale.y;
    // Turns about x and y seen from the front (an orthographic view): a turn
    // about y squashes the width by its cosine, about x the height, so a
    // sprite spinning about y narrows and widens instead of standing still.
    if (_localEuler.x != 0 || _localEuler.y != 0) {
        float cx = std::cos(_localEuler.x * kDegToRad), cy = std::cos(_localEuler.y * kDegToRad);
        float syx = std::sin(_localEuler.y * kDegToRad) * std::sin(_localEuler.x * kDegToRad);
        float a = m.a, b = m.b, c = m.c, d = m.d;
        // Works from the copies because each new value needs the old pair. With y = 60 and x = 0,
        // a and c are halved while b and d stay.
        m.a = cy * a + syx * b;
        m.b = cx * b;
        m.c = cy * c + syx * d;
        m.d = cx * d;
    }
    m.tx = p.x;
    m.ty = p.y;
    m.sz = _localScale.z;
    m.tz = p.z;
    return m;
}

void Transform::Refresh() const {
    GameObject* p = gameObject().parent();
    const Transform* parent = p ? &p->transform() : nullptr;
    if (parent && parent->_stale) parent->Refresh();
    ResolveFromParent(parent);
    _stale = false;  // before reading the resolved local position below
    const std::uint64_t parentVersion = parent ? parent->_mapVersion : 0;
    if (_positionOnly && !_isRect && parentVersion == _parentVersion) {
        // Only the position moved under an unchanged parent (a walking cat):
        // the linear part stays, the translation is the parent's map of it.
        const Vector3 t = parent ? parent->_world.Apply(_localPosition) : _localPosition;
        _world.tx = t.x;
        _world.ty = t.y;
        _world.tz = t.z;
    } else {
        Affine local = LocalAffine(ResolvedLocalPosition());
        _world = parent ? parent->_world.Then(local) : local;
    }
    _parentVersion = parentVersion;
    _mapVersion = ++s_mapVersions;
    if (parent) parent->_childrenStale = false;
}

void Transform::InvalidateSubtree() {
    _stale = true;
    _positionOnly = false;
    // A moving object whose parts nobody reads (a walking cat when nothing
    // draws) needs no walk over the parts again.
    if (_childrenStale) return;
    GameObject& o = gameObject();
    int n = o.childCount();
    for (int i = 0; i < n; ++i) o.GetChild(i)->transform().Invalidate();
    _childrenStale = true;
}

Vector3 Transform::position() const {
    // The translation of the world map is the parent's map applied to the
    // local position.
    const Affine& w = LocalToWorld();
    return {w.tx, w.ty, w.tz};
}

void Transform::SetPosition(Vector3 world) {
    GameObject* parent = gameObject().parent();
    // The parent's inverse map yields the local position; the virtual setter then lets a
    // RectTransform turn it into an anchored position.
    SetLocalPosition(parent ? parent->transform().InverseTransformPoint(world) : world);
}

// Only z is summed over the ancestors; x and y are this object's own local angles.
Vector3 Transform::eulerAngles() const {
    Vector3 e = _localEuler;
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        e.z += p->transform()._localEuler.z;
    return e;
}

void Transform::SetEulerAngles(Vector3 world) {
    float parentZ = 0;
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        parentZ += p->transform()._localEuler.z;
    // Undoes the sum in eulerAngles: with ancestors turned 30 and 15, a world z of 90 stores 45.
    SetLocalEulerAngles({world.x, world.y, world.z - parentZ});
}

// Multiplies scales axis by axis and ignores rotation, so under a turned, unevenly scaled parent
// it can differ from the stretch in the world map.
Vector3 Transform::lossyScale() const {
    Vector3 s = _localScale;
    for (GameObject* p = gameObject().parent(); p; p = p->parent()) {
        Vector3 ps = p->transform()._localScale;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return LocalToWorld().Apply(local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return LocalToWorld().ApplyInverse(world);
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    gameObject().SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const {
    return gameObject().childCount();
}

Transform* Transform::GetChild(int index) const {
    GameObject* c = gameObject().GetChild(index);
    return c ? &c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* o = gameObject().FindChild(path);
    return o ? &o->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    return gameObject().GetSiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    gameObject().SetSiblingIndex(index);
}
void Transform::SetAsFirstSibling() {
    gameObject().SetSiblingIndex(0);
}
void Transform::SetAsLastSibling() {
    // 1 << 30 stands for a place past the last sibling, so this relies on SetSiblingIndex
    // accepting an index beyond the end.
    gameObject().SetSiblingIndex(1 << 30);
}

}  // namespace Engine
