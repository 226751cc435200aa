#include "field/CatContainer.h"

#include <algorithm>

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "core/KLog.h"
#include "engine/figure/SpriteRenderer.h"
#include "engine/input/Input.h"
#include "engine/input/PointerOverUI.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Random.h"
#include "engine/space/Camera.h"
#include "engine/tween/Tweens.h"
#include "field/CatController.h"
#include "field/UnitLuckyCat.h"
#include "field/YardPanels.h"
#include "ui/effects/SimpleTipsUI.h"

namespace Nimbra {

namespace {
Engine::Handle<CatContainer>& Slot() {
    static Engine::Handle<CatContainer> s_instance;
    return s_instance;
}

// A pointer that travels less than this (world units) between press and
// release made a tap, not a drag: a tap never sells the cat it grabbed.
constexpr float kTapSlop = 0.15f;
// Seconds of the slide back to the pickup spot, or into the walking area.
constexpr float kReturnTime = 0.22f;
// The lit shop: a warm tint and a slight swell.
constexpr Engine::Color kShopLitColor{1.0f, 0.93f, 0.55f, 1.0f};
constexpr float kShopLitScale = 1.12f;

Engine::Vector2 ScreenToWorld(Engine::Vector2 screen) {
    Engine::Camera* cam = Engine::Camera::main();
    if (!cam) return screen;
    return cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
}
}  // namespace

CatContainer* CatContainer::Instance() {
    return Slot().Get();
}

CatController* CatContainer::Controller() const {
    return GetComponent<CatController>();
}

void CatContainer::Awake() {
    Slot() = this;
}

void CatContainer::OnDestroy() {
    // Only the registered instance clears the slot, so a container destroyed after a newer one
    // woke does not unregister the newer one.
    if (Slot().Get() == this) Slot().Reset();
}

void CatContainer::Start() {
    if (!_rectKnown) ComputeYardRect();
}

void CatContainer::ComputeYardRect() {
    Engine::Vector3 p = transform().position();
    Engine::Vector2 size;
    if (auto* sprite = GetComponent<Engine::SpriteRenderer>())
        size = sprite->WorldSize();
    else
        KLog::E(TAG, "ComputeYardRect; no yard sprite; the cats stay at the yard's centre");
    _xClamp = {p.x - size.x / 2, p.x + size.x / 2};
    _yClamp = {p.y - size.y / 2, p.y + size.y / 2};
    // The walking area keeps the whole cat on the lawn; a yard too small for
    // the margins shrinks it to the rectangle's centre line.
    auto inset = [](Engine::Vector2 range, float low, float high) {
        Engine::Vector2 r{range.x + low, range.y - high};
        if (r.x > r.y) r.x = r.y = (range.x + range.y) / 2;
        return r;
    };
    _walkX = inset(_xClamp, _walkInsetSide, _walkInsetSide);
    _walkY = inset(_yClamp, _walkInsetBottom, _walkInsetTop);
    // A shop standing on the lawn keeps the cats above it: no cat walks in
    // front of it, so a press there always finds the shop.
    for (Engine::Collider2D* c : Engine::Collider2D::allColliders()) {
        if (!c->gameObject().CompareTag(CatShopTag)) continue;
        Engine::Rect b = c->bounds();
        bool acrossX =
            b.max().x > _walkX.x - _walkInsetSide && b.min().x < _walkX.y + _walkInsetSide;
        if (acrossX && b.max().y > _walkY.x && b.min().y < _walkY.y)
            _walkY.x = std::min(b.max().y + _shopGap, _walkY.y);
    }
    _rectKnown = true;
}

Engine::Vector3 CatContainer::GenRandomPosition() const {
    return {Engine::Random::Range(_walkX.x, _walkX.y), Engine::Random::Range(_walkY.x, _walkY.y),
            0};
}

Engine::Vector3 CatContainer::GenSpreadPosition(const std::vector<Engine::Vector2>& others,
                                                int candidates) const {
    Engine::Vector3 best = GenRandomPosition();
    if (others.empty()) return best;
    auto clearance = [&others](Engine::Vector3 p) {
        float nearest = 1e30f;
        // Cats are wider than deep: a gap in x counts for less than one in y.
        for (Engine::Vector2 o : others) {
            float dx = (p.x - o.x) * 0.75f, dy = p.y - o.y;
            nearest = std::min(nearest, dx * dx + dy * dy);
        }
        return nearest;
    };
    float bestClearance = clearance(best);
    for (int i = 1; i < candidates; ++i) {
        Engine::Vector3 p = GenRandomPosition();
        if (float c = clearance(p); c > bestClearance) {
            best = p;
            bestClearance = c;
        }
    }
    return best;
}

Engine::Vector3 CatContainer::ClampToWalkArea(Engine::Vector3 p) const {
    return {std::clamp(p.x, _walkX.x, _walkX.y), std::clamp(p.y, _walkY.x, _walkY.y), 0};
}

void CatContainer::Update() {
    using Engine::Input;
    if (Input::GetMouseButtonDown(0)) {
        bool overUI = Input::touchCount() > 0 ? Engine::IsPointerOverUI(Input::GetTouch(0).fingerId)
                                              : Engine::IsPointerOverUI();
        if (!(_isUIBlock && overUI)) OnDragBegin(Input::mousePosition().xy());
        // A press and a release in one frame: the grab ends at once.
        if (Input::GetMouseButtonUp(0)) OnDragEnd();
    } else if (Input::GetMouseButtonUp(0)) {
        // This also runs when the press was blocked by the UI or hit no cat; OnDragEnd then finds
        // no held cat and returns.
        OnDragEnd();
    } else if (Input::GetMouseButton(0)) {
        OnDragMove(Input::mousePosition().xy());
    }
}

void CatContainer::OnDragBegin(Engine::Vector2 screen) {
    Engine::Vector2 w = ScreenToWorld(screen);
    Engine::Collider2D* hit = Engine::Physics2D::OverlapPoint(w);
    if (!hit) return;
    Engine::GameObject& o = hit->gameObject();
    if (o.CompareTag(UnitCatTag)) {
        auto* cat = o.GetComponent<UnitCat>();
        if (!cat) return;
        if (!cat->CanDrag) {
            KLog::D(TAG, "Cannot drag");
            return;
        }
        // A cat still held from an unfinished drag walks on first.
        if (UnitCat* previous = _dragCat.Get(); previous && previous != cat) ReleaseGrab(*previous);
        // A cat still sliding back from its last drop is caught where it is.
        Engine::Tweens::Kill(cat->transform());
        _dragCat = cat;
        Engine::Vector3 c = cat->transform().position();
        _dragOffset = {w.x - c.x, w.y - c.y};
        _pickupPos = ClampToWalkArea(c);
        _pressWorld = _pointerWorld = w;
        _dragMoved = false;
        cat->CanMove = false;
        cat->PlayGrab();
        cat->SetLifted(true);
        SetAllSameCatsCursor(cat->CatId(), true);
    } else if (o.CompareTag(CatteryTag)) {
        YardPanels::OpenCattery();
    } else if (o.CompareTag(LuckyCatTag)) {
        auto* lucky = o.GetComponentInParent<UnitLuckyCat>();
        if (lucky && lucky->CanClick) YardPanels::OpenLuckyCat();
    } else if (o.CompareTag(CatShopTag)) {
        SimpleTipsUI::TipMessage("请把需要卖出的猫咪拖到这里~");
    }
}

void CatContainer::OnDragMove(Engine::Vector2 screen) {
    UnitCat* cat = _dragCat.Get();
    if (!cat || !cat->CanDrag) return;
    Engine::Vector2 w = ScreenToWorld(screen);
    _pointerWorld = w;
    if ((w - _pressWorld).Length() > kTapSlop) _dragMoved = true;
    float x = std::clamp(w.x - _dragOffset.x, _xClamp.x, _xClamp.y);
    float y = std::clamp(w.y - _dragOffset.y, _yClamp.x, _yClamp.y);
    cat->transform().SetPosition({x, y, 0});
    SetShopLit(ShopAt(w));
}

void CatContainer::ReleaseGrab(UnitCat& cat) {
    cat.SetLifted(false);
    cat.PlayWalk();
}

Engine::Collider2D* CatContainer::ShopAt(Engine::Vector2 world) {
    for (Engine::Collider2D* c : Engine::Collider2D::allColliders())
        if (c->gameObject().CompareTag(CatShopTag) && c->OverlapPoint(world)) return c;
    return nullptr;
}

void CatContainer::SetShopLit(Engine::Collider2D* shop) {
    Engine::GameObject* lit = _litShop.Get();
    Engine::GameObject* next = shop ? &shop->gameObject() : nullptr;
    if (lit == next) return;
    auto paint = [](Engine::GameObject& o, bool on) {
        if (auto* sprite = o.GetComponent<Engine::SpriteRenderer>())
            sprite->color = on ? kShopLitColor : Engine::Color{1, 1, 1, 1};
        if (Engine::Transform* glow = o.transform().Find("Glow")) glow->gameObject().SetActive(on);
        Engine::Vector3 s = o.transform().localScale();
        float k = on ? kShopLitScale : 1 / kShopLitScale;
        o.transform().SetLocalScale({s.x * k, s.y * k, s.z});
    };
    if (lit) paint(*lit, false);
    if (next) paint(*next, true);
    _litShop = next;
    _shopLit = next != nullptr;
}

UnitCat* CatContainer::FindMergePartner(const UnitCat& cat) const {
    if (cat.CatTypeValue() != static_cast<int>(CatType::Normal)) return nullptr;
    UnitCat* best = nullptr;
    float bestDistance = 1e30f;
    Engine::Vector3 at = cat.transform().position();
    for (Engine::Collider2D* c : _dropCollider2DList) {
        if (!c->gameObject().CompareTag(UnitCatTag)) continue;
        auto* other = c->gameObject().GetComponent<UnitCat>();
        if (!other || other == &cat || other->CatId() != cat.CatId() || !other->CanDrag) continue;
        float d = Engine::Vector3::Distance(at, other->transform().position());
        if (d < bestDistance) {
            best = other;
            bestDistance = d;
        }
    }
    return best;
}

void CatContainer::OnDragEnd() {
    SetShopLit(nullptr);
    UnitCat* cat = _dragCat.Get();
    if (cat && cat->IsHeldByPool()) cat = nullptr;  // sold or removed during the drag
    if (!cat) {
        _dragCat.Reset();
        return;
    }
    if (!cat->CatTd() || !cat->CanDrag) {
        SetAllSameCatsCursor(cat->CatId(), false);
        // A cat taken by a merge stays with the merge; any other walks on.
        if (cat->CanDrag)
            ReleaseGrab(*cat);
        else
            cat->SetLifted(false);
        _dragCat.Reset();
        _dragOffset = {};
        return;
    }
    _dropCollider2DList.clear();
    if (auto* own = cat->GetComponent<Engine::Collider2D>())
        Engine::Physics2D::OverlapCollider(*own, _dropCollider2DList);
    SetAllSameCatsCursor(cat->CatId(), false);
    cat->SetLifted(false);

    // An equal cat touched wins over everything else, the shop included.
    bool merged = false;
    if (UnitCat* other = FindMergePartner(*cat)) {
        KLog::D(TAG, fmt::format("{} drop on {}", cat->name(), other->name()));
        if (CatController* controller = Controller()) merged = controller->MergeCats(*cat, *other);
    }
    // Where the cat comes to rest when it does not merge.
    Engine::Vector3 rest = ClampToWalkArea(cat->transform().position());
    if (!merged) {
        bool onOtherCat = false;
        for (Engine::Collider2D* c : _dropCollider2DList) {
            auto* other = c->gameObject().CompareTag(UnitCatTag)
                              ? c->gameObject().GetComponent<UnitCat>()
                              : nullptr;
            if (!other || other == cat) continue;
            KLog::D(TAG, fmt::format("{} drop on {}", cat->name(), other->name()));
            onOtherCat = true;
        }
        if (_dragMoved && ShopAt(_pointerWorld)) {
            KLog::D(TAG, "drop on CatShop; UI");
            if (cat->CatIndex() != 1 && cat->CatIndex() != 2 &&
                cat->CatTypeValue() != static_cast<int>(CatType::Wild))
                YardPanels::OpenSellCat(cat->CatIndex(), cat->CatId());
            else
                AudioManager::PlaySound(AudioSoundCode::wrong_1);
            rest = _pickupPos;
        } else if (onOtherCat) {
            // A drop that merges nothing: back to where it was, never left overlapping.
            AudioManager::PlaySound(AudioSoundCode::wrong_1);
            rest = _pickupPos;
        }
        cat->OnCatClick();
    }
    // The cat walks on once it is back on the walking area; a started merge keeps it in place.
    cat->PlayWalk();
    if (merged) {
        cat->CanMove = false;
    } else if (Engine::Vector3 at = cat->transform().position();
               (Engine::Vector2{at.x, at.y} - Engine::Vector2{rest.x, rest.y}).Length() > 0.001f) {
        cat->CanMove = false;
        Engine::Handle<UnitCat> h = cat;
        Engine::Tweens::Move(cat->transform(), {rest.x, rest.y, at.z}, kReturnTime).OnComplete([h] {
            if (UnitCat* c = h.Get(); c && c->CanDrag && c->animState() == UnitCat::kStateWalk)
                c->CanMove = true;
        });
    }
    _dragCat.Reset();
    _dragOffset = {};
    _dragMoved = false;
    _dropCollider2DList.clear();
}

void CatContainer::SetAllSameCatsCursor(int catId, bool active) {
    Engine::GameObject& yard = gameObject();
    UnitCat* grabbed = _dragCat.Get();
    for (int i = 0; i < yard.childCount(); ++i) {
        // Only direct children of the yard object are looked at, so a cat's actor must sit there
        // to get a cursor.
        auto* cat = yard.GetChild(i)->GetComponent<UnitCat>();
        if (!cat || cat->CatTypeValue() != static_cast<int>(CatType::Normal)) continue;
        // With active false every normal cat goes back to state 0, whatever catId is.
        bool same = active && cat->CatId() == catId;
        cat->SetSelectState(same ? (cat == grabbed ? 2 : 1) : 0);
    }
}

void CatContainer::Register() {
    Engine::ComponentRegistry::Register<CatContainer>("CatContainer")
        .Field("isUIBlock", &CatContainer::_isUIBlock)
        .Field("walkInsetSide", &CatContainer::_walkInsetSide)
        .Field("walkInsetBottom", &CatContainer::_walkInsetBottom)
        .Field("walkInsetTop", &CatContainer::_walkInsetTop)
        .Field("shopGap", &CatContainer::_shopGap);
}

}  // namespace Nimbra
