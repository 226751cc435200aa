/*
 * Plays the real game without a window, inside this process and on a clock set by hand. Start
 * fixes clock, random seed and assets, then Launch boots to the home screen; from there time
 * passes by stepping the runtime in frames of dt seconds. Queries read the game's singletons and
 * actions mostly go through GameActions, so both need a launched game. Shutdown keeps the save set
 * in memory, and Relaunch feeds it to the next boot to play an absence.
 */
#include "SimGame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "app/GameSession.h"
#include "app/GameStartup.h"
#include "app/control/GameActions.h"
#include "economy/CatManager.h"
#include "economy/FishManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Random.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/WallClock.h"
#include "engine/ui/ExtComponents.h"
#include "engine/window/Backends.h"
#include "field/CatController.h"
#include "field/UnitCat.h"
#include "field/UnitLuckyCat.h"
#include "field/YardPanels.h"
#include "storage/StorageHelper.h"
#include "tables/CatTableDataItem.h"
#include "time/TimerManager.h"
#include "ui/boot/ProcessReset.h"
#include "ui/dialogs/BoosterUI.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIManager.h"

namespace Nimbra::Sim {

namespace {

// Frames the boot may take up to the home screen (the game needs about 100).
constexpr double kBootLimitSeconds = 60;
// Game time a panel may take to open.
constexpr double kOpenLimitSeconds = 2;

bool IsNormal(const UnitCat& cat) {
    return cat.CatTypeValue() == static_cast<int>(CatType::Normal);
}

// A cat can be used when it may be dragged and its slot is not already part of a running merge.
bool IsFree(const CatController& yard, const UnitCat& cat) {
    return cat.CanDrag && !yard.IsMerging(cat.CatIndex());
}

}  // namespace

SimGame::SimGame() = default;

SimGame::~SimGame() {
    Shutdown();
}

bool SimGame::Start(const SimGameConfig& config, std::string& error) {
    _config = config;
    // Written as a negation so that NaN is replaced too, along with zero and negative steps;
    // Advance divides by this value.
    if (!(_config.dt > 0)) _config.dt = 0.1;
    // Zero ticks select a fixed start time, so that runs do not depend on the day they are made.
    const std::int64_t ticks = config.clockTicks != 0
                                   ? config.clockTicks
                                   : Engine::WallClock::TicksFromCivil(2026, 6, 1, 9, 0);
    // The clock is installed here and not in Launch, because it has to outlive a relaunch: the
    // time away is added to it between two boots.
    _clock = std::make_unique<Engine::ScopedWallClock>(
        std::make_unique<Engine::ManualWallClock>(ticks, /*followFrames=*/true));
    Engine::Random::Seed(config.seed);
    Engine::Resources::SetRoot(config.assets);
    return Launch(error);
}

bool SimGame::Launch(std::string& error) {
    // No data folder: a new player on the first launch, the carried save set after.
    Engine::Application::SetPersistentDataPath("/nonexistent/nimbra-sim");
    // File saves are turned off and the carried save set is put in place before the game starts,
    // so that the boot already loads from it.
    StorageHelper::DisableFileSaves("simulation");
    if (!_saveSet.empty()) StorageHelper::UpdateServerStorageData(_saveSet);
    _backends = Engine::Backends::Start(
        {.headless = true, .offscreenWidth = {}, .offscreenHeight = {}, .window = {}}, error);
    if (!_backends) return false;
    _runtime = std::make_unique<Engine::Runtime>();
    _backends->Attach(*_runtime);
    Engine::RegisterEngineExtComponents();
    App::StartGame();
    _session = std::make_unique<App::GameSession>();
    _session->Start();
    if (!Engine::SceneManager::LoadScene(App::kBootScene)) {
        error = "cannot load the boot scene";
        return false;
    }
    // The boot runs over many frames, so the game is stepped until the home screen is open or 60 s
    // of game time have passed.
    if (!AdvanceUntil([] { return UIManager::IsUIOpen(UINameCode::HomeUI); }, kBootLimitSeconds)) {
        error = "the home screen did not open";
        return false;
    }
    return true;
}

// Without a runtime there is nothing to do, so the destructor may call this again after an earlier
// shutdown.
void SimGame::Shutdown() {
    if (!_runtime) return;
    // Quitting is raised before the save set is read, so that whatever the game stores on quit is
    // included. The objects then go in reverse order of their creation, and the process-wide state
    // is reset last for the next Launch.
    Engine::Application::RaiseQuitting();
    _saveSet = StorageHelper::GetCacheDataJson();
    _session.reset();
    _runtime.reset();
    _backends.reset();
    ResetGameProcessForTests();
    Engine::Application::ResetForTests();
}

// The clock jumps while no game is running, so the next boot finds the whole absence between the
// last save and now. With 28800 the player comes back eight hours later.
bool SimGame::Relaunch(double awaySeconds, std::string& error) {
    Shutdown();
    App::GameActions::JumpClock(awaySeconds);
    return Launch(error);
}

void SimGame::Frame() {
    _runtime->Step(_config.dt);
    // Counts stepped time only; the jump in Relaunch is not added.
    _played += _config.dt;
}

void SimGame::Advance(double seconds) {
    // Rounds to whole frames but steps at least one, so a loop around it always moves on. At dt
    // 0.1, 1 s is 10 frames, while 0.02 s rounds to 0 and is raised to 1.
    const auto frames = std::max<long long>(1, std::llround(seconds / _config.dt));
    for (long long i = 0; i < frames; ++i) Frame();
}

// --- what the player sees ---------------------------------------------------

double SimGame::Fish() const {
    return FishManager::Instance().FishNum();
}

double SimGame::FishPerSecond() const {
    return CatManager::Instance().AutoFishOutputSumNumPerSec();
}

int SimGame::CatLevel() const {
    return CatManager::Instance().CatLevel();
}

int SimGame::CatteryLevel() const {
    return CatManager::Instance().CatteryLevel();
}

int SimGame::CatCount() const {
    return CatManager::Instance().CurrentCatInSlot();
}

int SimGame::SlotCount() const {
    return CatManager::Instance().CatSlotNum();
}

double SimGame::WaitingCatPrice() const {
    return CatManager::Instance().WaitingCatPrice();
}

// Two numbers to compare before and after for a quick sign that the pool changed. Cat ids are not
// part of it, so a cat that changes kind while both numbers stay equal goes unnoticed.
std::pair<int, int> SimGame::PoolSignature() const {
    CatManager& cats = CatManager::Instance();
    return {cats.TopIndex(), cats.CurrentCatInSlot()};
}

// Pool entries whose id has no table row are skipped.
int SimGame::SpecialCatCount() const {
    int n = 0;
    for (const auto& [index, id] : CatManager::Instance().CatPool())
        if (auto td = CatManager::GetCatTableDataItem(id); td && td->Is(CatType::Special)) ++n;
    return n;
}

int SimGame::WildCatCount() const {
    // An id of 0 is treated as no wild cat, so pool entries holding 0 are not counted as wild.
    const int wild = CatManager::Instance().WildCatId();
    int n = 0;
    for (const auto& [index, id] : CatManager::Instance().CatPool())
        if (wild != 0 && id == wild) ++n;
    return n;
}

bool SimGame::HasFreePair() const {
    return FindFreePair().first != nullptr;
}

std::vector<std::string> SimGame::OpenPanels() const {
    std::vector<std::string> names;
    for (UINameCode code : UIManager::OpenCodes()) names.push_back(ToString(code));
    return names;
}

bool SimGame::IsPanelOpen(const std::string& name) const {
    // An unknown panel name reads as not open, not as an error.
    auto code = ParseUINameCode(name);
    return code && UIManager::IsUIOpen(*code);
}

std::pair<std::int64_t, double> SimGame::OfflineAwardDue() const {
    return CatManager::Instance().GetOfflineFishAward();
}

bool SimGame::LuckyCatVisiting() const {
    const UnitLuckyCat* lucky = UnitLuckyCat::Instance();
    return lucky && lucky->CanClick && lucky->_state == UnitLuckyCat::kStateVisiting;
}

bool SimGame::AutoMergeOn() const {
    return CatManager::Instance().AutoMergeTicker().IsOn();
}

bool SimGame::MultipleOutputOn() const {
    return CatManager::Instance().MultipleOutputTicker().IsOn();
}

bool SimGame::AutoMergeStartsLeft() const {
    return CatManager::Instance().IsAutoMergeNumLeft();
}

bool SimGame::MultipleOutputStartsLeft() const {
    return CatManager::Instance().IsMultipleOutputNumLeft();
}

// --- what the player does -----------------------------------------------------

bool SimGame::Buy() {
    CatManager& cats = CatManager::Instance();
    // Checked first: a refusal would format its reason on every frame.
    if (cats.IsPoolFull() || !FishManager::Instance().HasNum(cats.WaitingCatPrice())) return false;
    // The action's own ok is not enough: the buy counts only if the number of cats in slots rose
    // as well.
    const int before = cats.CurrentCatInSlot();
    return App::GameActions::Buy().ok() && cats.CurrentCatInSlot() > before;
}

std::pair<UnitCat*, UnitCat*> SimGame::FindFreePair() const {
    CatController* yard = CatController::Instance();
    if (!yard) return {nullptr, nullptr};
    // The lowest kind first, as a player tidies the small cats away.
    std::map<int, UnitCat*> firstOfKind;
    std::pair<UnitCat*, UnitCat*> best{nullptr, nullptr};
    // The first free cat of each kind is remembered, and a later one of that kind completes a
    // pair. A pair replaces the best only if its id is strictly lower: ids 5, 3, 5, 3 first give
    // the two 5s, then the two 3s.
    for (const auto& [index, handle] : yard->catDict()) {
        UnitCat* cat = yard->GetCat(index);
        if (!cat || !IsNormal(*cat) || !IsFree(*yard, *cat)) continue;
        auto [it, fresh] = firstOfKind.emplace(cat->CatId(), cat);
        if (fresh) continue;
        if (!best.first || cat->CatId() < best.first->CatId()) best = {it->second, cat};
    }
    return best;
}

bool SimGame::MergeAPair() {
    auto [a, b] = FindFreePair();
    // Both pointers are set together, so testing the first one also guards the second.
    return a && App::GameActions::Merge(a->CatIndex(), b->CatIndex()).ok();
}

bool SimGame::IsMerging() const {
    const CatController* yard = CatController::Instance();
    if (!yard) return false;
    for (const auto& [index, handle] : yard->catDict())
        if (yard->IsMerging(index)) return true;
    return false;
}

// Sells the free normal cat with the lowest table level; on a tie the first one met stays chosen.
bool SimGame::SellLowest() {
    CatController* yard = CatController::Instance();
    if (!yard) return false;
    UnitCat* lowest = nullptr;
    int lowestLevel = std::numeric_limits<int>::max();
    for (const auto& [index, handle] : yard->catDict()) {
        UnitCat* cat = yard->GetCat(index);
        // Slots 1 and 2 are never sold from, whatever they hold.
        if (!cat || index == 1 || index == 2 || !IsNormal(*cat) || !IsFree(*yard, *cat)) continue;
        auto td = cat->CatTd();
        if (td && td->Lv < lowestLevel) {
            lowestLevel = td->Lv;
            lowest = cat;
        }
    }
    return lowest && App::GameActions::Sell(lowest->CatIndex()).ok();
}

bool SimGame::PressPanel(const std::string& name, int arg) {
    return App::GameActions::PressButton(name, arg).ok();
}

// A panel may need some frames to appear, so the game is stepped for up to 2 s of game time after
// the request. False means it did not open in that time.
bool SimGame::OpenAndWait(const std::string& name, const std::function<void()>& open) {
    open();
    return AdvanceUntil([&] { return IsPanelOpen(name); }, kOpenLimitSeconds);
}

bool SimGame::OpenLuckyCat() {
    // Without a visiting cat the tap is skipped, which also saves the wait for a panel.
    if (!LuckyCatVisiting()) return false;
    return OpenAndWait("LuckyCatUI", [] { App::GameActions::TapLuckyCat(); });
}

bool SimGame::OpenWildCat() {
    CatController* yard = CatController::Instance();
    if (!yard) return false;
    for (const auto& [index, handle] : yard->catDict()) {
        UnitCat* cat = yard->GetCat(index);
        if (cat && cat->CatTypeValue() == static_cast<int>(CatType::Wild)) {
            // A plain copy for the lambda to capture in place of the loop's structured binding.
            // Only the first wild cat found is tried, since its result is returned at once.
            const int at = index;
            return OpenAndWait("WildCatUI", [at] { YardPanels::OpenWildCat(at); });
        }
    }
    return false;
}

bool SimGame::OpenBooster(bool autoMerge) {
    if (autoMerge) return OpenAndWait("AutoMergeUI", [] { AutoMergeUI::Open(); });
    return OpenAndWait("MultipleOutputUI", [] { MultipleOutputUI::Open(); });
}

void SimGame::DismissDialogs() {
    for (UINameCode code : UIManager::OpenCodes()) {
        // The home screen, the guide and the tip and effect layers stay open; every other open
        // panel is asked to close, and the outcome is not checked.
        if (code == UINameCode::HomeUI || code == UINameCode::GuideUI ||
            code == UINameCode::SimpleTipsUI || code == UINameCode::IconFlyUI ||
            code == UINameCode::BezierRainUI || code == UINameCode::GlobalClickEffectUI)
            continue;
        App::GameActions::ClosePanel(ToString(code));
    }
}

}  // namespace Nimbra::Sim
