/*
 * Polls the pointer each frame and carries one grab through OnDragBegin, OnDragMove and OnDragEnd,
 * which share the grabbed cat's handle and its offset from the pointer. Physics overlaps and
 * object tags decide what was touched: a point at the press, the cat's own collider at the drop. A
 * drop hands two cats to CatController::MergeCats, offers a sale or lets the cat walk again.
 * ComputeYardRect must run before positions are drawn or clamped; Start calls it if nothing did so
 * earlier.
 */
#include "field/CatContainer.h"

#include <algorithm>

#include <fmt/format.h>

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
    // Each clamp holds the minimum in x and the maximum in y: a yard 10 wide centred on 2 gives -3
    // and 7.
    _xClamp = {p.x - size.x / 2, p.x + size.x / 2};
    _yClamp = {p.y - size.y / 2, p.y + size.y / 2};
    _rectKnown = true;
}

Engine::Vector3 CatContainer::GenRandomPosition() const {
    return {Engine::Random::Range(_xClamp.x, _xClamp.y),
            Engine::Random::Range(_yClamp.x, _yClamp.y), 0};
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
        // CatController clears CanDrag while it merges a cat, so such a cat cannot be picked up.
        if (!cat->CanDrag) {
            KLog::D(TAG, "Cannot drag");
            return;
        }
        // A cat still held from an unfinished drag walks on first.
        if (UnitCat* previous = _dragCat.Get(); previous && previous != cat) ReleaseGrab(*previous);
        // Must be set before SetAllSameCatsCursor, which compares each cat with this handle to
        // choose between states 2 and 1.
        _dragCat = cat;
        Engine::Vector3 c = cat->transform().position();
        // Keeps the cat from jumping to the pointer: pressed at x = 2.3 on a cat at 2.0, it stays
        // 0.3 left of the pointer.
        _dragOffset = {w.x - c.x, w.y - c.y};
        cat->CanMove = false;
        cat->PlayGrab();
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
    // The automatic merge can claim a cat during a drag; from then on its tween moves the cat and
    // the pointer must not.
    if (!cat || !cat->CanDrag) return;
    Engine::Vector2 w = ScreenToWorld(screen);
    float x = std::clamp(w.x - _dragOffset.x, _xClamp.x, _xClamp.y);
    float y = std::clamp(w.y - _dragOffset.y, _yClamp.x, _yClamp.y);
    cat->transform().SetPosition({x, y, 0});
}

void CatContainer::ReleaseGrab(UnitCat& cat) {
    cat.PlayWalk();
}

void CatContainer::OnDragEnd() {
    UnitCat* cat = _dragCat.Get();
    if (cat && cat->IsHeldByPool()) cat = nullptr;  // sold or removed during the drag
    if (!cat) {
        _dragCat.Reset();
        return;
    }
    // Two cases end without a drop: CatTd gives nothing for the cat, or a merge claimed it during
    // the drag.
    if (!cat->CatTd() || !cat->CanDrag) {
        SetAllSameCatsCursor(cat->CatId(), false);
        // A cat taken by a merge stays with the merge; any other walks on.
        if (cat->CanDrag) ReleaseGrab(*cat);
        _dragCat.Reset();
        _dragOffset = {};
        return;
    }
    // A member list, so its storage is reused between drops. It holds raw pointers and is
    // therefore emptied again at the end.
    _dropCollider2DList.clear();
    if (auto* own = cat->GetComponent<Engine::Collider2D>())
        Engine::Physics2D::OverlapCollider(*own, _dropCollider2DList);
    SetAllSameCatsCursor(cat->CatId(), false);
    bool ended = false;
    bool merged = false;
    for (Engine::Collider2D* c : _dropCollider2DList) {
        Engine::GameObject& o = c->gameObject();
        if (o.CompareTag(UnitCatTag)) {
            auto* other = o.GetComponent<UnitCat>();
            if (!other || other == cat) continue;
            KLog::D(TAG, fmt::format("{} drop on {}", cat->name(), other->name()));
            // Overlapped cats that do not match are passed over and the search goes on, so the
            // order of the colliders decides only among valid targets.
            if (cat->CatTypeValue() == static_cast<int>(CatType::Normal) &&
                other->CatId() == cat->CatId() && other->CanDrag) {
                if (CatController* controller = Controller())
                    merged = controller->MergeCats(*cat, *other);
                // Set even when MergeCats refuses, so the first matching cat settles the drop.
                // Whether tweens now drive the cat is told by merged alone.
                ended = true;
                break;
            }
        } else if (o.CompareTag(CatShopTag)) {
            KLog::D(TAG, "drop on CatShop; UI");
            // Indexes 1 and 2 and wild cats get no sale panel, yet the drop still ends here and
            // the cat is let go.
            if (cat->CatIndex() != 1 && cat->CatIndex() != 2 &&
                cat->CatTypeValue() != static_cast<int>(CatType::Wild))
                YardPanels::OpenSellCat(cat->CatIndex(), cat->CatId());
            cat->CanMove = true;
            cat->OnCatClick();
            ended = true;
            break;
        }
    }
    if (!ended) {
        cat->CanMove = true;
        cat->OnCatClick();
    }
    // The cat walks on from where it was dropped; a started merge keeps it in place.
    cat->PlayWalk();
    if (merged) cat->CanMove = false;
    _dragCat.Reset();
    _dragOffset = {};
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
        .Field("isUIBlock", &CatContainer::_isUIBlock);
}

}  // namespace Nimbra
