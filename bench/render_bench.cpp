// One frame of 500 world sprites and 50 texts drawn offscreen at 540 x 1170:
// through the engine (scene walk, sorting, the canvas and the text cache),
// and the same sprites and pre-rendered texts drawn by a bare SDL2 loop on
// the same kind of software target. The ratio of the two is the engine's
// drawing overhead.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <SDL_image.h>

#include "engine/backend/OffscreenDisplay.h"
#include "engine/figure/SpriteRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/platform/Log.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/space/Camera.h"
#include "engine/space/Canvas.h"
#include "engine/space/Screen.h"
#include "engine/ui/Text.h"
#include "support_alloc.h"

namespace {

using namespace Engine;

constexpr int kWidth = 540, kHeight = 1170, kSprites = 500, kTexts = 50;
constexpr float kOrtho = 5;  // world units of half the height
constexpr float kPixelsPerUnit = kHeight / (2 * kOrtho);

// Where sprite i goes and what it shows; the same for both loops.
struct Placement {
    std::shared_ptr<const Sprite> sprite;
    Vector2 world;
    int order;
};

std::vector<Placement> Placements() {
    Resources::SetRoot(NIMBRA_ASSETS_DIR);
    std::vector<std::shared_ptr<const Sprite>> sprites;
    for (const char* path : {"atlas/cat/body_cat_01", "atlas/cat/head_cat_02", "sprites/fish",
                             "sprites/fish_coin", "atlas/cat/body_cat_05", "sprites/icon_star"})
        if (auto s = Resources::Load<Sprite>(path)) sprites.push_back(s);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-2.3f, 2.3f), y(-4.8f, 4.8f);
    std::vector<Placement> out;
    for (int i = 0; i < kSprites; ++i)
        out.push_back({sprites[static_cast<std::size_t>(i) % sprites.size()],
                       {x(rng), y(rng)},
                       static_cast<int>(rng() % 20)});
    std::stable_sort(out.begin(), out.end(),
                     [](const Placement& a, const Placement& b) { return a.order < b.order; });
    return out;
}

std::string Label(int i) {
    return "猫咪 " + std::to_string(1000 + i * 37) + " 鱼";
}

void BM_EngineFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    std::string error;
    auto display = OffscreenDisplay::Create(
        {.kind = DisplayKind::Offscreen, .width = kWidth, .height = kHeight}, error);
    if (!display) return state.SkipWithError(error.c_str());
    Runtime runtime;
    GameObject* cam =
        GameObject::Create(GameObject::Desc{.name = "Main Camera", .tag = "MainCamera"});
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = kOrtho;
    GameObject* yard = GameObject::Create("Yard");
    for (const Placement& p : Placements()) {
        GameObject* o = GameObject::Create("s", yard);
        o->transform().SetPosition({p.world.x, p.world.y, 0});
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = p.sprite;
        sr->sortingOrder = p.order;
    }
    GameObject* ui = GameObject::Create(GameObject::Desc{.name = "Canvas", .rect = true});
    auto* canvas = ui->AddComponent<Canvas>();
    canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    canvas->Refresh();
    for (int i = 0; i < kTexts; ++i) {
        GameObject* o =
            GameObject::Create(GameObject::Desc{.name = "t", .parent = ui, .rect = true});
        o->rectTransform()->SetAnchoredPosition(
            {static_cast<float>((i % 2) * 240 - 120), static_cast<float>(i / 2 * 44 - 540)});
        o->rectTransform()->SetSizeDelta({240, 40});
        auto* t = o->AddComponent<Text>();
        t->SetText(Label(i));
        t->SetFontSize(28);
    }
    display->DrawFrame();  // textures and texts made once, as in a steady game
    NimbraBench::AllocationScope allocs;
    for (auto _ : state) display->DrawFrame();
    state.counters["allocsPerFrame"] =
        static_cast<double>(allocs.Count()) / static_cast<double>(state.iterations());
    state.counters["drawCalls"] = display->drawer().lastFrame().drawCalls;
    state.counters["sprites"] = display->drawer().lastFrame().worldSprites;
    state.counters["texts"] = display->drawer().lastFrame().texts;
    Screen::SetSize(1080, 2340);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_BareSdlFrame(benchmark::State& state) {
    Sdl::SurfacePtr surface{
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)};
    Sdl::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    if (!renderer) return state.SkipWithError("no software renderer");
    std::vector<Placement> placements = Placements();
    std::map<std::string, Sdl::TexturePtr> textures;
    struct Draw {
        SDL_Texture* texture;
        SDL_Rect src;
        SDL_FRect dst;
    };
    std::vector<Draw> draws;
    for (const Placement& p : placements) {
        Sdl::TexturePtr& t = textures[p.sprite->file];
        if (!t) {
            Sdl::SurfacePtr img{IMG_Load(p.sprite->file.c_str())};
            t.reset(SDL_CreateTextureFromSurface(renderer.get(), img.get()));
            SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
        }
        const Sprite& s = *p.sprite;
        float w = s.rect.width / s.pixelsPerUnit * kPixelsPerUnit;
        float h = s.rect.height / s.pixelsPerUnit * kPixelsPerUnit;
        float cx = kWidth / 2.0f + p.world.x * kPixelsPerUnit;
        float cy = kHeight / 2.0f - p.world.y * kPixelsPerUnit;
        draws.push_back({t.get(),
                         {static_cast<int>(s.rect.x), static_cast<int>(s.rect.y),
                          static_cast<int>(s.rect.width), static_cast<int>(s.rect.height)},
                         {cx - s.pivot.x * w, cy - (1 - s.pivot.y) * h, w, h}});
    }
    TTF_Init();
    Sdl::FontPtr font{
        TTF_OpenFont((std::string(NIMBRA_ASSETS_DIR) + "/fonts/nimbra.ttf").c_str(), 28)};
    std::vector<Sdl::TexturePtr> labels;
    for (int i = 0; i < kTexts; ++i) {
        Sdl::SurfacePtr s{
            TTF_RenderUTF8_Blended(font.get(), Label(i).c_str(), {255, 255, 255, 255})};
        labels.emplace_back(SDL_CreateTextureFromSurface(renderer.get(), s.get()));
        int w = s->w, h = s->h;
        draws.push_back({labels.back().get(),
                         {0, 0, w, h},
                         {static_cast<float>((i % 2) * 240 + 150 - w / 2),
                          static_cast<float>(kHeight / 2 + 540 - i / 2 * 44 - h / 2),
                          static_cast<float>(w), static_cast<float>(h)}});
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        for (const Draw& d : draws) SDL_RenderCopyF(renderer.get(), d.texture, &d.src, &d.dst);
        SDL_RenderPresent(renderer.get());
    }
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
