// One frame of 500 world sprites and 50 texts, drawn by the engine and by a
// bare SDL2 loop, in two pairs:
//
//   BM_EngineFrame / BM_BareSdlFrame: the whole frame at 540 x 1170, raster
//   included. The engine is the offscreen display as the game runs it (scene
//   walk, sorting, the text cache, the painter, axis-aligned quads blitted by
//   its SoftBlitter from cached scaled copies); the bare loop draws the same
//   rects with SDL_RenderCopyF on SDL's software renderer. This compares
//   rasterisers as much as front ends.
//
//   BM_EngineFrameNoRaster / BM_BareSdlFrameNoRaster: the engine's per-item
//   cost against the bare per-call cost of SDL. Both sides draw on the same
//   kind of renderer: SDL's software renderer on a 1 x 1 surface, scaled so
//   the whole 540 x 1170 frame maps onto that pixel. Every call passes SDL's
//   viewport check and is queued and run as on a full target, but covers
//   less than a pixel, so no pixels are blended. The engine's FrameDrawer
//   runs without the soft blitter (as on a window without a GPU), so its
//   axis-aligned pictures go out as SDL_RenderCopyF, the bare loop's call,
//   one per sprite and text on both sides.
//   BM_EngineOverBareNoRaster interleaves the two and reports their ratio.
//   BM_BareSdlGeometryNoRaster sends the bare frame as the engine's painter
//   does on a GPU renderer (textured triangles, one SDL_RenderGeometry call
//   per run of one texture): what SDL's software renderer spends turning
//   those triangles back into copies, which the engine no longer pays there.
//
// On both sides the texts are rendered at 28 pixels, centred on the same
// points, the sprites are the same rects in the same order, and allocations
// count malloc and its kin (SDL's too) as well as operator new.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <SDL_image.h>

#include "engine/figure/SpriteRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/platform/Log.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/OffscreenDisplay.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/space/Camera.h"
#include "engine/space/Canvas.h"
#include "engine/space/Screen.h"
#include "engine/ui/Text.h"
#include "support_alloc.h"

namespace {

using namespace Engine;

constexpr int kWidth = 540, kHeight = 1170, kSprites = 500, kTexts = 50, kFontSize = 28;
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

// Centre of text i in target pixels (y down): two columns of 240, rows of 44.
SDL_FPoint LabelCentre(int i) {
    return {static_cast<float>((i % 2) * 240 + kWidth / 2 - 120),
            static_cast<float>(kHeight / 2 + 540 - i / 2 * 44)};
}

// The engine's scene of the frame: a camera, the sprites under one root and
// an overlay canvas at one canvas unit per pixel with the texts centred in
// their rects. Screen must have the frame's size.
void BuildScene() {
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
    canvas->scaleFactor = 1;  // the scaler set its own factor when the canvas woke
    canvas->Refresh();
    for (int i = 0; i < kTexts; ++i) {
        GameObject* o =
            GameObject::Create(GameObject::Desc{.name = "t", .parent = ui, .rect = true});
        SDL_FPoint c = LabelCentre(i);
        // Anchored at the canvas centre, y up.
        o->rectTransform()->SetAnchoredPosition({c.x - kWidth / 2.0f, kHeight / 2.0f - c.y});
        o->rectTransform()->SetSizeDelta({240, 40});
        auto* t = o->AddComponent<Text>();
        t->alignment = TextAlignment::Center;
        t->SetText(Label(i));
        t->SetFontSize(kFontSize);
    }
}

void ReportEngine(benchmark::State& state, const FrameDrawer& drawer,
                  const NimbraBench::AllocationScope& allocs) {
    NimbraBench::ReportAllocations(state, allocs.Count());
    state.counters["drawCalls"] = drawer.lastFrame().drawCalls;
    state.counters["sprites"] = drawer.lastFrame().worldSprites;
    state.counters["texts"] = drawer.lastFrame().texts;
}

void BM_EngineFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    std::string error;
    auto display = OffscreenDisplay::Create(
        {.kind = DisplayKind::Offscreen, .width = kWidth, .height = kHeight}, error);
    if (!display) return state.SkipWithError(error.c_str());
    Runtime runtime;
    BuildScene();
    // Textures and texts are made once and the reused lists settle at their
    // size, as in a steady game.
    for (int i = 0; i < 3; ++i) display->DrawFrame();
    NimbraBench::AllocationScope allocs;
    for (auto _ : state) display->DrawFrame();
    ReportEngine(state, display->drawer(), allocs);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// SDL's software renderer on a 1 x 1 surface showing the whole frame.
struct PixelTarget {
    Sdl::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888)};
    Sdl::RendererPtr renderer{surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr};
    PixelTarget() {
        if (!renderer) return;
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
        SDL_RenderSetScale(renderer.get(), 1.0f / kWidth, 1.0f / kHeight);
    }
};

void BM_EngineFrameNoRaster(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    PixelTarget target;
    if (!target.renderer) return state.SkipWithError("no software renderer");
    Screen::SetSize(kWidth, kHeight);
    // The drawer's textures go before their renderer.
    auto drawer = std::make_unique<FrameDrawer>(target.renderer.get());
    Runtime runtime;
    BuildScene();
    for (int i = 0; i < 3; ++i) {  // the reused lists settle at their size
        drawer->Draw();
        SDL_RenderPresent(target.renderer.get());
    }
    NimbraBench::AllocationScope allocs;
    for (auto _ : state) {
        drawer->Draw();
        SDL_RenderPresent(target.renderer.get());
    }
    ReportEngine(state, *drawer, allocs);
}
BENCHMARK(BM_EngineFrameNoRaster)->Unit(benchmark::kMicrosecond);

// The bare loop's frame: its textures and the copies it makes, in order.
struct BareFrame {
    std::map<std::string, Sdl::TexturePtr> textures;
    std::vector<Sdl::TexturePtr> labels;
    struct Draw {
        SDL_Texture* texture;
        SDL_Rect src;
        SDL_FRect dst;
    };
    std::vector<Draw> draws;
};

void LoadBareFrame(SDL_Renderer* renderer, BareFrame& frame) {
    for (const Placement& p : Placements()) {
        Sdl::TexturePtr& t = frame.textures[p.sprite->file];
        if (!t) {
            Sdl::SurfacePtr img{IMG_Load(p.sprite->file.c_str())};
            // In the target's format, as the engine keeps its textures.
            Sdl::SurfacePtr pixels{
                img ? SDL_ConvertSurfaceFormat(img.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr};
            if (pixels) t.reset(SDL_CreateTextureFromSurface(renderer, pixels.get()));
            SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
        }
        const Sprite& s = *p.sprite;
        float w = s.rect.width / s.pixelsPerUnit * kPixelsPerUnit;
        float h = s.rect.height / s.pixelsPerUnit * kPixelsPerUnit;
        float cx = kWidth / 2.0f + p.world.x * kPixelsPerUnit;
        float cy = kHeight / 2.0f - p.world.y * kPixelsPerUnit;
        frame.draws.push_back({t.get(),
                               {static_cast<int>(s.rect.x), static_cast<int>(s.rect.y),
                                static_cast<int>(s.rect.width), static_cast<int>(s.rect.height)},
                               {cx - s.pivot.x * w, cy - (1 - s.pivot.y) * h, w, h}});
    }
    TTF_Init();
    Sdl::FontPtr font{
        TTF_OpenFont((std::string(NIMBRA_ASSETS_DIR) + "/fonts/nimbra.ttf").c_str(), kFontSize)};
    for (int i = 0; i < kTexts; ++i) {
        Sdl::SurfacePtr s{
            TTF_RenderUTF8_Blended(font.get(), Label(i).c_str(), {255, 255, 255, 255})};
        frame.labels.emplace_back(SDL_CreateTextureFromSurface(renderer, s.get()));
        SDL_SetTextureBlendMode(frame.labels.back().get(), SDL_BLENDMODE_BLEND);
        float w = static_cast<float>(s->w), h = static_cast<float>(s->h);
        SDL_FPoint c = LabelCentre(i);
        frame.draws.push_back(
            {frame.labels.back().get(), {0, 0, s->w, s->h}, {c.x - w / 2, c.y - h / 2, w, h}});
    }
}

void DrawBare(SDL_Renderer* renderer, const BareFrame& frame) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const BareFrame::Draw& d : frame.draws)
        SDL_RenderCopyF(renderer, d.texture, &d.src, &d.dst);
    SDL_RenderPresent(renderer);
}

void BM_BareSdlFrame(benchmark::State& state) {
    Sdl::SurfacePtr surface{
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)};
    Sdl::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    if (!renderer) return state.SkipWithError("no software renderer");
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    BareFrame frame;
    LoadBareFrame(renderer.get(), frame);
    DrawBare(renderer.get(), frame);
    NimbraBench::AllocationScope allocs;
    for (auto _ : state) DrawBare(renderer.get(), frame);
    NimbraBench::ReportAllocations(state, allocs.Count());
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMicrosecond);

void BM_BareSdlFrameNoRaster(benchmark::State& state) {
    PixelTarget target;
    if (!target.renderer) return state.SkipWithError("no software renderer");
    BareFrame frame;
    LoadBareFrame(target.renderer.get(), frame);
    DrawBare(target.renderer.get(), frame);
    NimbraBench::AllocationScope allocs;
    for (auto _ : state) DrawBare(target.renderer.get(), frame);
    NimbraBench::ReportAllocations(state, allocs.Count());
}
BENCHMARK(BM_BareSdlFrameNoRaster)->Unit(benchmark::kMicrosecond);

// The two raster-free frames interleaved in one loop, each timed on its
// own, so the load of a shared machine falls on both alike: "ratio" is the
// engine's time over the bare loop's (the goal is at most 1.15).
void BM_EngineOverBareNoRaster(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    PixelTarget engineTarget, bareTarget;
    if (!engineTarget.renderer || !bareTarget.renderer)
        return state.SkipWithError("no software renderer");
    Screen::SetSize(kWidth, kHeight);
    auto drawer = std::make_unique<FrameDrawer>(engineTarget.renderer.get());
    Runtime runtime;
    BuildScene();
    BareFrame frame;
    LoadBareFrame(bareTarget.renderer.get(), frame);
    auto engineFrame = [&] {
        drawer->Draw();
        SDL_RenderPresent(engineTarget.renderer.get());
    };
    for (int i = 0; i < 3; ++i) engineFrame(), DrawBare(bareTarget.renderer.get(), frame);
    using Clock = std::chrono::steady_clock;
    Clock::duration engine{}, bare{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        engineFrame();
        auto t1 = Clock::now();
        DrawBare(bareTarget.renderer.get(), frame);
        auto t2 = Clock::now();
        engine += t1 - t0, bare += t2 - t1;
    }
    auto us = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["engine_us"] = us(engine);
    state.counters["bare_us"] = us(bare);
    state.counters["ratio"] = us(engine) / us(bare);
}
BENCHMARK(BM_EngineOverBareNoRaster)->Unit(benchmark::kMicrosecond);

// The same frame sent as the engine's painter sends it to a GPU renderer:
// each quad as textured triangles, quads in a row with the same texture in
// one SDL_RenderGeometry call. The difference to BM_BareSdlFrameNoRaster is
// what SDL's software renderer spends turning those triangles into copies.
void BM_BareSdlGeometryNoRaster(benchmark::State& state) {
    PixelTarget target;
    if (!target.renderer) return state.SkipWithError("no software renderer");
    SDL_Renderer* renderer = target.renderer.get();
    BareFrame frame;
    LoadBareFrame(renderer, frame);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    auto drawFrame = [&] {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_Texture* current = nullptr;
        auto flush = [&] {
            if (!indices.empty())
                SDL_RenderGeometry(renderer, current, vertices.data(),
                                   static_cast<int>(vertices.size()), indices.data(),
                                   static_cast<int>(indices.size()));
            vertices.clear();
            indices.clear();
        };
        for (const BareFrame::Draw& d : frame.draws) {
            if (d.texture != current) flush();
            current = d.texture;
            int tw = 0, th = 0;
            SDL_QueryTexture(d.texture, nullptr, nullptr, &tw, &th);
            float u0 = static_cast<float>(d.src.x) / static_cast<float>(tw);
            float v0 = static_cast<float>(d.src.y) / static_cast<float>(th);
            float u1 = static_cast<float>(d.src.x + d.src.w) / static_cast<float>(tw);
            float v1 = static_cast<float>(d.src.y + d.src.h) / static_cast<float>(th);
            int base = static_cast<int>(vertices.size());
            SDL_Color white{255, 255, 255, 255};
            const SDL_FRect& r = d.dst;
            vertices.push_back({{r.x, r.y}, white, {u0, v0}});
            vertices.push_back({{r.x + r.w, r.y}, white, {u1, v0}});
            vertices.push_back({{r.x + r.w, r.y + r.h}, white, {u1, v1}});
            vertices.push_back({{r.x, r.y + r.h}, white, {u0, v1}});
            for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
        }
        flush();
        SDL_RenderPresent(renderer);
    };
    drawFrame();
    NimbraBench::AllocationScope allocs;
    for (auto _ : state) drawFrame();
    NimbraBench::ReportAllocations(state, allocs.Count());
}
BENCHMARK(BM_BareSdlGeometryNoRaster)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
