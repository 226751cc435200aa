#pragma once
// Keeps the yard in step with the cat pool of CatManager: one actor
// (UnitCat) per owned cat, keyed by its cat index. Places the saved cats when
// the yard starts, buys the waiting cat, adds award, merged and wild cats,
// runs merges through its merge flow (CatMerge: the merge of two equal cats
// and automatic merging while the booster runs), and sells and removes cats. Lives on the yard
// object with CatContainer and UnitCatPool (static instance). Log tag "[CatController]".
//
// A cat in a running merge or approach can be neither sold nor removed by
// callers (refused with a log), so fish is never paid twice and no actor is
// released twice.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/Handle.h"
#include "field/CatMerge.h"
#include "field/UnitCat.h"
#include "field/UnitCatPool.h"
#include "pool/ParticleVfxPool.h"

namespace Nimbra {

class CatManager;

class CatController : public Engine::Component {
public:
    static constexpr const char* TAG = "[CatController]";
    static constexpr int kSrcNone = 0;
    static constexpr int kSrcSmoke = 1;
    static constexpr int kSrcMerge = 2;
    static constexpr float kLevelUpDelay = 0.7f;

    float _mergeSpeed1 = 20;
    float _mergeSpeed2 = 10;
    float _autoMergeInterval = 1;
    Engine::Handle<ParticleVfxPool> _smokeVfxPool;
    Engine::Handle<ParticleVfxPool> _mergeVfxPool;
    Engine::Handle<UnitCatPool> _pool;

    static CatController* Instance();

    // Entry points for panels and buttons; each does nothing without an instance.
    static void BuyWaitingCat();
    static void AddLuckyCatAwardCat();
    static void SellCatByIndex(int catIndex, int rate);
    static void RemoveWildCat(int catIndex);

    void InitCats();
    void AddWaitingCat();
    void AddLuckyFreeCat();
    UnitCat* AddCatInstantly(int catIndex, int catId, Engine::Vector3 spawnPos, int srcType);
    UnitCat* AddCustomCat(int catIndex, int catId, Engine::Vector3 spawnPos);
    // Opens the level-up panel of a new kind once the merge's payoff (the new
    // cat popping in, its burst) has been seen: kLevelUpDelay real seconds on.
    void OpenLevelUpAfterPayoff(int catId);
    // Starts the merge of two equal cats; false (both unchanged) when they cannot merge.
    bool MergeCats(UnitCat& cat1, UnitCat& cat2);
    void RemoveCat(UnitCat& cat);
    void RemoveCat(int catIndex);
    void SellCat(UnitCat& cat, int rate);
    void SellCat(int catIndex, int rate);
    void CheckWildCat();
    Engine::Vector3 GenRandomSafePosition() const;
    // A walking target for `cat`: a random spot of the walking area away
    // from where the other cats are heading, so that a full yard spreads out.
    Engine::Vector3 GenWalkTarget(const UnitCat& cat) const;
    // One automatic-merge attempt (Update makes one per interval).
    void TryMergeCatsAutomatically();

    // The live actor of an index; null when none.
    UnitCat* GetCat(int catIndex) const;
    const std::map<int, Engine::Handle<UnitCat>>& catDict() const { return _catDict; }
    bool IsMerging(int catIndex) const;
    CatMerge& merge() { return _merge; }
    CatManager& Manager() const;

    static void Register();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlayVfx(int srcType, Engine::Vector3 at);
    Engine::Routine OpenLevelUpLater(int catId);
    // Where a new cat goes: a free spot of the walking area.
    Engine::Vector3 GenSpreadPosition() const;
    void ReleaseActor(UnitCat& cat);

    std::map<int, Engine::Handle<UnitCat>> _catDict;
    CatMerge _merge{*this};
    float _timerAuto = 0;
    bool _placed = false;
};

}  // namespace Nimbra
