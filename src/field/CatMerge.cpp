/*
 * Runs a merge from its start to its consequences. A caller's merge enters at MergeCats; the
 * automatic one first walks one cat to the other and then calls MergeCats. Two springs end in
 * FinishMergeFirst, which removes one cat, and FinishMergeSecond, which removes the other, adds
 * the merged cat and settles what follows. The callbacks carry handles and index copies, because
 * an actor can change hands meanwhile.
 */
#include "field/CatMerge.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "core/KLog.h"
#include "core/events/GameEvents.h"
#include "economy/CatManager.h"
#include "engine/object/Transform.h"
#include "engine/tween/Tweens.h"
#include "field/CatContainer.h"
#include "field/CatController.h"
#include "field/YardPanels.h"
#include "host/ClientDataManager.h"
#include "host/KivSdkMgr.h"
#include "storage/SaveEvent.h"
#include "tables/GlobalParamManager.h"

namespace Nimbra {

namespace {
constexpr const char* TAG = CatController::TAG;
// The anticipation: each cat leans back this far from the other, squashed
// wide and low, then both rush together and stretch back to their size.
constexpr float kLeanBack = 0.3f;
constexpr float kSquashWide = 1.2f;
constexpr float kSquashLow = 0.8f;
// Step lengths as multiples of the controller's step (0.8 / mergeSpeed2).
constexpr float kLeanSteps = 1.75f;
constexpr float kMeetSteps = 1.25f;
// The walking cat stops slightly to the right of the other: at equal x both signs in MergeCats
// would be +1 and both cats would lean the same way.
constexpr float kApproachOffsetX = 0.1f;
// The new cat pops in (overshoot) over this long.
constexpr float kPopTime = 0.3f;
}  // namespace

bool CatMerge::IsMerging(int catIndex) const {
    return std::find(_merging.begin(), _merging.end(), catIndex) != _merging.end();
}

void CatMerge::SetMerging(int catIndex, bool merging) {
    auto it = std::find(_merging.begin(), _merging.end(), catIndex);
    if (merging && it == _merging.end()) _merging.push_back(catIndex);
    if (!merging && it != _merging.end()) _merging.erase(it);
}

void CatMerge::Restore(UnitCat& cat) {
    cat.CanDrag = true;
    cat.PlayWalk();
}

// All refusals come before the first change. CanDrag is not a condition here, because the
// automatic path has already cleared it on both cats.
bool CatMerge::MergeCats(UnitCat& cat1, UnitCat& cat2) {
    if (&cat1 == &cat2) return false;
    if (cat1.CatId() != cat2.CatId()) {
        KLog::D(TAG, "Cannot Merge! Kind not equal");
        return false;
    }
    int catId3 = _controller.Manager().GetMergedCatId(cat1.CatId());
    if (catId3 == 0) {
        KLog::D(TAG, "Cannot Merge! No Merged Id");
        return false;
    }
    // Index 1 on either side marks the merge as the guide's, e.g. indices 1 and 4; both
    // completions receive the flag.
    bool isGuiding = cat1.CatIndex() == 1 || cat2.CatIndex() == 1;
    cat1.CanDrag = false;
    cat1.CanMove = false;
    cat2.CanDrag = false;
    cat2.CanMove = false;
    SetMerging(cat1.CatIndex(), true);
    SetMerging(cat2.CatIndex(), true);

    // Copied before the lean, since the second cat moves as well; both cats rush to this spot.
    Engine::Vector3 p = cat2.transform().position();
    // At mergeSpeed2 = 10 the step is 0.08 s: 0.14 s of leaning, then 0.1 s of rushing. A speed of
    // 0 or less gives zero lengths instead of a division by zero.
    float step = _controller._mergeSpeed2 > 0 ? 0.8f / _controller._mergeSpeed2 : 0;
    float lean = kLeanSteps * step, meet = kMeetSteps * step;
    float x1 = cat1.transform().position().x, x2 = p.x;
    // The signs point away from the other cat: x1 = 3 and x2 = 1 give +1 and -1, so the cats lean
    // to 3.3 and 0.7 and meet at 1.
    float s1 = x1 >= x2 ? 1.0f : -1.0f;
    float s2 = x2 >= x1 ? 1.0f : -1.0f;
    Engine::Handle<CatController> self = &_controller;
    // Captures the locals by reference and may only run before MergeCats returns; the callback
    // inside outlives it and takes copies.
    auto spring = [&](UnitCat& cat, float sigma) {
        Engine::Vector3 at = cat.transform().position();
        cat.Squash(kSquashWide, kSquashLow, lean);
        Engine::Handle<UnitCat> h = &cat;
        auto seq = Engine::Tweens::Sequence();
        seq.Append(Engine::Tweens::Move(cat.transform(), {at.x + kLeanBack * sigma, at.y, 0}, lean)
                       .SetEase(Engine::Ease::OutQuad))
            .AppendCallback([h, meet] {
                if (UnitCat* c = h.Get()) c->Squash(1, 1, meet);
            })
            .Append(Engine::Tweens::Move(cat.transform(), {p.x, p.y, 0}, meet)
                        .SetEase(Engine::Ease::InQuad));
        return seq;
    };
    Engine::Handle<UnitCat> h1 = &cat1, h2 = &cat2;
    int index1 = cat1.CatIndex(), index2 = cat2.CatIndex();
    // Both halves of the merge are saved as one event, once both springs are done.
    auto merge = std::make_shared<SaveEvent>("merge");
    spring(cat1, s1).OnComplete([self, h1, index1, isGuiding, merge] {
        if (CatController* c = self.Get()) c->merge().FinishMergeFirst(h1, index1, isGuiding);
    });
    spring(cat2, s2).OnComplete([self, h2, index2, catId3, isGuiding, merge] {
        if (CatController* c = self.Get())
            c->merge().FinishMergeSecond(h2, index2, catId3, isGuiding);
    });
    return true;
}

void CatMerge::FinishMergeFirst(Engine::Handle<UnitCat> cat1, int index1, bool isGuiding) {
    // Cleared first: RemoveCat refuses a marked index, and an early return must not leave the mark
    // behind.
    SetMerging(index1, false);
    UnitCat* cat = cat1.Get();
    // The actor may be alive but handed out again as another cat; the index tells.
    if (!cat || cat->IsHeldByPool() || cat->CatIndex() != index1) {
        KLog::E(TAG,
                fmt::format("MergeCats; the first cat left during the merge; index={}", index1));
        return;
    }
    if (isGuiding) {
        cat->ChangeLayerDefault();
        cat->ChangeSortingGroupScene();
    }
    _controller.RemoveCat(*cat);
}

void CatMerge::FinishMergeSecond(Engine::Handle<UnitCat> cat2, int index2, int catId3,
                                 bool isGuiding) {
    SetMerging(index2, false);
    UnitCat* cat = cat2.Get();
    if (!cat || cat->IsHeldByPool() || cat->CatIndex() != index2) {
        KLog::E(TAG,
                fmt::format("MergeCats; the second cat left during the merge; index={}", index2));
        return;
    }
    if (isGuiding) {
        cat->ChangeLayerDefault();
        cat->ChangeSortingGroupScene();
    }
    // Copied before the removal, after which the actor may already serve as another cat, even the
    // new one.
    Engine::Vector3 at = cat->transform().position();
    _controller.RemoveCat(*cat);
    CatManager& m = _controller.Manager();
    int index = m.AddNewCat(catId3);
    if (UnitCat* born = _controller.AddCustomCat(index, catId3, at)) born->PopIn(kPopTime);
    m.TryLevelup(catId3);
    // The panel of a new kind waits until the new cat and its burst were seen.
    if (m.GetCatHistoryNum(catId3) == 1) _controller.OpenLevelUpAfterPayoff(catId3);
    int merges = m.IncreaseMergeNum();
    int every = GlobalParamManager::Instance().IsValid()
                    ? GlobalParamManager::Instance().Lucky_Rp_Cat_Merge_Num()
                    : 0;
    // With 5 in the table, merges 5, 10 and 15 qualify; 0 or invalid parameters switch this off
    // and keep the modulo from dividing by zero.
    if (every > 0 && merges % every == 0) {
        ClientDataManager::Instance().IncMissionRpNum();
        KivSdkMgr::OpenEraseRp([] { ClientDataManager::Instance().DecMissionRpNum(); });
    }
    AudioManager::PlaySound(AudioSoundCode::merge_1);
    KivSdkMgr::Vibrate();
    // Before SaveData, so that a wild cat brought by this merge is in the same save.
    _controller.CheckWildCat();
    m.SaveData();
    if (isGuiding) {
        GuideCompleteEvent::NotifyEvent();
        if (CatContainer* container = CatContainer::Instance()) container->_isUIBlock = true;
    }
}

void CatMerge::TryMergeCatsAutomatically() {
    CatManager& m = _controller.Manager();
    if (!m.AutoMergeTicker().IsOn()) return;
    auto [i1, i2] = m.FindSameCatIndexPair();
    if (i1 == -1 || i2 == -1) return;
    // A pair that could not merge is left alone until the pool changes.
    if (std::pair{i1, i2} == _skipPair && PoolSignature() == _skipSignature) return;
    UnitCat* cat1 = _controller.GetCat(i1);
    UnitCat* cat2 = _controller.GetCat(i2);
    // No pair is remembered here: a lock or a lacking actor can pass, and the next interval tries
    // again.
    if (!cat1 || !cat2 || !cat1->CanDrag || !cat2->CanDrag) return;
    if (cat1->CatTypeValue() == static_cast<int>(CatType::Special) ||
        cat2->CatTypeValue() == static_cast<int>(CatType::Special))
        return;
    if (m.GetMergedCatId(cat1->CatId()) == 0) {
        // Keeps an unchanged pool from repeating the same failed attempt and its log at every
        // interval.
        _skipPair = {i1, i2};
        _skipSignature = PoolSignature();
        KLog::D(TAG, fmt::format("auto merge skips a pair without a merge result; {}, {}", i1, i2));
        return;
    }
    // Locked as in MergeCats, since the next interval can find the same pair in the pool while
    // this walk still runs.
    cat1->CanDrag = false;
    cat1->CanMove = false;
    cat2->CanDrag = false;
    cat2->CanMove = false;
    SetMerging(i1, true);
    SetMerging(i2, true);
    Engine::Vector3 from = cat1->transform().position();
    Engine::Vector3 to = cat2->transform().position();
    to.x += kApproachOffsetX;
    float speed = _controller._mergeSpeed1;
    float duration = speed > 0 ? Engine::Vector3::Distance(from, to) / speed : 0;
    Engine::Handle<CatController> self = &_controller;
    Engine::Handle<UnitCat> h1 = cat1, h2 = cat2;
    Engine::Tweens::Move(cat1->transform(), to, duration)
        .SetEase(Engine::Ease::Linear)
        // Named copies: clang 14 cannot capture structured bindings.
        .OnComplete([self, h1, h2, i1 = i1, i2 = i2] {
            CatController* c = self.Get();
            if (!c) return;
            CatMerge& flow = c->merge();
            // Cleared even if the actors are gone; MergeCats sets the marks again within this same
            // call when it accepts.
            flow.SetMerging(i1, false);
            flow.SetMerging(i2, false);
            UnitCat* a = h1.Get();
            UnitCat* b = h2.Get();
            bool aOk = a && !a->IsHeldByPool() && a->CatIndex() == i1;
            bool bOk = b && !b->IsHeldByPool() && b->CatIndex() == i2;
            if (aOk && bOk && flow.MergeCats(*a, *b)) return;
            // Refused: both cats walk on.
            if (aOk) Restore(*a);
            if (bOk) Restore(*b);
        });
}

// Both numbers are needed: after one sale and one purchase the size is the same again, and the top
// index has to show the change.
std::pair<int, int> CatMerge::PoolSignature() const {
    CatManager& m = _controller.Manager();
    return {m.TopIndex(), m.CurrentCatInSlot()};
}

}  // namespace Nimbra
