// The gallery grid while it scrolls: one frame of a player scrolling one
// screen per second through the whole list and back, after a first pass has
// made every cell the view needs. allocs_per_iter is per frame and shows
// that reusing cells for the rows that come into view allocates nothing.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "audio/AudioManager.h"
#include "economy/CatManager.h"
#include "engine/platform/Log.h"
#include "engine/render/OffscreenDisplay.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/space/Screen.h"
#include "engine/time/WallClock.h"
#include "engine/ui/ExtComponents.h"
#include "storage/StorageHelper.h"
#include "storage/StorageManager.h"
#include "support_alloc.h"
#include "tables/TableManager.h"
#include "time/TimerExecuterComponent.h"
#include "time/TimerManager.h"
#include "ui/framework/UIManager.h"
#include "ui/gallery/CatGalleryGridView.h"
#include "ui/gallery/CatGalleryUI.h"
#include "ui/game/GameUIComponents.h"

namespace {

using namespace Nimbra;

constexpr double kFrame = 1.0 / 60;

// A runtime over the shipped assets, a throw-away data folder, every normal
// cat owned, and the gallery open.
struct World {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "nimbra_gallery_bench";
    Engine::Runtime rt;
    CatGalleryUI* ui = nullptr;

    explicit World(bool pauseTimers) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        Engine::Resources::SetRoot(NIMBRA_ASSETS_DIR);
        StorageManager::SetPersistentDataPath(dir);
        Engine::RegisterEngineExtComponents();
        RegisterGameUIComponents();
        UIManager::ResetForTests();
        TableManager::LoadAllTablesSync();
        TimerManager::Init();
        CatManager& cats = CatManager::Instance();
        cats.LoadData();
        for (int id = 1; id <= 30; ++id)
            if (!cats.IsCatUnlock(id)) cats.IncreaseCatHistoryNum(id);
        cats.SaveData();
        // The timer service saves its own record every few seconds, which
        // allocates (the storage benchmarks measure saves); paused here, so
        // the figure is the gallery's and the engine's alone.
        if (pauseTimers) TimerExecuterComponent::Instance().SetEnabled(false);
        UIManager::OpenUI(UINameCode::CatGalleryUI);
        for (int i = 0; i < 10 && !ui; ++i) {
            rt.Step(kFrame);
            ui = dynamic_cast<CatGalleryUI*>(UIManager::GetUI(UINameCode::CatGalleryUI));
        }
    }
    ~World() {
        UIManager::ResetForTests();
        CatManager::ResetInstanceForTests();
        TimerManager::ResetForTests();
        StorageHelper::ResetForTests();
        TableManager::ResetInstanceForTests();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// Moves the content one frame's worth of a screen per second, turning at both ends.
struct Scroller {
    float offset = 0;
    float direction = 1;
    void Step(CatGalleryGridView& grid) {
        const float maxOffset = grid.ContentHeight() - grid.ViewportHeight();
        offset += direction * grid.ViewportHeight() * static_cast<float>(kFrame);
        if (offset > maxOffset || offset < 0) {
            direction = -direction;
            offset = offset < 0 ? 0 : maxOffset;
        }
        grid.scrollRect->MoveContentTo({0, offset});
    }
};

// Argument 1: the timer service paused; 0: the whole game frame as it runs;
// 2: paused, and every frame also drawn offscreen at 540 x 1170.
void BM_GalleryScrollFrame(benchmark::State& state) {
    std::unique_ptr<Engine::OffscreenDisplay> display;
    if (state.range(0) == 2) {
        Engine::Log::SetStderrEnabled(false);
        std::string error;
        display = Engine::OffscreenDisplay::Create(
            {.kind = Engine::DisplayKind::Offscreen, .width = 540, .height = 1170}, error);
        if (!display) return state.SkipWithError(error.c_str());
    }
    World world(state.range(0) != 0);
    if (!world.ui || !world.ui->gridView) {
        state.SkipWithError("the gallery did not open");
        return;
    }
    CatGalleryGridView& grid = *world.ui->gridView;
    Scroller scroller;
    // The first pass: down to the end and back up, making every cell needed.
    const int passFrames =
        static_cast<int>(2 * 60 * grid.ContentHeight() / grid.ViewportHeight()) + 2;
    for (int i = 0; i < passFrames; ++i) {
        scroller.Step(grid);
        world.rt.Step(kFrame);
        if (display) display->DrawFrame();
    }
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        NimbraBench::AllocationScope scope;
        scroller.Step(grid);
        world.rt.Step(kFrame);
        if (display) display->DrawFrame();
        allocs += scope.Count();
    }
    NimbraBench::ReportAllocations(state, allocs);
    state.counters["cells"] = static_cast<double>(grid.CellObjectCount());
    state.counters["cats"] = static_cast<double>(grid.ItemCount());
    if (display) Engine::Screen::SetSize(1080, 2340);
}
BENCHMARK(BM_GalleryScrollFrame)->Arg(1)->Arg(0)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
