#pragma once
// What a player can see and do in the running game, as plain calls on the
// game's own code: the control protocol and the script lines call it between
// frames, and an in-process player (the balance simulator) calls it between
// Runtime steps without any stdin. Main thread only.
//
// Observe() reads and changes nothing: before the boot has loaded the cat and
// fish records it says so (`loaded` false) instead of loading them early.
// Each action checks what a player's tap would need first (a yard, room,
// fish, a cat that can be dragged, an open panel) and refuses with a reason
// otherwise, changing nothing. An action that is done may still take frames
// to show (a merge springs for 0.16 s, a panel loads on a later frame).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Nimbra::App {

// The outcome of one action; an empty error means it was carried out.
struct ActionResult {
    std::string error;
    bool ok() const { return error.empty(); }
};

enum class Booster { AutoMerge, MultipleOutput };

struct CatView {
    int index = 0;
    int id = 0;
    int level = 0;
    int type = 0;          // 1 normal, 2 special, 3 wild; 0 when its row is missing
    bool inYard = false;   // an actor stands for it
    bool canDrag = false;  // it may be merged, sold or grabbed now
};

struct BoosterView {
    bool on = false;
    double secondsLeft = 0;
    int startsLeft = 0;  // starts left today
};

// What the player could read off the screen, and what the records hold.
struct GameView {
    bool loaded = false;   // the cat and fish records are loaded (false: the rest is empty)
    double fish = 0;       // balance
    double fishTotal = 0;  // fish ever gained
    double outputPerSecond = 0;
    int catLevel = 0;
    int catteryLevel = 0;
    int slots = 0;  // cats the yard may hold
    int mergeNum = 0;
    std::vector<CatView> pool;  // by index, ascending
    int waitingCatId = 0;
    double waitingCatPrice = 0;
    std::vector<std::string> panels;  // open panels, by code
    BoosterView autoMerge;
    BoosterView multipleOutput;
    bool offlineAwardDue = false;
    std::int64_t offlineSeconds = 0;  // credited when taken now
    double offlineFish = 0;
    bool luckyCatClickable = false;  // the lucky cat is in the yard and a tap opens its panel
    std::string clock;               // the local wall clock, ISO 8601
    double gameTime = 0;             // game seconds since start
    long long frame = 0;
};

GameView Observe();
// {"ok":true,"fish":…,"pool":{"index":id,…},"cats":[…],"panels":[…],…}.
nlohmann::json ToJson(const GameView& view);

namespace GameActions {

// Buys the waiting cat, as the buy button does (a full yard shows its tip).
ActionResult Buy();
// Drops the cat under index `a` onto the one under `b`, as a drag does.
ActionResult Merge(int a, int b);
// Sells the cat under `index` at its plain price, as the sell panel does.
ActionResult Sell(int index);
// Taps the visiting lucky cat: its panel opens (on a later frame).
ActionResult TapLuckyCat();
// Closes an open panel (by code name, "SellCatUI"), as its close button would.
ActionResult ClosePanel(std::string_view panel);
// Presses the button bound to `id` on an open panel.
ActionResult PressButton(std::string_view panel, int id);
// Takes the offline award that is due (twice over when `doubled`, after a video).
ActionResult TakeOfflineAward(bool doubled);
// Starts a booster as its panel does after the video; refused with no start left.
ActionResult StartBooster(Booster booster);
// Moves the local wall clock forward by `seconds` (0 … 1e10).
ActionResult JumpClock(double seconds);

}  // namespace GameActions

// "automerge" / "output"; false when the name is neither.
bool ParseBooster(std::string_view name, Booster& out);

}  // namespace Nimbra::App
