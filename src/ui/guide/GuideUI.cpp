#include "ui/guide/GuideUI.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "core/KLog.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/space/Camera.h"
#include "engine/space/Canvas.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/framework/UIManager.h"
#include "ui/guide/GuideCatLift.h"
#include "ui/guide/GuideManager.h"

namespace Nimbra {

namespace {

// The object at a scene path, active or not; null when there is none.
Engine::GameObject* FindTarget(const std::string& path) {
    return path.empty() ? nullptr : Engine::GameObject::FindAny(path);
}

// Looks at the whole parent chain, so a target under a hidden parent does not count as shown.
bool IsShown(const Engine::GameObject* o) {
    return o && o->activeInHierarchy();
}

// A copy is rebuilt from the button's template, so what the game changed on
// the live button since (its price, its icon, which parts show) is carried
// over to the copy, object by object along the same tree.
void CopyLiveState(const Engine::GameObject& from, Engine::GameObject& to) {
    if (&from != &to) to.SetActive(from.activeSelf());
    // The position is left out here: for a child the caller sets it after the recursion, and
    // CopyButton places the root by its world position.
    if (const auto* a = from.rectTransform(); a && to.rectTransform()) {
        Engine::RectTransform& b = *to.rectTransform();
        b.SetAnchorMin(a->anchorMin());
        b.SetAnchorMax(a->anchorMax());
        b.SetPivot(a->pivot());
        b.SetSizeDelta(a->sizeDelta());
        b.SetLocalScale(a->localScale());
    }
    if (const auto* a = from.GetComponent<Engine::Text>())
        if (auto* b = to.GetComponent<Engine::Text>()) {
            b->SetText(a->text());
            b->color = a->color;
        }
    if (const auto* a = from.GetComponent<Engine::Image>())
        if (auto* b = to.GetComponent<Engine::Image>()) {
            b->sprite = a->sprite;
            b->color = a->color;
            b->SetFillAmount(a->fillAmount());
        }
    // Children are paired by index and must also agree in name. A pair that differs is skipped
    // with its subtree, and surplus children on either side are left alone.
    const int n = std::min(from.childCount(), to.childCount());
    for (int i = 0; i < n; ++i) {
        Engine::GameObject* childTo = to.GetChild(i);
        if (from.GetChild(i)->name() != childTo->name()) continue;
        CopyLiveState(*from.GetChild(i), *childTo);
        // An anchored position is relative to anchors and pivot, so it is set after the recursion
        // has copied those.
        if (childTo->rectTransform() && from.GetChild(i)->rectTransform())
            childTo->rectTransform()->SetAnchoredPosition(
                from.GetChild(i)->rectTransform()->anchoredPosition());
    }
}

// Waits for a one-shot figure animation; a figure without it holds a moment instead.
// (The waits of these routines capture by reference only: g++ 12 may destroy
// a co_await temporary twice, which a captured shared or weak pointer does
// not survive.)
Engine::Routine PlayOnce(Engine::Handle<Engine::Figure> finger, const char* animation) {
    std::shared_ptr<Engine::FigureTrackEntry> entry;
    if (Engine::Figure* f = finger.Get()) entry = f->SetAnimation(0, animation, false);
    if (!entry) {
        co_await Engine::Seconds{0.3f};
        co_return;
    }
    // A destroyed finger also ends the wait, as its animation might then never complete.
    co_await Engine::Until{[&entry, &finger] { return !finger.Get() || entry->IsComplete(); }};
}

// The rect of a child in its parent's space (no rotation assumed).
Engine::Rect RectInParent(const Engine::RectTransform& rt) {
    const Engine::Rect r = rt.rect();
    const Engine::Vector3 p = rt.localPosition();
    const Engine::Vector3 k = rt.localScale();
    return {p.x + r.x * k.x, p.y + r.y * k.y, r.width * k.x, r.height * k.y};
}

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// The pictures a button's panel draws over the button as siblings (the
// buy button's cat stands beside its plate in the tree): shown pieces after
// it in its parent that overlap it and take no clicks of their own.
std::vector<Engine::GameObject*> DecorationsOver(const Engine::GameObject& button) {
    std::vector<Engine::GameObject*> out;
    const Engine::GameObject* parent = button.parent();
    const Engine::RectTransform* rt = button.rectTransform();
    if (!parent || !rt) return out;
    const Engine::Rect own = RectInParent(*rt);
    bool after = false;
    for (int i = 0; i < parent->childCount(); ++i) {
        Engine::GameObject* sibling = parent->GetChild(i);
        if (sibling == &button) {
            after = true;
            continue;
        }
        if (!after || !sibling->activeSelf() || !sibling->rectTransform()) continue;
        if (sibling->GetComponent<Engine::Button>()) continue;
        if (Overlap(own, RectInParent(*sibling->rectTransform()))) out.push_back(sibling);
    }
    return out;
}

}  // namespace

void GuideUI::Open(int guideId) {
    auto param = UIExtraParam::GetInstance();
    param->PutExtra(kGuideIdKey, guideId);
    UIManager::OpenUI(UINameCode::GuideUI, std::move(param));
}

void GuideUI::OnUIAwake() {
    // A CompleteEvent ends the current step whatever it carries, since its contents are not looked
    // at.
    _completeSubscription = ScopedSubscription::Make<CompleteEvent>(
        EventHandler::Keyed(this, 1, [this](const EventBase&) { NextStep(); }));
    Engine::Canvas* temp = UIManager::TempCanvas();
    if (!temp) return;  // the manager has logged why
    temp->gameObject().SetActive(true);
    // Drawn above every panel, the copied button and the finger live in the
    // temp canvas; both keep their place on screen.
    if (auto* clone = _cloneContainer.Get()) clone->SetParent(&temp->gameObject(), true);
    if (auto* finger = _finger.Get()) finger->gameObject().SetParent(&temp->gameObject(), true);
}

// OnUIAwake moved the finger and the clone container under the temp canvas, so they do not go away
// with the panel and are destroyed here. Lowering the cats also gives the yard its press blocking
// back.
void GuideUI::OnUIDestroy() {
    _completeSubscription.Reset();
    _copyClick.Disconnect();
    LowerLiftedCats();
    if (auto* finger = _finger.Get()) Engine::Destroy(&finger->gameObject());
    if (auto* clone = _cloneContainer.Get()) Engine::Destroy(clone);
    if (Engine::Canvas* temp = UIManager::TempCanvas()) temp->gameObject().SetActive(false);
}

void GuideUI::OnUIOpen() {
    const int id = ExtraParam().GetExtra<int>(kGuideIdKey);
    // Has to come before the new routine starts, because ResetStep stops all routines of this
    // panel.
    ResetStep();
    StartRoutine(ShowStep(id));
}

void GuideUI::ResetStep() {
    StopAllRoutines();
    if (auto* finger = _finger.Get()) {
        Engine::Tweens::Kill(finger->gameObject());
        finger->ClearTracks();
        finger->gameObject().SetActive(false);
    }
    _copyClick.Disconnect();
    if (auto* copy = _highlightedButtonGO.Get()) Engine::Destroy(copy);
    LowerLiftedCats();
    _targetCat1GO.Reset();
    _targetCat2GO.Reset();
    _targetButtonGO.Reset();
    _highlightedButtonGO.Reset();
    _stepEnded = false;
    _goOnPending = false;
    _waitingForCats = false;
    _followingDrag = false;
    _catGoneTime = 0;
}

Engine::Routine GuideUI::ShowStep(int id) {
    _td = GuideManager::Instance().GetTableDataItem(id);
    if (!_td) {
        KLog::E(TAG, fmt::format("guide td is null; id={}", id));
        // Without a row there is no way on: the guide ends instead of waiting.
        NextStep();
        co_return;
    }
    // This local share keeps the row alive across the waits below, and their conditions refer to
    // it by reference.
    std::shared_ptr<const GuideTableDataItem> td = _td;
    if (td->TargetType == kTargetCats) {
        // A cat bought a moment ago may still be on its way into the yard.
        const double until = Engine::Time::unscaledTime + kTargetWait;
        // Ends as soon as both cats are shown, or at the deadline. ShowCatStep then looks them up
        // once more and skips the step if one is still missing. Unscaled time lets the deadline
        // pass even while game time is paused.
        co_await Engine::Until{[&td, until] {
            return (IsShown(FindTarget(td->Target1)) && IsShown(FindTarget(td->Target2))) ||
                   Engine::Time::unscaledTime >= until;
        }};
        ShowCatStep();
    } else if (td->TargetType == kTargetButton) {
        const double until = Engine::Time::unscaledTime + kTargetWait;
        co_await Engine::Until{[&td, until] {
            return IsShown(FindTarget(td->Target1)) || Engine::Time::unscaledTime >= until;
        }};
        ShowButtonStep();
    } else {
        // Any other target type is a step of words alone, which a tap on the mask ends.
        SetWords();
    }
}

void GuideUI::ShowCatStep() {
    Engine::GameObject* cat1 = FindTarget(_td->Target1);
    Engine::GameObject* cat2 = FindTarget(_td->Target2);
    // Both cats are checked before either is lifted, so a skipped step leaves no cat in the UI
    // layer.
    if (!IsShown(cat1)) return SkipStep("targetCat1GO is null; path=" + _td->Target1);
    if (!IsShown(cat2)) return SkipStep("targetCat2GO is null, path=" + _td->Target2);
    _targetCat1GO = cat1;
    _targetCat2GO = cat2;
    HighlightCat(*cat1);
    HighlightCat(*cat2);
    // Lets Update begin to watch the two cats, now that both handles are set.
    _waitingForCats = true;
    if (auto* finger = _finger.Get()) {
        finger->gameObject().SetActive(true);
        StartRoutine(MoveAnim());
    }
    if (auto* dialog = _dialogGO.Get(); dialog && dialog->rectTransform()) {
        // The dialog goes to the height of the upper cat, centred across: local heights of 120 and
        // 80 give 120.
        const Engine::Vector3 a = WorldToPanelLocal(cat1->transform().position());
        const Engine::Vector3 b = WorldToPanelLocal(cat2->transform().position());
        dialog->rectTransform()->SetAnchoredPosition({0, std::max(a.y, b.y)});
    }
    // Undoes the mirroring that an earlier button step may have left.
    if (auto* bg = _dialogBgGO.Get()) bg->transform().SetLocalScale({1, 1, 1});
    SetWords();
}

void GuideUI::ShowButtonStep() {
    Engine::GameObject* button = FindTarget(_td->Target1);
    if (!button) return SkipStep("targetButtonGO is null; path=" + _td->Target1);
    if (!IsShown(button)) return SkipStep("targetButtonGO is inactive; path=" + _td->Target1);
    _targetButtonGO = button;
    CopyButton();
    Engine::GameObject* copy = _highlightedButtonGO.Get();
    // CopyButton returns nothing; an empty handle is the sign that it failed.
    if (!copy) return SkipStep("cannot copy targetButtonGO; path=" + _td->Target1);
    PlayClickAnim();
    const Engine::Vector3 centre = ButtonCenter(*copy);
    if (auto* dialog = _dialogGO.Get()) {
        const Engine::Vector3 at = dialog->transform().position();
        // Only the height follows the button; x goes to 0 and the depth stays as it was.
        dialog->transform().SetPosition({0, centre.y, at.z});
    }
    // Mirrors the background for a button left of the middle: a centre x of -2 gives a scale of
    // -1, while 0 and above give 1.
    if (auto* bg = _dialogBgGO.Get())
        bg->transform().SetLocalScale({centre.x >= 0 ? 1.0f : -1.0f, 1, 1});
    SetWords();
}

// A step that cannot be shown is passed over, so the player is not left waiting at a target that
// is not there.
void GuideUI::SkipStep(const std::string& error) {
    KLog::E(TAG, error);
    NextStep();
}

void GuideUI::SetWords() {
    if (auto* words = _wordsText.Get(); words && _td) words->SetText(_td->Words);
}

void GuideUI::NextStep() {
    // Carried out at the next Update: the step may end from inside its own
    // routine or a click, which the next step's reset must not pull away.
    if (_stepEnded) return;
    // The first end wins. A click and a CompleteEvent in the same frame move the guide on by one
    // step, not two.
    _stepEnded = true;
    _goOnPending = true;
}

// A NextId of 0 marks the last step, and a missing row ends the guide in the same way.
void GuideUI::GoOn() {
    if (_td && _td->NextId != 0)
        Open(_td->NextId);
    else
        DestroySelf();
}

void GuideUI::OnClickHighlightedButtonEvent() {
    // Disconnected at once, so that a second click cannot arrive while the change of step is
    // pending.
    _copyClick.Disconnect();
    if (auto* copy = _highlightedButtonGO.Get()) Engine::Destroy(copy);
    _highlightedButtonGO.Reset();
    NextStep();
}

void GuideUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    // Only a words-only step ends at a tap on the darkening.
    const bool wordsOnly =
        _td && _td->TargetType != kTargetButton && _td->TargetType != kTargetCats;
    if (arg == kMaskButton && wordsOnly) NextStep();
}

void GuideUI::Update() {
    // Dealt with before anything else, and with a return, because GoOn may destroy this panel and
    // nothing of it should be touched afterwards.
    if (_goOnPending) {
        _goOnPending = false;
        return GoOn();
    }
    if (!_waitingForCats || _stepEnded) return;
    // A guided cat sold, merged with a third cat or otherwise gone: the merge
    // this step waits for cannot come, unless the controller is just about to
    // report it (the grace time).
    if (IsShown(_targetCat1GO.Get()) && IsShown(_targetCat2GO.Get())) {
        // One frame with both cats shown starts the count afresh, so only an unbroken absence uses
        // up the grace time.
        _catGoneTime = 0;
        return;
    }
    _catGoneTime += Engine::Time::unscaledDeltaTime;
    if (_catGoneTime < kCatGoneWait) return;
    KLog::W(TAG, fmt::format("guided cat gone before the merge; id={}", _td ? _td->Id : 0));
    NextStep();
}

void GuideUI::LateUpdate() {
    // After the yard's input: the finger sits where the dragged cat is this frame.
    Engine::Figure* finger = _finger.Get();
    if (!_waitingForCats || _stepEnded || !finger || !finger->gameObject().rectTransform()) return;
    Engine::GameObject* dragged = GuideCatLift::DraggedCat();
    const bool guided =
        dragged && (dragged == _targetCat1GO.Get() || dragged == _targetCat2GO.Get());
    if (guided) {
        if (!_followingDrag) {
            _followingDrag = true;
            StopAllRoutines();  // the finger's loop from cat to cat
            Engine::Tweens::Kill(finger->gameObject());
            finger->transform().SetLocalScale({0.7f, 0.7f, 0.7f});
            finger->SetAnimation(0, "press1", false);
        }
        const Engine::Vector3 at = WorldToPanelLocal(dragged->transform().position());
        finger->gameObject().rectTransform()->SetAnchoredPosition({at.x, at.y});
    } else if (_followingDrag) {
        // Let go without the merge: the finger shows the way again.
        _followingDrag = false;
        StartRoutine(MoveAnim());
    }
}

// Stores the cat in the first free handle, so the two calls of a cat step fill _liftedCat1 and
// then _liftedCat2. These are separate from the target handles so that only cats that were really
// lifted get lowered. If Lift fails, nothing is stored and the yard's blocking stays as it was.
void GuideUI::HighlightCat(Engine::GameObject& cat) {
    if (!GuideCatLift::Lift(cat)) return;
    (_liftedCat1 ? _liftedCat2 : _liftedCat1) = &cat;
    GuideCatLift::SetYardBlockedByUI(false);
}

void GuideUI::LowerLiftedCats() {
    // A handle whose cat was destroyed counts as lifted too. Otherwise a merge that uses up both
    // cats would leave the yard open to presses over the UI. With no cat lifted, the blocking is
    // not touched.
    const bool lifted =
        _liftedCat1 || _liftedCat2 || _liftedCat1.WasDestroyed() || _liftedCat2.WasDestroyed();
    for (auto* handle : {&_liftedCat1, &_liftedCat2}) {
        if (Engine::GameObject* cat = handle->Get()) GuideCatLift::Lower(*cat);
        handle->Reset();
    }
    if (lifted) GuideCatLift::SetYardBlockedByUI(true);
}

void GuideUI::CopyButton() {
    Engine::GameObject* target = _targetButtonGO.Get();
    Engine::GameObject* container = _cloneContainer.Get();
    if (!target || !container) return;
    const Engine::Vector3 at = target->transform().position();
    if (auto* old = _highlightedButtonGO.Get()) Engine::Destroy(old);
    _highlightedButtonGO.Reset();
    Engine::GameObject* copy = Engine::Instantiate(*target, container);
    if (!copy) return;  // logged by Instantiate
    CopyLiveState(*target, *copy);
    copy->transform().SetPosition(at);
    // The copy shows the whole button: what is drawn over it comes along,
    // as the copy's last children (drawn over it, destroyed with it).
    for (Engine::GameObject* piece : DecorationsOver(*target)) {
        const Engine::Vector3 pieceAt = piece->transform().position();
        if (Engine::GameObject* pieceCopy = Engine::Instantiate(*piece, copy)) {
            CopyLiveState(*piece, *pieceCopy);
            pieceCopy->transform().SetPosition(pieceAt);
        }
    }
    if (auto* button = copy->GetComponent<Engine::Button>())
        _copyClick = button->onClick.Connect([this] { OnClickHighlightedButtonEvent(); });
    _highlightedButtonGO = copy;
}

void GuideUI::PlayClickAnim() {
    Engine::GameObject* copy = _highlightedButtonGO.Get();
    Engine::Figure* finger = _finger.Get();
    if (!copy || !finger) return;
    finger->gameObject().SetActive(true);
    // MoveAnim shrinks the same finger to 0.7, so a button step sets it back to full size.
    finger->transform().SetLocalScale({1, 1, 1});
    finger->transform().SetPosition(ButtonCenter(*copy));
    finger->SetAnimation(0, "click", true);
}

// Loops until the routine is stopped or the finger or a cat is gone. One round places the finger
// at the first cat, plays the press, slides to the second cat in one second, plays the second
// animation and rests half a second. The cats' positions are read anew in each round.
Engine::Routine GuideUI::MoveAnim() {
    Engine::Handle<Engine::Figure> finger = _finger;
    for (;;) {
        Engine::Figure* f = finger.Get();
        if (!f || !f->gameObject().rectTransform()) co_return;
        f->transform().SetLocalScale({0.7f, 0.7f, 0.7f});
        Engine::GameObject* cat1 = _targetCat1GO.Get();
        Engine::GameObject* cat2 = _targetCat2GO.Get();
        if (!cat1 || !cat2) co_return;
        const Engine::Vector3 from = WorldToPanelLocal(cat1->transform().position());
        const Engine::Vector3 to = WorldToPanelLocal(cat2->transform().position());
        f->gameObject().rectTransform()->SetAnchoredPosition({from.x, from.y});
        co_await PlayOnce(finger, "press1");
        // The finger may have been destroyed during the wait, so it is checked again before it is
        // dereferenced.
        if (!finger.Get()) co_return;
        auto move =
            Engine::Tweens::AnchorPos(*finger->gameObject().rectTransform(), {to.x, to.y}, 1.0f);
        co_await Engine::Until{[&move] { return !move.IsActive(); }};
        co_await PlayOnce(finger, "press2");
        co_await Engine::Seconds{0.5f};
    }
}

// Goes from world to screen through the main camera and from screen to the panel's own coordinates
// through the UI camera. A missing main camera or panel rect, or a failed conversion, gives the
// zero vector.
Engine::Vector3 GuideUI::WorldToPanelLocal(Engine::Vector3 world) const {
    const Engine::Camera* main = Engine::Camera::main();
    const Engine::RectTransform* panel = gameObject().rectTransform();
    if (!main || !panel) return {};
    const Engine::Vector3 screen = main->WorldToScreenPoint(world);
    Engine::Vector2 local;
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *panel, {screen.x, screen.y}, UIManager::UICamera(), local))
        return {};
    return {local.x, local.y, 0};
}

// Uses the centre because a rect's position is its pivot: with the pivot at the left edge, the
// finger would point at that edge.
Engine::Vector3 GuideUI::ButtonCenter(const Engine::GameObject& button) {
    if (const Engine::RectTransform* rt = button.rectTransform()) return rt->WorldCenter();
    return button.transform().position();
}

void GuideUI::Register() {
    // The strings are the names templates use and differ from the member names, so a member can be
    // renamed freely but a string cannot.
    Engine::ComponentRegistry::Register<GuideUI>("GuideUI")
        .Field("cloneContainer", &GuideUI::_cloneContainer)
        .Field("finger", &GuideUI::_finger)
        .Field("words", &GuideUI::_wordsText)
        .Field("dialog", &GuideUI::_dialogGO)
        .Field("dialogBg", &GuideUI::_dialogBgGO);
}

}  // namespace Nimbra
