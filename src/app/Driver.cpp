#include "app/Driver.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include <fmt/format.h>

#include "app/Expect.h"
#include "app/GameCommands.h"
#include "core/KLog.h"
#include "engine/debug/StateDump.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/space/Camera.h"
#include "engine/space/Canvas.h"
#include "engine/time/WallClock.h"
#include "engine/window/Backends.h"
#include "engine/window/Display.h"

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

void Driver::Press(Vector2 at) {
    Engine::Input::QueuePointerDown(at);
    _pressed = true;
    _pointer = at;
}

void Driver::MoveTo(Vector2 at) {
    Engine::Input::QueuePointerMove(at);
    _pointer = at;
}

void Driver::Let(Vector2 at) {
    Engine::Input::QueuePointerUp(at);
    _pressed = false;
    _pointer = at;
}

void Driver::Push(std::function<StepEnd()> act, int frames) {
    _steps.push_back({std::move(act), frames});
}

void Driver::PushMove(const ScriptCommand& c, const std::string& path, bool release) {
    const int n = std::max(1, _config.dragFrames);
    // The start is where the pointer is when the move begins, not when the
    // line was read (a press before it may have landed elsewhere).
    auto from = std::make_shared<std::optional<Vector2>>();
    auto i = std::make_shared<int>(0);
    // Where the target was last seen: a target that leaves during the move
    // (a cell scrolled out of view and recycled) is aimed at where it was.
    auto last = std::make_shared<std::optional<Vector2>>();
    Push(
        [this, c, path, release, n, from, i, last] {
            if (!*from) *from = _pointer;
            Engine::GameObject* o = Engine::GameObject::FindAny(path);
            if (o && o->activeInHierarchy()) {
                if (auto p = ScreenPointOf(*o)) *last = p;
            }
            if (!*last) *last = Aim(c, path);  // never seen: fails the line
            if (!*last) {
                // A drag lets go where the finger is, so the game does not
                // keep it open; a move leaves the pointer held for `release`.
                if (release) Let(_pointer);
                return StepEnd::Next;
            }
            const Vector2 target = **last;
            ++*i;
            if (*i <= n) {
                MoveTo(Vector2::Lerp(**from, target, static_cast<float>(*i) / n));
                return StepEnd::Again;
            }
            if (release) {
                // On the target as it is now, which may have walked since the last move.
                MoveTo(target);
                Let(target);
            }
            return StepEnd::Next;
        },
        release ? 1 : 0);
}

void Driver::Expand(const ScriptCommand& c) {
    auto next = [](auto&& f) {
        return [f = std::forward<decltype(f)>(f)]() mutable {
            f();
            return StepEnd::Next;
        };
    };
    auto none = [] { return StepEnd::Next; };
    // Lines that need the pointer up or down check it when they are reached.
    auto needs = [this, &c](bool pressed) {
        if (_pressed == pressed) return true;
        Fail(c, pressed ? "the pointer is not pressed (press first)"
                        : "the pointer is still pressed (release first)");
        return false;
    };
    switch (c.kind) {
        case Kind::Wait:
            Push(none, static_cast<int>(std::min(std::round(c.number / _config.dt), 2e9)));
            break;
        case Kind::Frames:
            Push(none, static_cast<int>(c.number));
            break;
        case Kind::Tap:
        case Kind::TapWorld: {
            if (!needs(false)) break;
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
            Push(next([this, p] { Press(p); }), 1);
            Push(next([this, p] { Let(p); }), 1);
            break;
        }
        case Kind::Press: {
            if (!needs(false)) break;
            auto at = Aim(c, c.first);
            if (!at) break;
            Vector2 p = *at;
            Push(next([this, p] { Press(p); }), 1);
            break;
        }
        case Kind::Move:
            if (!needs(true)) break;
            PushMove(c, c.first, /*release=*/false);
            break;
        case Kind::Release:
            if (!needs(true)) break;
            Push(next([this] { Let(_pointer); }), 1);
            break;
        case Kind::Drag: {
            if (!needs(false)) break;
            auto from = Aim(c, c.first);
            auto to = from ? Aim(c, c.second) : std::nullopt;
            if (!from || !to) break;
            Vector2 a = *from;
            Push(next([this, a] { Press(a); }), 1);
            PushMove(c, c.second, /*release=*/true);
            break;
        }
        case Kind::Expect:
            Push(next([this, c] {
                     if (std::string error = CheckExpect(c); !error.empty()) Fail(c, error);
                 }),
                 0);
            break;
        case Kind::Clock: {
            double s = c.number;
            Push(next([s] { Engine::WallClock::Shift(s); }), 0);
            break;
        }
        case Kind::Screenshot: {
            std::string file = c.first;
            Push(next([this, c, file] {
                     std::string error;
                     // Without drawing there is nothing to save; saying so beats an empty success.
                     if (!Engine::Display::Current())
                         Fail(c, "screenshot: nothing is drawn in a headless run");
                     else if (!Engine::SaveCurrentScreenshot(file, error))
                         Fail(c, "screenshot: " + error);
                 }),
                 0);
            break;
        }
        case Kind::Dump: {
            std::string file = c.first;
            Push(next([this, c, file] {
                     std::string error;
                     if (!Engine::StateDump::WriteFile(file, error)) Fail(c, "dump: " + error);
                 }),
                 0);
            break;
        }
        case Kind::Quit:
            Push([] { return Engine::Application::Quit(), StepEnd::Stop; }, 0);
            break;
        case Kind::Background:
        case Kind::Foreground: {
            bool paused = c.kind == Kind::Background;
            Push(next([paused] { Engine::Application::SetPaused(paused); }), 0);
            break;
        }
        case Kind::Kill:
            Push([this] { return _killed = true, StepEnd::Stop; }, 0);
            break;
        case Kind::Open:
        case Kind::Tip:
        case Kind::Buy: {
            auto poll = std::make_shared<CommandPoll>(StartGameCommand(c));
            auto waited = std::make_shared<int>(0);
            Push(
                [this, c, poll, waited] {
                    std::string error;
                    switch ((*poll)(error)) {
                        case CommandState::Done:
                            return StepEnd::Next;
                        case CommandState::Failed:
                            Fail(c, error);
                            return StepEnd::Next;
                        case CommandState::Waiting:
                            break;
                    }
                    if (++*waited <= _config.commandWaitFrames) return StepEnd::Again;
                    Fail(c, fmt::format("{} '{}' still waits after {} frames",
                                        c.kind == Kind::Open  ? "open"
                                        : c.kind == Kind::Buy ? "buy"
                                                              : "tip",
                                        c.first, _config.commandWaitFrames));
                    return StepEnd::Next;
                },
                0);
            break;
        }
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
        switch (s.act()) {
            case StepEnd::Stop:
                return false;
            case StepEnd::Again:
                _steps.push_front(std::move(s));
                _framesToRun = 1;
                break;
            case StepEnd::Next:
                _framesToRun = s.frames;
                break;
        }
    }
    return true;
}

bool Driver::Tick(std::optional<double> realDt) {
    if (_ended) return false;
    if (_config.hasScript && !Pump()) return End();
    const bool scriptDone = !_config.hasScript ||
                            (_steps.empty() && _framesToRun == 0 && _next >= _config.script.size());
    if (Engine::Application::quitRequested()) return End();
    if (_config.frameLimit && _result.frames >= *_config.frameLimit) {
        if (!scriptDone) {
            int line = _next > 0 ? _config.script[_next - 1].line : 0;
            KLog::W(kTag,
                    fmt::format("frame limit reached before the script ended; line={}", line));
        }
        return End();
    }
    if (scriptDone && _config.hasScript && !_config.frameLimit) return End();
    _runtime.Step(realDt.value_or(_config.dt));
    ++_result.frames;
    if (_framesToRun > 0) --_framesToRun;
    return true;
}

bool Driver::End() {
    _ended = true;
    return false;
}

DriverResult Driver::Finish() {
    _ended = true;
    _result.end = _killed ? DriverEnd::Kill : DriverEnd::Quit;
    return _result;
}

DriverResult Driver::Run() {
    using Clock = std::chrono::steady_clock;
    const auto frameTime =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_config.dt));
    auto due = Clock::now();
    while (Tick()) {
        if (_config.paced) {
            due += frameTime;
            // After a long stall, start afresh instead of rushing to catch up.
            if (auto now = Clock::now(); now > due + frameTime * 10) due = now;
            std::this_thread::sleep_until(due);
        }
    }
    return Finish();
}

}  // namespace Nimbra::App
