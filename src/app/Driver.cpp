#include "app/Driver.h"

#include <cmath>

#include <fmt/format.h>

#include "app/GameStartup.h"
#include "core/KLog.h"
#include "engine/backend/Backends.h"
#include "engine/debug/StateDump.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/platform/Application.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/Runtime.h"
#include "engine/space/Camera.h"
#include "engine/space/Canvas.h"

namespace Nimbra::App {

using Engine::Vector2;
using Kind = ScriptCommand::Kind;

namespace {
constexpr const char* kTag = "Driver";
}

Driver::Driver(Engine::Runtime& runtime, DriverConfig config)
    : _runtime(runtime), _config(std::move(config)) {}

std::optional<Vector2> Driver::ScreenPointOf(const Engine::GameObject& o) {
    if (const Engine::RectTransform* rt = o.rectTransform()) {
        Engine::Canvas* canvas = Engine::Canvas::RootCanvasOf(o);
        return Engine::RectTransformUtility::WorldToScreenPoint(canvas ? canvas->camera() : nullptr,
                                                                rt->WorldCenter());
    }
    Engine::Camera* cam = Engine::Camera::main();
    if (!cam) return std::nullopt;
    return cam->WorldToScreenPoint(o.transform().position()).xy();
}

void Driver::Fail(const ScriptCommand& c, const std::string& what) {
    ++_result.failedCommands;
    KLog::E(kTag, fmt::format("script line {} failed; {}", c.line, what));
}

std::optional<Vector2> Driver::Aim(const ScriptCommand& c, const std::string& path) {
    Engine::GameObject* o = Engine::GameObject::FindAny(path);
    if (!o) {
        Fail(c, fmt::format("no object at path={}", path));
        return std::nullopt;
    }
    if (!o->activeInHierarchy()) {
        Fail(c, fmt::format("object is inactive; path={}", path));
        return std::nullopt;
    }
    auto p = ScreenPointOf(*o);
    if (!p) Fail(c, fmt::format("no camera to aim at a scene object; path={}", path));
    return p;
}

void Driver::Expand(const ScriptCommand& c) {
    auto push = [this](std::function<bool()> act, int frames) {
        _steps.push_back({std::move(act), frames});
    };
    auto none = [] { return true; };
    switch (c.kind) {
        case Kind::Wait:
            push(none, static_cast<int>(std::min(std::round(c.number / _config.dt), 2e9)));
            break;
        case Kind::Frames:
            push(none, static_cast<int>(c.number));
            break;
        case Kind::Tap:
        case Kind::TapWorld: {
            std::optional<Vector2> at;
            if (c.kind == Kind::Tap) {
                at = Aim(c, c.first);
            } else if (Engine::Camera* cam = Engine::Camera::main()) {
                at = cam->WorldToScreenPoint({static_cast<float>(c.x), static_cast<float>(c.y), 0})
                         .xy();
            } else {
                Fail(c, "tapworld needs a main camera");
            }
            if (!at) break;
            Vector2 p = *at;
            push([p] { return Engine::Input::QueuePointerDown(p), true; }, 1);
            push([p] { return Engine::Input::QueuePointerUp(p), true; }, 1);
            break;
        }
        case Kind::Drag: {
            auto from = Aim(c, c.first);
            auto to = from ? Aim(c, c.second) : std::nullopt;
            if (!from || !to) break;
            Vector2 a = *from;
            Vector2 b = *to;
            push([a] { return Engine::Input::QueuePointerDown(a), true; }, 1);
            int n = std::max(1, _config.dragFrames);
            for (int i = 1; i <= n; ++i) {
                Vector2 p = Vector2::Lerp(a, b, static_cast<float>(i) / n);
                push([p] { return Engine::Input::QueuePointerMove(p), true; }, 1);
            }
            push([b] { return Engine::Input::QueuePointerUp(b), true; }, 1);
            break;
        }
        case Kind::Clock: {
            double s = c.number;
            push([s] { return Engine::WallClock::Shift(s), true; }, 0);
            break;
        }
        case Kind::Screenshot: {
            std::string file = c.first;
            push(
                [this, c, file] {
                    std::string error;
                    if (!Engine::SaveCurrentScreenshot(file, error))
                        Fail(c, "screenshot: " + error);
                    return true;
                },
                0);
            break;
        }
        case Kind::Dump: {
            std::string file = c.first;
            push(
                [this, c, file] {
                    std::string error;
                    if (!Engine::StateDump::WriteFile(file, error)) Fail(c, "dump: " + error);
                    return true;
                },
                0);
            break;
        }
        case Kind::Quit:
            push([] { return Engine::Application::Quit(), false; }, 0);
            break;
        case Kind::Background:
        case Kind::Foreground: {
            bool paused = c.kind == Kind::Background;
            push([paused] { return Engine::Application::SetPaused(paused), true; }, 0);
            break;
        }
        case Kind::Kill:
            push([this] { return _killed = true, false; }, 0);
            break;
        case Kind::Open:
        case Kind::Tip:
        case Kind::Buy:
            push(
                [this, c] {
                    std::string error;
                    if (!RunGameCommand(c, error)) Fail(c, error);
                    return true;
                },
                0);
            break;
    }
}

// Carries out script steps until one asks for frames; false to stop the run.
bool Driver::Pump() {
    while (_framesToRun == 0) {
        if (_steps.empty()) {
            if (_next >= _config.script.size()) return true;
            Expand(_config.script[_next++]);
            continue;
        }
        Step s = std::move(_steps.front());
        _steps.pop_front();
        if (!s.act()) return false;
        _framesToRun = s.frames;
    }
    return true;
}

DriverResult Driver::Run() {
    for (;;) {
        if (_config.hasScript && !Pump()) break;
        bool scriptDone = !_config.hasScript ||
                          (_steps.empty() && _framesToRun == 0 && _next >= _config.script.size());
        if (Engine::Application::quitRequested()) break;
        if (_config.frameLimit && _result.frames >= *_config.frameLimit) {
            if (!scriptDone) {
                int line = _next > 0 ? _config.script[_next - 1].line : 0;
                KLog::W(kTag,
                        fmt::format("frame limit reached before the script ended; line={}", line));
            }
            break;
        }
        if (scriptDone && _config.hasScript && !_config.frameLimit) break;
        _runtime.Step(_config.dt);
        ++_result.frames;
        if (_framesToRun > 0) --_framesToRun;
    }
    _result.end = _killed ? DriverEnd::Kill : DriverEnd::Quit;
    return _result;
}

}  // namespace Nimbra::App
