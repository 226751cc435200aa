#pragma once
// The yard's merge flow: the merge of two equal cats (its short spring
// animation and, when both cats meet, its consequences: level, level-up
// panel, merge count, red packet, sound, wild cat, save, guide) and the
// automatic merging of doubled pairs while the automatic-merge booster runs.
// Owned by CatController, which it calls back to remove and add actors.
//
// While a merge or an approach runs, its cats are marked merging: the
// controller refuses to sell or remove them, and each completion checks that
// its actor still holds its index before it acts.

#include <utility>
#include <vector>

#include "engine/object/Handle.h"
#include "field/UnitCat.h"

namespace Nimbra {

class CatController;

class CatMerge {
public:
    explicit CatMerge(CatController& controller) : _controller(controller) {}

    // Starts the merge of two equal cats; false (both unchanged) when they cannot merge.
    bool MergeCats(UnitCat& cat1, UnitCat& cat2);
    // One automatic-merge attempt.
    void TryMergeCatsAutomatically();
    bool IsMerging(int catIndex) const;

private:
    void SetMerging(int catIndex, bool merging);
    // Gives a cat of a refused merge its drag and movement back.
    static void Restore(UnitCat& cat);
    void FinishMergeFirst(Engine::Handle<UnitCat> cat1, int index1, bool isGuiding);
    void FinishMergeSecond(Engine::Handle<UnitCat> cat2, int index2, int catId3, bool isGuiding);
    // (TopIndex, pool size): changes whenever a cat enters or leaves the pool.
    std::pair<int, int> PoolSignature() const;

    CatController& _controller;
    std::vector<int> _merging;
    // A doubled pair automatic merging could not merge, and the pool it saw.
    std::pair<int, int> _skipPair{-1, -1};
    std::pair<int, int> _skipSignature{-1, -1};
};

}  // namespace Nimbra
