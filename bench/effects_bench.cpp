// Frames of the game loop drawn offscreen at 540 x 1170 with the effects the
// playable game adds: a looping smoke emitter holding 100 live particles in
// the yard and a 40-cell recycling gallery in a clipped scroll view on the
// UI canvas. The steady frame (nothing scrolls) must allocate nothing; the
// scrolling frame shows what recycling cells costs while the view moves.

#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/figure/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/platform/Log.h"
#include "engine/render/OffscreenDisplay.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Instantiate.h"
#include "engine/space/Camera.h"
#include "engine/space/Canvas.h"
#include "engine/space/Screen.h"
#include "engine/ui/ExtComponents.h"
#include "engine/ui/RecyclingGrid.h"
#include "support_alloc.h"

namespace {

using namespace Engine;

// Parsed at run time by Build, so a slip in this JSON shows up only when a benchmark runs. The
// grid finds its prototype by the name "Cell", which starts inactive. With 3 columns the 40 cells
// make 14 lines, the last holding one cell; at 280 units each the lines need at least 3920 units
// against a view of 1500, so only part of the list is in view.
const char* kGallery = R"({
  "name": "Gallery", "rect": {},
  "components": [ { "type": "Canvas", "renderMode": "Overlay" } ],
  "children": [
    { "name": "Scroll", "rect": { "sizeDelta": [920, 1500] },
      "components": [ { "type": "Image", "color": [0.93, 0.86, 0.74, 1] }, { "type": "RectMask" },
                      { "type": "ScrollRect", "content": "Scroll/Content" },
                      { "type": "RecyclingGrid", "cellPrototype": "Cell", "count": 40, "columns": 3,
                        "cellSize": [280, 280], "spacing": 20, "padding": 10 } ],
      "children": [ { "name": "Content", "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1],
                                                   "pivot": [0, 1], "sizeDelta": [0, 0] } } ] },
    { "name": "Cell", "active": false, "rect": {},
      "components": [ { "type": "Image", "sprite": "sprites/panel_white", "imageType": "Sliced" },
                      { "type": "Button" } ],
      "children": [
        { "name": "Icon", "rect": { "anchoredPosition": [0, 30], "sizeDelta": [150, 150] },
          "components": [ { "type": "Image", "sprite": "sprites/fish", "raycastTarget": false } ] },
        { "name": "Label", "rect": { "anchoredPosition": [0, -90], "sizeDelta": [260, 70] },
          "components": [ { "type": "Text", "fontSize": 56, "raycastTarget": false } ] } ] }
  ]
})";

// The two raw pointers refer to components of objects living in the runtime, so they are good only
// until it is reset. Members are destroyed in reverse order, which takes the runtime down before
// the display it is attached to.
struct Scene {
    std::unique_ptr<OffscreenDisplay> display;
    std::unique_ptr<Runtime> runtime;
    ParticleSystem* smoke = nullptr;
    RecyclingGrid* grid = nullptr;
};

// When no display can be made, the benchmark is marked as skipped and the scene comes back with a
// null runtime, which callers must test before using anything in it.
Scene Build(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Resources::SetRoot(NIMBRA_ASSETS_DIR);
    Scene s;
    std::string error;
    s.display = OffscreenDisplay::Create(
        {.kind = DisplayKind::Offscreen, .width = 540, .height = 1170}, error);
    if (!s.display) {
        state.SkipWithError(error.c_str());
        return s;
    }
    s.runtime = std::make_unique<Runtime>();
    // The gallery template names its component types as strings, so they are registered before
    // Instantiate reads it.
    RegisterEngineExtComponents();
    s.display->Attach(*s.runtime);
    GameObject* cam =
        GameObject::Create(GameObject::Desc{.name = "Main Camera", .tag = "MainCamera"});
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 5;
    GameObject* emitter = GameObject::Create("Smoke");
    emitter->transform().SetPosition({0, -3, 0});
    s.smoke = emitter->AddComponent<ParticleSystem>();
    s.smoke->sprite = Resources::Load<Sprite>("sprites/smoke");
    s.smoke->main.loop = true;
    // At 200 particles a second, a life of one second would level off at 200; the cap of 100 is
    // reached after about half a second, or 30 of the 90 warm-up frames.
    s.smoke->main.startLifetime = 1;
    s.smoke->main.maxParticles = 100;
    s.smoke->main.startSize = 0.6f;
    s.smoke->rateOverTime = 200;  // more than the cap holds: always 100 alive
    s.smoke->spread = 60;
    s.smoke->colorOverLifetime = {{0, {1, 1, 1, 0.9f}}, {1, {1, 1, 1, 0}}};
    s.smoke->sizeOverLifetime = {{0, 0.5f}, {1, 1.5f}};
    s.smoke->Play();
    GameObject* gallery = Instantiate(Template("Bench/Gallery", nlohmann::json::parse(kGallery)));
    // The name must match the child in kGallery, as the result is used without a null test.
    s.grid = gallery->FindChild("Scroll")->GetComponent<RecyclingGrid>();
    // Warm up: every texture, text and cell made, the emitter at its cap.
    for (int i = 0; i < 90; ++i) s.runtime->Step(1.0 / 60);
    return s;
}

// The count comes in by value, taken before the counters below can allocate. The frame figures and
// the live cells must be read before the runtime is reset.
void Finish(benchmark::State& state, Scene& s, std::uint64_t allocations) {
    NimbraBench::ReportAllocations(state, allocations);
    state.counters["particles"] = s.display->drawer().lastFrame().particles;
    state.counters["liveCells"] = s.grid->liveCount();
    state.counters["drawCalls"] = s.display->drawer().lastFrame().drawCalls;
    Input::Reset();
    s.runtime.reset();
    // The screen size is static and outlives the scene, so it is set back from 540 x 1170.
    Screen::SetSize(1080, 2340);
}

void BM_SteadyFrameParticlesAndGallery(benchmark::State& state) {
    Scene s = Build(state);
    if (!s.runtime) return;
    // Opened after Build, so set-up and warm-up allocations stay out of the count.
    NimbraBench::AllocationScope allocs;
    for (auto _ : state) s.runtime->Step(1.0 / 60);
    Finish(state, s, allocs.Count());
}
BENCHMARK(BM_SteadyFrameParticlesAndGallery)->Unit(benchmark::kMicrosecond);

void BM_ScrollingFrame(benchmark::State& state) {
    Scene s = Build(state);
    if (!s.runtime) return;
    // Jumps to and fro over the whole list: every frame hands out new lines.
    int frame = 0;
    NimbraBench::AllocationScope allocs;
    for (auto _ : state) {
        // Steps of 3 match the 3 columns, so each jump goes one line down: 0, 3, up to 39, then 42
        // % 40 = 2 returns to the first line. The indices repeat after 40 frames.
        s.grid->JumpTo((frame++ * 3) % 40);
        s.runtime->Step(1.0 / 60);
    }
    Finish(state, s, allocs.Count());
}
BENCHMARK(BM_ScrollingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
