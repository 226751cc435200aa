#include "engine/platform/web/BrowserFrames.h"

#include <algorithm>
#include <utility>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/platform/Application.h"

// The page's store of the save folder, at once (web/pre.js).
// clang-format off
EM_JS(void, nimbra_store_saves_now, (), {
    if (Module['nimbraStoreSavesNow']) Module['nimbraStoreSavesNow']();
});
// clang-format on

namespace Engine {
namespace {

struct Loop {
    BrowserFrames::Frame frame;
    std::function<void()> done;
    double last = 0;
    bool fresh = true;  // the next frame counts the nominal dt
    bool running = false;
    // Since the last reset: frames, the milliseconds their own code took
    // (all of it, and the longest), and the real seconds they counted.
    double stats[4] = {0, 0, 0, 0};
};

// The page's one loop; it lives as long as the page.
Loop& TheLoop() {
    static Loop* loop = new Loop;
    return *loop;
}

void OneFrame(void*) {
    Loop& loop = TheLoop();
    const double now = emscripten_get_now() / 1000.0;
    const double dt = loop.fresh
                          ? BrowserFrames::kNominalFrameSeconds
                          : std::clamp(now - loop.last, 0.0, BrowserFrames::kMaxFrameSeconds);
    loop.fresh = false;
    loop.last = now;
    const bool more = loop.frame(dt);
    const double ms = emscripten_get_now() - now * 1000.0;
    loop.stats[0] += 1;
    loop.stats[1] += ms;
    loop.stats[2] = std::max(loop.stats[2], ms);
    loop.stats[3] += dt;
    if (more) return;
    emscripten_cancel_main_loop();
    loop.running = false;
    if (auto done = std::move(loop.done)) done();
}

void Hide() {
    Loop& loop = TheLoop();
    Application::SetPaused(true);
    // What the pause saved, and anything before it, in a transaction made
    // now: the page may be stopped before a later step could make one.
    nimbra_store_saves_now();
    if (loop.running) emscripten_pause_main_loop();
}

void Show() {
    Loop& loop = TheLoop();
    loop.fresh = true;
    Application::SetPaused(false);
    if (loop.running) emscripten_resume_main_loop();
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (e->hidden)
        Hide();
    else
        Show();
    return EM_FALSE;
}

}  // namespace
}  // namespace Engine

// The page leaving (a closed tab, a reload, another address) and coming back
// from the browser's page cache.
extern "C" EMSCRIPTEN_KEEPALIVE void nimbra_page_hide() {
    Engine::Hide();
}
extern "C" EMSCRIPTEN_KEEPALIVE void nimbra_page_show() {
    if (!Engine::TheLoop().running) return;
    EmscriptenVisibilityChangeEvent state{};
    if (emscripten_get_visibility_status(&state) == EMSCRIPTEN_RESULT_SUCCESS && !state.hidden)
        Engine::Show();
}

// The frame figures for the page's measurements (tools/web/measure): four
// doubles, as kept in Loop::stats; `reset` starts them again after reading.
extern "C" EMSCRIPTEN_KEEPALIVE const double* nimbra_frame_stats(int reset) {
    static double copy[4];
    double* stats = Engine::TheLoop().stats;
    std::copy(stats, stats + 4, copy);
    if (reset) std::fill(stats, stats + 4, 0.0);
    return copy;
}

// clang-format off
EM_JS(void, nimbra_watch_page, (), {
    window.addEventListener('pagehide', function () { _nimbra_page_hide(); });
    window.addEventListener('pageshow', function (e) { if (e.persisted) _nimbra_page_show(); });
});
// clang-format on

namespace Engine {

void BrowserFrames::Run(Frame frame, std::function<void()> done) {
    Loop& loop = TheLoop();
    loop.frame = std::move(frame);
    loop.done = std::move(done);
    loop.fresh = true;
    loop.running = true;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    nimbra_watch_page();
    // 0 frames a second: on the browser's animation frames. Not an endless
    // loop: main returns, and what the frames use must outlive it.
    emscripten_set_main_loop_arg(OneFrame, nullptr, 0, EM_FALSE);
}

}  // namespace Engine
