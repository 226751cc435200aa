/*
 * Carries out the dialogs' changes to the yard. Selling, sending away and granting a cat each take
 * one of two ways: through CatController when there is one, else directly on CatManager and
 * FishManager. The checks before them read CatManager's pool, which maps a slot index to a cat id,
 * and the two removals read it again to learn whether the controller did the work.
 */
#include "ui/dialogs/DialogYard.h"

#include <cmath>

#include <fmt/format.h>

#include "core/KLog.h"
#include "economy/CatManager.h"
#include "economy/FishManager.h"
#include "engine/object/GameObject.h"
#include "field/CatController.h"
#include "field/UnitLuckyCat.h"
#include "storage/SaveEvent.h"
#include "ui/home/FishBar.h"

namespace Nimbra {

bool DialogYard::HoldsCat(std::int32_t index, std::int32_t catId) {
    const auto& pool = CatManager::Instance().CatPool();
    auto it = pool.find(index);
    return it != pool.end() && it->second == catId;
}

bool DialogYard::HoldsWildCat(std::int32_t index) {
    CatManager& cats = CatManager::Instance();
    // An id of 0 stands for no wild cat, so it must not be compared with the pool.
    return cats.WildCatId() != 0 && HoldsCat(index, cats.WildCatId());
}

bool DialogYard::SellCat(std::int32_t index, std::int32_t catId, int rate) {
    CatManager& cats = CatManager::Instance();
    auto td = CatManager::GetCatTableDataItem(catId);
    // The table row is tested first because td->Is needs one.
    if (!td || !HoldsCat(index, catId) || td->Is(CatType::Wild)) {
        KLog::E(TAG, fmt::format("SellCat; no such cat to sell; index={}; id={}", index, catId));
        return false;
    }
    if (CatController::Instance()) {
        // The yard pays with a rain from the cat and lets its actor go; it
        // refuses a cat in the middle of a merge.
        CatController::SellCatByIndex(index, rate);
        // Success is read back from the pool: a refused cat still sits under its index, which
        // gives false.
        return !HoldsCat(index, catId);
    }
    const double price = td->SellPrice * rate;
    SaveEvent scope("sale");
    // A SellPrice of 250 at rate 2 pays 500. A price that is not finite or not above 0 adds no
    // fish, and the cat is still removed.
    if (std::isfinite(price) && price > 0) FishManager::Instance().IncreaseNum(price, true);
    cats.RemoveCat(index);
    return true;
}

bool DialogYard::RemoveWildCat(std::int32_t index) {
    if (!HoldsWildCat(index)) {
        KLog::E(TAG, fmt::format("RemoveWildCat; no wild cat there; index={}", index));
        return false;
    }
    if (CatController::Instance()) {
        CatController::RemoveWildCat(index);
        return !HoldsWildCat(index);
    }
    CatManager::Instance().RemoveCat(index);
    return true;
}

bool DialogYard::AddLuckyAwardCat() {
    CatManager& cats = CatManager::Instance();
    // Tested ahead of both ways, so the controller too is asked only while a slot is free.
    if (cats.IsPoolFull()) {
        KLog::W(TAG, "AddLuckyAwardCat; cat slots full");
        return false;
    }
    if (CatController::Instance()) {
        CatController::AddLuckyCatAwardCat();
        return true;
    }
    const auto [index, catId] = cats.GetRandomCatIdInLevelRange();
    (void)index;  // the pool hands out its own index when the cat enters
    cats.AddNewCat(catId);
    return true;
}

void DialogYard::DismissLuckyCat() {
    if (UnitLuckyCat* lucky = UnitLuckyCat::Instance()) lucky->Disappear();
}

void DialogYard::PayFish(const Engine::GameObject* from, double amount) {
    // The finite test is needed for NaN, which would pass the comparison with 0.
    if (!std::isfinite(amount) || amount <= 0) return;
    FishManager::Instance().IncreaseNum(amount, true);
    // The rain and the "+amount" on the fish bar, when the home screen is up.
    FishBar* bar = FishBar::Instance();
    // The fish are already added, so without a bar or a source object only the animation is left
    // out.
    if (bar && from) bar->PlayFishRainAnimation(*from, kRainIcons, amount);
}

}  // namespace Nimbra
