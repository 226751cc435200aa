/*
 * Lets a driver look at the running game and act on it. Observe copies the state of the managers,
 * the panels and the yard into a plain GameView, and ToJson writes that view as one JSON object.
 * The actions check their preconditions first and return a refusal with the reason; otherwise they
 * call into the game's own controllers, managers and panels and return an empty result. Panels and
 * cats are looked up through two helpers that explain a null result in their error text.
 */
#include "app/control/GameActions.h"

#include <cmath>

#include <fmt/format.h>

#include "economy/CatManager.h"
#include "economy/FishManager.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "field/CatController.h"
#include "field/UnitLuckyCat.h"
#include "tables/GlobalParamManager.h"
#include "ui/dialogs/DialogYard.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UINameCode.h"

namespace Nimbra::App {
namespace {

constexpr double kMaxClockJumpSeconds = 1e10;

ActionResult Refused(std::string why) {
    return {std::move(why)};
}

// All three have to be ready before cats, fish or prices are read; Observe and several actions
// depend on it.
bool Loaded() {
    return CatManager::Instance().IsLoaded() && FishManager::Instance().IsLoaded() &&
           GlobalParamManager::Instance().IsValid();
}

// The timer is reported only while the booster runs, and a negative number of starts becomes 0.
BoosterView ViewOf(const BoosterTicker& ticker, int startsLeft) {
    return {.on = ticker.IsOn(),
            .secondsLeft = ticker.IsOn() ? static_cast<double>(ticker.Timer) : 0.0,
            .startsLeft = std::max(0, startsLeft)};
}

// The open panel of a code name; null with `error` set otherwise.
UIBase* OpenPanel(std::string_view name, std::string& error) {
    auto code = ParseUINameCode(name);
    // A name that does not parse and a code without a configuration give the same message; a known
    // panel that is not showing gets another one below.
    if (!code || !UIManager::GetUIConfig(*code)) {
        error = fmt::format("unknown panel '{}'", name);
        return nullptr;
    }
    UIBase* panel = UIManager::GetUI(*code);
    if (!panel || !UIManager::IsUIOpen(*code)) {
        error = fmt::format("panel {} is not open", ToString(*code));
        return nullptr;
    }
    return panel;
}

// The yard's live, draggable actor of an index; null with `error` set otherwise.
UnitCat* DraggableCat(CatController& yard, int index, std::string& error) {
    UnitCat* cat = yard.GetCat(index);
    if (!cat) {
        error = fmt::format("no cat under index {}", index);
        return nullptr;
    }
    // A cat that cannot be dragged and one that is already merging are both reported as merging.
    if (!cat->CanDrag || yard.IsMerging(index)) {
        error = fmt::format("cat {} is merging", index);
        return nullptr;
    }
    return cat;
}

}  // namespace

GameView Observe() {
    GameView v;
    v.gameTime = Engine::Time::time;
    v.frame = Engine::Time::frameCount;
    v.clock = Engine::WallClock::FormatIso8601(Engine::WallClock::NowTicks());
    for (UINameCode code : UIManager::OpenCodes()) v.panels.push_back(ToString(code));
    // Read before the load test, so this flag is filled in even while the game is still loading.
    // TapLuckyCat tests the same two conditions.
    if (UnitLuckyCat* lucky = UnitLuckyCat::Instance())
        v.luckyCatClickable = lucky->_state == UnitLuckyCat::kStateVisiting && lucky->CanClick;
    // Time, frame, clock, panels and the lucky cat are valid without a loaded game. All below
    // needs the managers, so anything that reads them belongs after this line; until then those
    // fields keep their defaults.
    if (!Loaded()) return v;
    v.loaded = true;
    CatManager& cats = CatManager::Instance();
    FishManager& fish = FishManager::Instance();
    v.fish = fish.FishNum();
    v.fishTotal = fish.FishAccNum();
    v.outputPerSecond = cats.AutoFishOutputSumNumPerSec();
    v.catLevel = cats.CatLevel();
    v.catteryLevel = cats.CatteryLevel();
    v.slots = cats.CatSlotNum();
    v.mergeNum = cats.MergeNum();
    const CatController* yard = CatController::Instance();
    for (const auto& [index, id] : cats.CatPool()) {
        CatView cat{.index = index, .id = id};
        // An id without a table row leaves level and type at their defaults, and the cat is still
        // listed.
        if (auto row = CatManager::GetCatTableDataItem(id)) {
            cat.level = row->Lv;
            cat.type = row->CatType;
        }
        // The pool is the manager's data and the actor is the cat in the scene; either the yard or
        // the actor may be absent, and then inYard and canDrag keep their defaults.
        if (const UnitCat* actor = yard ? yard->GetCat(index) : nullptr) {
            cat.inYard = true;
            cat.canDrag = actor->CanDrag && !yard->IsMerging(index);
        }
        v.pool.push_back(cat);
    }
    v.waitingCatId = cats.WaitingCatId();
    v.waitingCatPrice = cats.WaitingCatPrice();
    v.autoMerge = ViewOf(cats.AutoMergeTicker(), cats.AutoMergeLeftNum());
    v.multipleOutput = ViewOf(cats.MultipleOutputTicker(), cats.MultipleOutputLeftNum());
    v.offlineAwardDue = cats.IsOfflineAwardAvailable();
    // The pair holds seconds first and fish second; TakeOfflineAward relies on the same order.
    std::tie(v.offlineSeconds, v.offlineFish) = cats.GetOfflineFishAward();
    return v;
}

nlohmann::json ToJson(const GameView& v) {
    using nlohmann::json;
    auto booster = [](const BoosterView& b) {
        return json{{"on", b.on}, {"secondsLeft", b.secondsLeft}, {"startsLeft", b.startsLeft}};
    };
    json pool = json::object();
    json cats = json::array();
    for (const CatView& c : v.pool) {
        // Keyed by index, so a cat is found under the same name after others leave; its position
        // in the `cats` array can shift.
        pool[std::to_string(c.index)] = c.id;
        cats.push_back({{"index", c.index},
                        {"id", c.id},
                        {"level", c.level},
                        {"type", c.type},
                        {"inYard", c.inYard},
                        {"canDrag", c.canDrag}});
    }
    // The library makes an object of this list because each entry is a pair that begins with a
    // string; one entry of another form would turn the whole result into an array.
    return {
        {"ok", true},
        {"loaded", v.loaded},
        {"fish", v.fish},
        {"fishTotal", v.fishTotal},
        {"output", v.outputPerSecond},
        {"catLevel", v.catLevel},
        {"catteryLevel", v.catteryLevel},
        {"slots", v.slots},
        {"mergeNum", v.mergeNum},
        {"pool", std::move(pool)},
        {"cats", std::move(cats)},
        {"waiting", {{"id", v.waitingCatId}, {"price", v.waitingCatPrice}}},
        {"panels", v.panels},
        {"boosters", {{"automerge", booster(v.autoMerge)}, {"output", booster(v.multipleOutput)}}},
        {"offline",
         {{"due", v.offlineAwardDue}, {"seconds", v.offlineSeconds}, {"fish", v.offlineFish}}},
        {"luckyCat", v.luckyCatClickable},
        {"clock", v.clock},
        {"time", v.gameTime},
        {"frame", v.frame}};
}

namespace GameActions {

ActionResult Buy() {
    CatController* yard = CatController::Instance();
    if (!yard || !Loaded()) return Refused("no yard is loaded");
    CatManager& cats = CatManager::Instance();
    // Tested before the price, so a full yard is the reason given even when the fish would not
    // suffice either.
    if (cats.IsPoolFull()) {
        CatController::BuyWaitingCat();  // the button's tip says so to the player too
        return Refused("the yard is full");
    }
    const double price = cats.WaitingCatPrice();
    if (!FishManager::Instance().HasNum(price))
        return Refused(
            fmt::format("not enough fish: {} of {}", FishManager::Instance().FishNum(), price));
    CatController::BuyWaitingCat();
    return {};
}

ActionResult Merge(int a, int b) {
    CatController* yard = CatController::Instance();
    if (!yard) return Refused("no yard is loaded");
    if (a == b) return Refused("a cat cannot merge with itself");
    std::string error;
    UnitCat* dragged = DraggableCat(*yard, a, error);
    // The second cat is looked up only if the first was found, so `error` still explains the first
    // failure.
    UnitCat* target = dragged ? DraggableCat(*yard, b, error) : nullptr;
    if (!target) return Refused(error);
    // Testing the dragged cat is enough here, because the ids must match in the next check.
    if (dragged->CatTypeValue() != static_cast<int>(CatType::Normal))
        return Refused(fmt::format("cat {} is not a normal cat", a));
    if (dragged->CatId() != target->CatId())
        return Refused(fmt::format("cats {} and {} are not the same kind ({} and {})", a, b,
                                   dragged->CatId(), target->CatId()));
    if (!yard->MergeCats(*dragged, *target))
        return Refused(fmt::format("cats {} and {} cannot merge (see the log)", a, b));
    return {};
}

ActionResult Sell(int index) {
    CatController* yard = CatController::Instance();
    if (!yard) return Refused("no yard is loaded");
    std::string error;
    UnitCat* cat = DraggableCat(*yard, index, error);
    // Comes before the index rule below, so an empty index 1 is reported as no cat rather than as
    // one that cannot be sold.
    if (!cat) return Refused(error);
    // The shop takes neither the first two cats (the guide's) nor a wild one.
    if (index == 1 || index == 2) return Refused(fmt::format("cat {} cannot be sold", index));
    if (cat->CatTypeValue() == static_cast<int>(CatType::Wild))
        return Refused(fmt::format("cat {} is wild and cannot be sold", index));
    if (!DialogYard::SellCat(index, cat->CatId(), 1))
        return Refused(fmt::format("cat {} could not be sold (see the log)", index));
    return {};
}

ActionResult TapLuckyCat() {
    UnitLuckyCat* lucky = UnitLuckyCat::Instance();
    if (!lucky || lucky->_state != UnitLuckyCat::kStateVisiting || !lucky->CanClick)
        return Refused("the lucky cat is not in the yard");
    UIManager::OpenUI(UINameCode::LuckyCatUI);
    return {};
}

ActionResult ClosePanel(std::string_view name) {
    std::string error;
    UIBase* panel = OpenPanel(name, error);
    if (!panel) return Refused(error);
    // Refused after the lookup, so a home screen that is not open gives the message for a closed
    // panel.
    if (panel->UICode == UINameCode::HomeUI) return Refused("the home screen cannot be closed");
    panel->DestroySelf();
    return {};
}

ActionResult PressButton(std::string_view name, int id) {
    std::string error;
    UIBase* panel = OpenPanel(name, error);
    if (!panel) return Refused(error);
    // The id goes to the panel unchecked; an empty result means the panel received the click, not
    // that a button with that id exists.
    panel->OnButtonClickEvent(id);
    return {};
}

// Pays in one of two ways: through the open offline panel, or directly when that panel is not
// open. Using the panel while it shows leaves the payment to its own button handler.
ActionResult TakeOfflineAward(bool doubled) {
    if (!Loaded()) return Refused("the game has not loaded yet");
    // The panel the boot opened pays as its buttons do: 0 plain, 1 after a video.
    if (UIManager::IsUIOpen(UINameCode::OfflineUI))
        return PressButton(ToString(UINameCode::OfflineUI), doubled ? 1 : 0);
    CatManager& cats = CatManager::Instance();
    if (!cats.IsOfflineAwardAvailable()) return Refused("no offline award is due");
    // The amount is read before the offline time is cleared. An award of 500 fish pays 1000 when
    // doubled.
    DialogYard::PayFish(nullptr, cats.GetOfflineFishAward().second * (doubled ? 2 : 1));
    cats.ClearOfflineTime();
    return {};
}

ActionResult StartBooster(Booster booster) {
    if (!Loaded()) return Refused("the game has not loaded yet");
    CatManager& cats = CatManager::Instance();
    if (booster == Booster::AutoMerge) {
        if (!cats.IsAutoMergeNumLeft()) return Refused("automerge: no start left today");
        cats.StartAutoMerge();
    } else {
        // This branch takes every value other than AutoMerge, so a third booster needs a branch of
        // its own.
        if (!cats.IsMultipleOutputNumLeft()) return Refused("output: no start left today");
        cats.StartMultipleOutput();
    }
    return {};
}

ActionResult JumpClock(double seconds) {
    // A NaN is neither below 0 nor above the limit, so isfinite has to catch it before it reaches
    // the clock.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > kMaxClockJumpSeconds)
        return Refused(
            fmt::format("the clock moves forward by 0 to {} seconds", kMaxClockJumpSeconds));
    Engine::WallClock::Shift(seconds);
    return {};
}

}  // namespace GameActions

// The names match the keys under "boosters" in ToJson. `out` is left unchanged when the name is
// unknown, so test the result before using it.
bool ParseBooster(std::string_view name, Booster& out) {
    if (name == "automerge") {
        out = Booster::AutoMerge;
        return true;
    }
    if (name == "output") {
        out = Booster::MultipleOutput;
        return true;
    }
    return false;
}

}  // namespace Nimbra::App
