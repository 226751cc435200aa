/*
 * Keeps the yard's actors in step with CatManager's pool while cats are placed, bought, merged,
 * sold and removed. _catDict maps a pool index to its actor; AddCatInstantly fills it and
 * RemoveCat empties it. A merge is a chain of tweens: the automatic one first moves one cat to the
 * other and then calls MergeCats, whose completions remove both cats and add the merged one.
 * Meanwhile CanDrag is false and the indexes sit in _merging, which keeps drags and sales off the
 * cats.
 */
#include "field/CatController.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "core/KLog.h"
#include "core/events/GameEvents.h"
#include "economy/CatManager.h"
#include "economy/FishManager.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tweens.h"
#include "field/CatContainer.h"
#include "field/YardPanels.h"
#include "host/ClientDataManager.h"
#include "host/KivSdkMgr.h"
#include "tables/GlobalParamManager.h"
#include "ui/effects/SimpleTipsUI.h"

namespace Nimbra {

namespace {
Engine::Handle<CatController>& Slot() {
    static Engine::Handle<CatController> s_instance;
    return s_instance;
}
constexpr float kSpringApart = 0.8f;
constexpr float kApproachOffsetX = 0.1f;
constexpr int kSellRainIcons = 10;
}  // namespace

CatController* CatController::Instance() {
    return Slot().Get();
}

CatManager& CatController::Manager() const {
    return CatManager::Instance();
}

void CatController::Awake() {
    Slot() = this;
    // A pool set through the registered field wins; otherwise the one on the same object is used.
    if (!_pool) _pool = GetComponent<UnitCatPool>();
    _merging.reserve(8);
}

void CatController::OnDestroy() {
    if (Slot().Get() == this) Slot().Reset();
}

void CatController::Start() {
    // The yard rectangle must be known before the first cat is placed.
    if (CatContainer* container = GetComponent<CatContainer>()) container->ComputeYardRect();
    InitCats();
}

// --- static entry points ---------------------------------------------------------

void CatController::BuyWaitingCat() {
    if (CatController* c = Instance()) c->AddWaitingCat();
}

void CatController::AddLuckyCatAwardCat() {
    if (CatController* c = Instance()) c->AddLuckyFreeCat();
}

void CatController::SellCatByIndex(int catIndex, int rate) {
    if (CatController* c = Instance()) c->SellCat(catIndex, rate);
}

void CatController::RemoveWildCat(int catIndex) {
    if (CatController* c = Instance()) c->RemoveCat(catIndex);
}

// --- placing and adding ------------------------------------------------------------

void CatController::InitCats() {
    // Guards against a second call, which would place another actor for each saved cat.
    if (_placed) return;
    _placed = true;
    const auto& pool = Manager().CatPool();
    KLog::D(TAG, fmt::format("cat pool size = {}", pool.size()));
    // Copied first: placing reads the manager, which must not change the map under the walk.
    std::vector<std::pair<int, int>> cats;
    cats.reserve(pool.size());
    for (const auto& [index, id] : pool) cats.emplace_back(index, id);
    for (const auto& [index, id] : cats)
        AddCatInstantly(index, id, GenRandomSafePosition(), kSrcNone);
}

void CatController::AddWaitingCat() {
    CatManager& m = Manager();
    if (m.IsPoolFull()) {
        KLog::D(TAG, "Cat full!");
        SimpleTipsUI::TipMessage("猫咪数量达到上限");
        return;
    }
    // Read once, so the sum checked is the sum taken, even if adding the cat changes the price.
    double price = m.WaitingCatPrice();
    FishManager& fish = FishManager::Instance();
    if (!fish.HasNum(price)) {
        KLog::D(TAG, fmt::format("Lack of Money: cur={}, tar={}", fish.FishNum(), price));
        return;
    }
    auto [index, catId] = m.AddWaitingCat();
    AddCatInstantly(index, catId, GenRandomSafePosition(), kSrcSmoke);
    fish.DecreaseNum(price);
}

void CatController::AddLuckyFreeCat() {
    CatManager& m = Manager();
    if (m.IsPoolFull()) {
        KLog::D(TAG, "Cat full!");
        return;
    }
    // The award cat is entered into the pool like any other, so it is saved
    // and stays the player's after the next start.
    int catId = m.GetRandomCatIdInLevelRange().second;
    int index = m.AddNewCat(catId);
    AddCatInstantly(index, catId, GenRandomSafePosition(), kSrcSmoke);
}

// Gives the pool entry catIndex an actor. Nothing is entered in CatManager here, so callers do
// that first. Returns null when there is no pool or it yields no item, and the entry then stays
// without an actor.
UnitCat* CatController::AddCatInstantly(int catIndex, int catId, Engine::Vector3 spawnPos,
                                        int srcType) {
    UnitCatPool* pool = _pool.Get();
    UnitCat* cat = pool ? pool->GetItem() : nullptr;
    if (!cat) {
        KLog::E(TAG, fmt::format("AddCatInstantly; no actor; index={}; id={}", catIndex, catId));
        return nullptr;
    }
    if (!cat->Controller) cat->Controller = this;
    // An actor may come back from the pool with its former cat's state, so id, index, speed,
    // cursor and movement are all set anew.
    cat->SetCatId(catId);
    cat->SetCatIndex(catIndex);
    cat->SpeedScale = 1;
    cat->SetSelectState(0);
    cat->PlayWalk();
    cat->ResetMoveTarget();
    cat->gameObject().SetName(fmt::format("{}-{}", catIndex, catId));
    cat->transform().SetPosition(spawnPos);
    // If the index still maps to another actor in play, that one is released, so the index does
    // not end up with two actors in the yard.
    if (auto old = _catDict.find(catIndex); old != _catDict.end() && old->second.Get() != cat)
        if (UnitCat* previous = old->second.Get(); previous && !previous->IsHeldByPool())
            ReleaseActor(*previous);
    _catDict[catIndex] = cat;
    PlayVfx(srcType, spawnPos);
    return cat;
}

void CatController::PlayVfx(int srcType, Engine::Vector3 at) {
    // A source other than smoke or merge, such as kSrcNone for the cats placed at start, selects
    // no pool and shows no effect.
    ParticleVfxPool* pool = srcType == kSrcSmoke   ? _smokeVfxPool.Get()
                            : srcType == kSrcMerge ? _mergeVfxPool.Get()
                                                   : nullptr;
    ParticleVfxPO* vfx = pool ? pool->GetItem() : nullptr;
    if (!vfx) return;
    // Placed first: the particles start where the effect stands when it plays.
    vfx->transform().SetPosition(at);
    vfx->Play();
}

void CatController::AddCustomCat(int catIndex, int catId, Engine::Vector3 spawnPos) {
    // The cat is in the pool already: it always gets its actor, so the yard
    // never holds a saved cat that cannot be seen.
    if (static_cast<int>(_catDict.size()) >= Manager().CatSlotNum()) KLog::D(TAG, "Cat Full");
    AddCatInstantly(catIndex, catId, spawnPos, kSrcMerge);
}

// --- merging ---------------------------------------------------------------------

bool CatController::IsMerging(int catIndex) const {
    return std::find(_merging.begin(), _merging.end(), catIndex) != _merging.end();
}

// Repeated calls are harmless: an index is stored at most once, so a single clear removes it.
void CatController::SetMerging(int catIndex, bool merging) {
    auto it = std::find(_merging.begin(), _merging.end(), catIndex);
    if (merging && it == _merging.end()) _merging.push_back(catIndex);
    if (!merging && it != _merging.end()) _merging.erase(it);
}

void CatController::Restore(UnitCat& cat) {
    cat.CanDrag = true;
    cat.PlayWalk();
}

// Starts the merge and returns before it is finished. True means both cats are locked and two
// tween sequences are set up; false leaves both cats as they were, which is why the checks come
// before the first write.
bool CatController::MergeCats(UnitCat& cat1, UnitCat& cat2) {
    if (&cat1 == &cat2) return false;
    if (cat1.CatId() != cat2.CatId()) {
        KLog::D(TAG, "Cannot Merge! Kind not equal");
        return false;
    }
    // 0 means that this id has nothing to merge into.
    int catId3 = Manager().GetMergedCatId(cat1.CatId());
    if (catId3 == 0) {
        KLog::D(TAG, "Cannot Merge! No Merged Id");
        return false;
    }
    bool isGuiding = cat1.CatIndex() == 1 || cat2.CatIndex() == 1;
    cat1.CanDrag = false;
    cat1.CanMove = false;
    cat2.CanDrag = false;
    cat2.CanMove = false;
    SetMerging(cat1.CatIndex(), true);
    SetMerging(cat2.CatIndex(), true);

    Engine::Vector3 p = cat2.transform().position();
    // Each half of the spring covers 0.8, so at speed 4 it takes 0.8 / 4 = 0.2. A speed of zero or
    // less gives a duration of 0 instead of a division by zero.
    float d = _mergeSpeed2 > 0 ? kSpringApart / _mergeSpeed2 : 0;
    float x1 = cat1.transform().position().x, x2 = p.x;
    // Each cat springs out to its own side of cat2's place and back. With x1 = 3 and x2 = 2, s1 is
    // 1 and s2 is -1, so cat1 goes to 2.8 and cat2 to 1.2 before both meet at 2. With equal x both
    // signs are 1 and they share a side.
    float s1 = x1 >= x2 ? 1.0f : -1.0f;
    float s2 = x2 >= x1 ? 1.0f : -1.0f;
    Engine::Handle<CatController> self = this;
    // Capturing by reference works because spring is called only inside this method. The
    // completions outlive it and so capture handles and values.
    auto spring = [&](UnitCat& cat, float sigma) {
        auto seq = Engine::Tweens::Sequence();
        seq.Append(Engine::Tweens::Move(cat.transform(), {p.x + kSpringApart * sigma, p.y, 0}, d)
                       .SetEase(Engine::Ease::Linear))
            .Append(Engine::Tweens::Move(cat.transform(), {p.x, p.y, 0}, d)
                        .SetEase(Engine::Ease::Linear));
        return seq;
    };
    Engine::Handle<UnitCat> h1 = &cat1, h2 = &cat2;
    // Saved because an actor may be released and reused for another cat before its tween ends; the
    // completions compare the index to notice that.
    int index1 = cat1.CatIndex(), index2 = cat2.CatIndex();
    spring(cat1, s1).OnComplete([self, h1, index1, isGuiding] {
        if (CatController* c = self.Get()) c->FinishMergeFirst(h1, index1, isGuiding);
    });
    spring(cat2, s2).OnComplete([self, h2, index2, catId3, isGuiding] {
        if (CatController* c = self.Get()) c->FinishMergeSecond(h2, index2, catId3, isGuiding);
    });
    return true;
}

void CatController::FinishMergeFirst(Engine::Handle<UnitCat> cat1, int index1, bool isGuiding) {
    // Comes first because RemoveCat refuses an index that is still marked. It also frees the mark
    // when the checks below find the cat gone.
    SetMerging(index1, false);
    UnitCat* cat = cat1.Get();
    if (!cat || cat->IsHeldByPool() || cat->CatIndex() != index1) {
        KLog::E(TAG,
                fmt::format("MergeCats; the first cat left during the merge; index={}", index1));
        return;
    }
    // Done before the actor goes back to the pool, so its next cat does not inherit the guide's
    // layer and sorting.
    if (isGuiding) {
        cat->ChangeLayerDefault();
        cat->ChangeSortingGroupScene();
    }
    RemoveCat(*cat);
}

void CatController::FinishMergeSecond(Engine::Handle<UnitCat> cat2, int index2, int catId3,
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
    // Read before RemoveCat gives the actor back; the merged cat appears at this spot.
    Engine::Vector3 at = cat->transform().position();
    RemoveCat(*cat);
    CatManager& m = Manager();
    // cat2's entry is already removed, so adding the merged cat does not push the pool above its
    // size before the merge.
    int index = m.AddNewCat(catId3);
    AddCustomCat(index, catId3, at);
    m.TryLevelup(catId3);
    if (m.GetCatHistoryNum(catId3) == 1) YardPanels::OpenCatLevelUp(catId3);
    int merges = m.IncreaseMergeNum();
    // 0 switches the reward off, covers tables that are not valid and keeps the modulo from
    // dividing by zero. With 10, merges 10, 20 and 30 qualify.
    int every = GlobalParamManager::Instance().IsValid()
                    ? GlobalParamManager::Instance().Lucky_Rp_Cat_Merge_Num()
                    : 0;
    if (every > 0 && merges % every == 0) {
        // Raised before the call and lowered in its callback, so the number stays up for as long
        // as the callback has not run.
        ClientDataManager::Instance().IncMissionRpNum();
        KivSdkMgr::OpenEraseRp([] { ClientDataManager::Instance().DecMissionRpNum(); });
    }
    AudioManager::PlaySound(AudioSoundCode::merge_1);
    CheckWildCat();
    // Saved after the merged cat, the merge count and a possible wild cat are in place, so one
    // save covers the whole result.
    m.SaveData();
    if (isGuiding) {
        GuideCompleteEvent::NotifyEvent();
        if (CatContainer* container = CatContainer::Instance()) container->_isUIBlock = true;
    }
}

// Update calls this once per interval. The cats are locked only after the last check, so each
// early return leaves them as they were.
void CatController::TryMergeCatsAutomatically() {
    CatManager& m = Manager();
    if (!m.AutoMergeTicker().IsOn()) return;
    auto [i1, i2] = m.FindSameCatIndexPair();
    if (i1 == -1 || i2 == -1) return;
    // A pair that could not merge is left alone until the pool changes.
    if (std::pair{i1, i2} == _skipPair && PoolSignature() == _skipSignature) return;
    UnitCat* cat1 = GetCat(i1);
    UnitCat* cat2 = GetCat(i2);
    // Such a pair is not remembered as skipped: a missing actor or a running merge may be over by
    // the next interval.
    if (!cat1 || !cat2 || !cat1->CanDrag || !cat2->CanDrag) return;
    if (cat1->CatTypeValue() == static_cast<int>(CatType::Special) ||
        cat2->CatTypeValue() == static_cast<int>(CatType::Special))
        return;
    if (m.GetMergedCatId(cat1->CatId()) == 0) {
        // Without this the same pair would be found and logged again at each interval.
        _skipPair = {i1, i2};
        _skipSignature = PoolSignature();
        KLog::D(TAG, fmt::format("auto merge skips a pair without a merge result; {}, {}", i1, i2));
        return;
    }
    cat1->CanDrag = false;
    cat1->CanMove = false;
    cat2->CanDrag = false;
    cat2->CanMove = false;
    SetMerging(i1, true);
    SetMerging(i2, true);
    Engine::Vector3 from = cat1->transform().position();
    Engine::Vector3 to = cat2->transform().position();
    // cat1 stops 0.1 to the right of cat2, so MergeCats finds x1 greater than x2 and springs them
    // to opposite sides.
    to.x += kApproachOffsetX;
    // Distance over speed: 3 units at speed 1.5 take 2. A speed of zero or less gives a duration
    // of 0.
    float duration = _mergeSpeed1 > 0 ? Engine::Vector3::Distance(from, to) / _mergeSpeed1 : 0;
    Engine::Handle<CatController> self = this;
    Engine::Handle<UnitCat> h1 = cat1, h2 = cat2;
    Engine::Tweens::Move(cat1->transform(), to, duration)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([self, h1, h2, i1, i2] {
            CatController* c = self.Get();
            if (!c) return;
            // Both marks are cleared first: MergeCats sets them again when it accepts, and a
            // refusal must leave none behind.
            c->SetMerging(i1, false);
            c->SetMerging(i2, false);
            UnitCat* a = h1.Get();
            UnitCat* b = h2.Get();
            // The index is compared because the actor may have been reused for another cat during
            // the move.
            bool aOk = a && !a->IsHeldByPool() && a->CatIndex() == i1;
            bool bOk = b && !b->IsHeldByPool() && b->CatIndex() == i2;
            if (aOk && bOk && c->MergeCats(*a, *b)) return;
            // Refused: both cats walk on.
            if (aOk) Restore(*a);
            if (bOk) Restore(*b);
        });
}

// A cheap substitute for comparing the whole pool: a skipped pair is tried again once either
// number differs.
std::pair<int, int> CatController::PoolSignature() const {
    CatManager& m = Manager();
    return {m.TopIndex(), m.CurrentCatInSlot()};
}

void CatController::Update() {
    _timerAuto += Engine::Time::deltaTime;
    // The timer restarts from zero and drops the excess: with an interval of 1.0 and frames of
    // 0.3, an attempt comes at 1.2.
    if (_timerAuto > _autoMergeInterval) {
        _timerAuto = 0;
        TryMergeCatsAutomatically();
    }
}

// --- removing and selling ---------------------------------------------------------

void CatController::ReleaseActor(UnitCat& cat) {
    // Keeps an actor from being returned to the pool twice.
    if (cat.IsHeldByPool()) return;
    // An actor without a pool of its own cannot be returned, so it is only deactivated.
    if (UnitCatPool* pool = _pool.Get(); pool && cat.Pool())
        pool->ReleaseItem(&cat);
    else
        cat.gameObject().SetActive(false);
}

// Takes the cat out of the manager, the map and the yard. A merging cat is refused because its
// completion still needs it; the merge's own completions clear the mark before they call this.
void CatController::RemoveCat(UnitCat& cat) {
    int index = cat.CatIndex();
    if (IsMerging(index)) {
        KLog::W(TAG, fmt::format("RemoveCat; the cat is merging; index={}", index));
        return;
    }
    Manager().RemoveCat(index);
    // The entry is erased only while it still names this actor, since the index may have been
    // given to another one.
    if (auto it = _catDict.find(index); it != _catDict.end() && it->second.Get() == &cat)
        _catDict.erase(it);
    ReleaseActor(cat);
}

void CatController::RemoveCat(int catIndex) {
    if (UnitCat* cat = GetCat(catIndex)) RemoveCat(*cat);
}

void CatController::SellCat(UnitCat& cat, int rate) {
    // Checked before the fish are paid, because RemoveCat would turn a merging cat down only after
    // the payment.
    if (IsMerging(cat.CatIndex()) || !cat.CanDrag) {
        KLog::W(TAG, fmt::format("SellCat; the cat is merging; index={}", cat.CatIndex()));
        return;
    }
    auto td = cat.CatTd();
    if (!td) {
        KLog::E(TAG, fmt::format("td==null; id={}", cat.CatId()));
        return;
    }
    double amount = td->SellPrice * rate;
    FishManager::Instance().IncreaseNum(amount, true);
    // Needs the cat's position, so it runs before RemoveCat releases the actor.
    YardPanels::PlayFishRain(cat.transform().position(), kSellRainIcons, amount);
    RemoveCat(cat);
}

void CatController::SellCat(int catIndex, int rate) {
    UnitCat* cat = GetCat(catIndex);
    if (!cat) {
        KLog::E(TAG, fmt::format("can not find cat; index={}", catIndex));
        return;
    }
    SellCat(*cat, rate);
}

void CatController::CheckWildCat() {
    CatManager& m = Manager();
    // The order of the checks matters: with no wild slot left the merge is not counted, while with
    // a full pool it is counted and only the cat has to wait for a later merge.
    if (!m.IsWildCatSlotLeft()) return;
    m.IncreaseWildCatMergeCounter();
    if (m.IsPoolFull() || !m.IsWildCatMergeCounterEnough()) return;
    m.IncreaseWildCatNum();
    int wildId = m.WildCatId();
    int index = m.AddNewCat(wildId);
    AddCatInstantly(index, wildId, GenRandomSafePosition(), kSrcSmoke);
}

Engine::Vector3 CatController::GenRandomSafePosition() const {
    if (CatContainer* container = GetComponent<CatContainer>())
        return container->GenRandomPosition();
    return transform().position();
}

// An entry whose actor is already back in the pool counts as no cat, so callers do not act on an
// actor out of play.
UnitCat* CatController::GetCat(int catIndex) const {
    auto it = _catDict.find(catIndex);
    UnitCat* cat = it != _catDict.end() ? it->second.Get() : nullptr;
    return cat && !cat->IsHeldByPool() ? cat : nullptr;
}

void CatController::Register() {
    Engine::ComponentRegistry::Register<CatController>("CatController")
        .Field("mergeSpeed1", &CatController::_mergeSpeed1)
        .Field("mergeSpeed2", &CatController::_mergeSpeed2)
        .Field("autoMergeInterval", &CatController::_autoMergeInterval)
        .Field("smokeVfxPool", &CatController::_smokeVfxPool)
        .Field("mergeVfxPool", &CatController::_mergeVfxPool)
        .Field("pool", &CatController::_pool);
}

}  // namespace Nimbra
