/*
 * Gives each cat index an actor in _catDict and takes it away again. The paths that add a cat end
 * in AddCatInstantly, once CatManager has assigned the index; removal ends in RemoveCat(UnitCat&),
 * which drops the pool entry, the map entry and the actor in that order. The static entry points
 * forward to the current instance, while Update drives automatic merging through CatMerge, which
 * calls back here to remove and add cats.
 */
#include "field/CatController.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "core/KLog.h"
#include "economy/CatManager.h"
#include "economy/FishManager.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "field/CatContainer.h"
#include "field/YardPanels.h"
#include "storage/SaveEvent.h"
#include "ui/effects/SimpleTipsUI.h"

namespace Nimbra {

namespace {
Engine::Handle<CatController>& Slot() {
    static Engine::Handle<CatController> s_instance;
    return s_instance;
}
constexpr int kSellRainIcons = 10;
// Random spots tried for a new cat; the one farthest from the others wins.
constexpr int kSpreadCandidates = 12;
constexpr int kWalkCandidates = 4;
}  // namespace

CatController* CatController::Instance() {
    return Slot().Get();
}

CatManager& CatController::Manager() const {
    return CatManager::Instance();
}

void CatController::Awake() {
    Slot() = this;
    if (!_pool) _pool = GetComponent<UnitCatPool>();
}

// A newer controller may have taken the slot in its Awake; clearing it without the test would
// leave that one unreachable.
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

// No check of the cat's kind: whichever cat holds the index goes, and nothing is paid for it.
void CatController::RemoveWildCat(int catIndex) {
    if (CatController* c = Instance()) c->RemoveCat(catIndex);
}

// --- placing and adding ------------------------------------------------------------

void CatController::InitCats() {
    if (_placed) return;
    _placed = true;
    const auto& pool = Manager().CatPool();
    KLog::D(TAG, fmt::format("cat pool size = {}", pool.size()));
    // Copied first: placing reads the manager, which must not change the map under the walk.
    std::vector<std::pair<int, int>> cats;
    cats.reserve(pool.size());
    for (const auto& [index, id] : pool) cats.emplace_back(index, id);
    // Each cat is in _catDict before the next position is drawn, so later cats keep away from
    // those already placed.
    for (const auto& [index, id] : cats) AddCatInstantly(index, id, GenSpreadPosition(), kSrcNone);
}

void CatController::AddWaitingCat() {
    CatManager& m = Manager();
    if (m.IsPoolFull()) {
        KLog::D(TAG, "Cat full!");
        SimpleTipsUI::TipMessage("猫咪数量达到上限");
        return;
    }
    // Read before the pool changes, so that the amount tested is also the amount charged.
    double price = m.WaitingCatPrice();
    FishManager& fish = FishManager::Instance();
    if (!fish.HasNum(price)) {
        KLog::D(TAG, fmt::format("Lack of Money: cur={}, tar={}", fish.FishNum(), price));
        return;
    }
    // Lives until the function returns, so the new cat and its payment fall under one save event.
    SaveEvent scope("buy");
    auto [index, catId] = m.AddWaitingCat();
    AddCatInstantly(index, catId, GenSpreadPosition(), kSrcSmoke);
    fish.DecreaseNum(price);
    AudioManager::PlaySound(AudioSoundCode::buy_1);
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
    AddCatInstantly(index, catId, GenSpreadPosition(), kSrcSmoke);
}

// Dresses an actor from the pool as the given cat. Expects the cat to be in CatManager already: it
// adds nothing there, and when no actor can be had it returns null and leaves that pool alone.
UnitCat* CatController::AddCatInstantly(int catIndex, int catId, Engine::Vector3 spawnPos,
                                        int srcType) {
    UnitCatPool* pool = _pool.Get();
    UnitCat* cat = pool ? pool->GetItem() : nullptr;
    if (!cat) {
        KLog::E(TAG, fmt::format("AddCatInstantly; no actor; index={}; id={}", catIndex, catId));
        return nullptr;
    }
    if (!cat->Controller) cat->Controller = this;
    cat->SetCatId(catId);
    cat->SetCatIndex(catIndex);
    // An actor can come back from an earlier cat, so speed, selection, animation and move target
    // are all set anew.
    cat->SpeedScale = 1;
    cat->SetSelectState(0);
    cat->PlayWalk();
    cat->ResetMoveTarget();
    cat->gameObject().SetName(fmt::format("{}-{}", catIndex, catId));
    cat->transform().SetPosition(spawnPos);
    // One index, one actor: an earlier one still in the yard is released before its entry is
    // overwritten. If the entry already names this same actor, it must not be released.
    if (auto old = _catDict.find(catIndex); old != _catDict.end() && old->second.Get() != cat)
        if (UnitCat* previous = old->second.Get(); previous && !previous->IsHeldByPool())
            ReleaseActor(*previous);
    _catDict[catIndex] = cat;
    PlayVfx(srcType, spawnPos);
    return cat;
}

// kSrcNone, an unset effect pool or one with no item to give all end without an effect; the cat
// itself does not depend on it.
void CatController::PlayVfx(int srcType, Engine::Vector3 at) {
    ParticleVfxPool* pool = srcType == kSrcSmoke   ? _smokeVfxPool.Get()
                            : srcType == kSrcMerge ? _mergeVfxPool.Get()
                                                   : nullptr;
    ParticleVfxPO* vfx = pool ? pool->GetItem() : nullptr;
    if (!vfx) return;
    // Placed first: the particles start where the effect stands when it plays.
    vfx->transform().SetPosition(at);
    vfx->Play();
}

UnitCat* CatController::AddCustomCat(int catIndex, int catId, Engine::Vector3 spawnPos) {
    // The cat is in the pool already: it always gets its actor, so the yard
    // never holds a saved cat that cannot be seen.
    if (static_cast<int>(_catDict.size()) >= Manager().CatSlotNum()) KLog::D(TAG, "Cat Full");
    return AddCatInstantly(catIndex, catId, spawnPos, kSrcMerge);
}

void CatController::OpenLevelUpAfterPayoff(int catId) {
    StartRoutine(OpenLevelUpLater(catId));
}

Engine::Routine CatController::OpenLevelUpLater(int catId) {
    // Real time: the double-output booster must not halve the moment.
    co_await Engine::RealSeconds{kLevelUpDelay};
    YardPanels::OpenCatLevelUp(catId);
}

// Going through GetCat leaves out actors that are gone or back in the pool, so they do not block a
// spot. Without a CatContainer a new cat lands on the controller's own position.
Engine::Vector3 CatController::GenSpreadPosition() const {
    CatContainer* container = GetComponent<CatContainer>();
    if (!container) return transform().position();
    std::vector<Engine::Vector2> others;
    others.reserve(_catDict.size());
    for (const auto& [index, handle] : _catDict)
        if (UnitCat* cat = GetCat(index)) others.push_back(cat->transform().position().xy());
    return container->GenSpreadPosition(others, kSpreadCandidates);
}

// --- merging ---------------------------------------------------------------------

bool CatController::MergeCats(UnitCat& cat1, UnitCat& cat2) {
    return _merge.MergeCats(cat1, cat2);
}

void CatController::TryMergeCatsAutomatically() {
    _merge.TryMergeCatsAutomatically();
}

bool CatController::IsMerging(int catIndex) const {
    return _merge.IsMerging(catIndex);
}

void CatController::Update() {
    _timerAuto += Engine::Time::deltaTime;
    // The excess is dropped: with an interval of 1 and frames of 0.4 the timer reaches 1.2, tries
    // once and restarts at 0, so a long frame causes one attempt, not several.
    if (_timerAuto > _autoMergeInterval) {
        _timerAuto = 0;
        TryMergeCatsAutomatically();
    }
}

// --- removing and selling ---------------------------------------------------------

void CatController::ReleaseActor(UnitCat& cat) {
    if (cat.IsHeldByPool()) return;
    if (UnitCatPool* pool = _pool.Get(); pool && cat.Pool())
        pool->ReleaseItem(&cat);
    else
        cat.gameObject().SetActive(false);
}

void CatController::RemoveCat(UnitCat& cat) {
    int index = cat.CatIndex();
    // CatMerge clears the mark before it calls this; with the mark still set its own removal would
    // be refused too.
    if (IsMerging(index)) {
        KLog::W(TAG, fmt::format("RemoveCat; the cat is merging; index={}", index));
        return;
    }
    Manager().RemoveCat(index);
    // Erased only while the entry still names this actor; the index may already belong to another
    // one.
    if (auto it = _catDict.find(index); it != _catDict.end() && it->second.Get() == &cat)
        _catDict.erase(it);
    ReleaseActor(cat);
}

void CatController::RemoveCat(int catIndex) {
    if (UnitCat* cat = GetCat(catIndex)) RemoveCat(*cat);
}

void CatController::SellCat(UnitCat& cat, int rate) {
    // Must refuse at least what RemoveCat refuses: the fish is paid before the removal, so a
    // refusal there would leave the cat in the yard after payment.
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
    SaveEvent scope("sale");
    FishManager::Instance().IncreaseNum(amount, true);
    YardPanels::PlayFishRain(cat.transform().position(), kSellRainIcons, amount);
    AudioManager::PlaySound(AudioSoundCode::sell_1);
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

// CatMerge calls this when a merge completes. The counter grows before it is tested, so the
// present merge counts; it also grows while the pool is full, and the wild cat then waits for a
// later merge that finds room.
void CatController::CheckWildCat() {
    CatManager& m = Manager();
    if (!m.IsWildCatSlotLeft()) return;
    m.IncreaseWildCatMergeCounter();
    if (m.IsPoolFull() || !m.IsWildCatMergeCounterEnough()) return;
    m.IncreaseWildCatNum();
    int wildId = m.WildCatId();
    int index = m.AddNewCat(wildId);
    AddCatInstantly(index, wildId, GenSpreadPosition(), kSrcSmoke);
}

Engine::Vector3 CatController::GenWalkTarget(const UnitCat& cat) const {
    CatContainer* container = GetComponent<CatContainer>();
    if (!container) return transform().position();
    std::vector<Engine::Vector2> others;
    others.reserve(_catDict.size());
    // The cat itself is left out, or its own old target would push it away. A walking cat counts
    // where it is going, a stopped one where it stands.
    for (const auto& [index, handle] : _catDict)
        if (UnitCat* other = GetCat(index); other && other != &cat)
            others.push_back(other->CanMove ? other->moveTarget().xy()
                                            : other->transform().position().xy());
    return container->GenSpreadPosition(others, kWalkCandidates);
}

Engine::Vector3 CatController::GenRandomSafePosition() const {
    if (CatContainer* container = GetComponent<CatContainer>())
        return container->GenRandomPosition();
    return transform().position();
}

// The way to read _catDict: its handles can be empty or name an actor the pool has taken back, and
// both count as no cat.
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
