#pragma once
// What the cat dialogs do to the yard and the fish bar, in one place: sell a
// cat, send a wild cat away, grant the lucky cat's cat, let the lucky cat go
// and rain the won fish onto the fish bar. Every call first checks that the
// cat it is about still exists as the dialog knew it, so a reward that comes
// late (a video reply after the cat was sold or merged) pays nothing. With
// a yard loaded its controller carries the change out (actors, rains); on
// its own (tests, test scenes) the economy is changed directly. Main thread only.

#include <cstdint>

namespace Engine {
class GameObject;
}

namespace Nimbra {

class DialogYard {
public:
    static constexpr const char* TAG = "[DialogYard]";
    // Fish icons of every reward rain of the dialogs.
    static constexpr int kRainIcons = 10;

    // True while `index` holds a cat of kind `catId`.
    static bool HoldsCat(std::int32_t index, std::int32_t catId);
    // True while `index` holds the wild cat.
    static bool HoldsWildCat(std::int32_t index);

    // Pays SellPrice x `rate` for the cat under `index` (which must still be
    // `catId` and not wild) and takes it out; false (logged, nothing paid)
    // otherwise.
    static bool SellCat(std::int32_t index, std::int32_t catId, int rate);
    // Takes the wild cat under `index` out; false (logged) when it is not there.
    static bool RemoveWildCat(std::int32_t index);
    // Adds one random cat of the current buy range; false when the slots are full.
    static bool AddLuckyAwardCat();
    // The lucky cat leaves the yard, when it is there.
    static void DismissLuckyCat();
    // Adds `amount` fish (saved) and rains them from `from` onto the fish bar.
    static void PayFish(const Engine::GameObject* from, double amount);
};

}  // namespace Nimbra
