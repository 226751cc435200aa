/*
 * Plays script lines and control-protocol commands against the running game, one frame per Tick.
 * NextCommand takes a command and its expander turns it into steps on _steps; Pump carries these
 * out until one asks for frames, which Tick then runs through the runtime. Script lines come
 * first, then the control channel. A command is taken only when the steps and frames of the one
 * before are used up, so expanders see its final state, and a protocol answer is sent just before
 * the next command is read. Finish reports how the run ended.
 */
#include "app/Driver.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include <fmt/format.h>

#include "app/Aiming.h"
#include "app/Expect.h"
#include "app/GameCommands.h"
#include "app/control/ControlChannel.h"
#include "app/control/EventWatch.h"
#include "app/control/GameActions.h"
#include "core/KLog.h"
#include "engine/debug/StateDump.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/space/Camera.h"
#include "engine/time/Time.h"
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
    : _runtime(runtime), _config(std::move(config)) {
    // Answer() uses _watch without a check, so a controlled run must have it from the start. A
    // script run creates it only when a line waits for an event.
    if (_config.control) _watch = std::make_unique<EventWatch>();
}

// Defined here because deleting through a unique_ptr needs EventWatch to be a complete type.
Driver::~Driver() = default;

// Drops the name of a covering object, so a held pointer can go on following a target that
// something else passes in front of.
std::optional<Vector2> Driver::ScreenPointOf(const Engine::GameObject& o) {
    return AimAt(o).screen;
}

// Script lines that run before the first protocol command have no _current, so their failures are
// counted in the result even when a control channel is set.
void Driver::Fail(const ScriptCommand& c, const std::string& what) {
    // Only the first error is kept for the answer, as later ones are often its consequences; each
    // is still logged.
    if (_config.control && _current) {
        // Answered to the tool that sent it; the session goes on.
        if (_currentError.empty()) _currentError = what;
        KLog::W(kTag, fmt::format("command {} failed; {}", c.line, what));
        return;
    }
    ++_result.failedCommands;
    KLog::E(kTag, fmt::format("script line {} failed; {}", c.line, what));
}

// Each empty return has already reported its reason through Fail, so callers just stop without
// adding an error of their own.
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
    AimPoint aim = AimAt(*o);
    if (!aim.screen) {
        Fail(c, fmt::format("no camera to aim at a scene object; path={}", path));
    } else if (!aim.coveredBy.empty()) {
        Fail(c, fmt::format("{} lies in front of the object everywhere; path={}", aim.coveredBy,
                            path));
        return std::nullopt;
    }
    return aim.screen;
}

// Press, MoveTo and Let only queue input, so the step that calls them also has to ask for a frame.
// _pressed and _pointer change at once and describe the pointer as it will be after that frame.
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

// The frame count applies only when act returns Next. Again runs exactly one frame and calls act
// once more, and Stop ends the run.
void Driver::Push(std::function<StepEnd()> act, int frames) {
    _steps.push_back({std::move(act), frames});
}

// Adds a step that asks for no frames, so the next step or command follows before the game
// advances. Callers that need a frame set it on _steps.back() right afterwards.
void Driver::PushNow(std::function<void()> f) {
    Push(
        [f = std::move(f)] {
            f();
            return StepEnd::Next;
        },
        0);
}

int Driver::FramesFor(double seconds) const {
    // The cap keeps the conversion within int, whose largest value is 2147483647 on common
    // platforms. With a dt of 0.02, 0.5 s gives 25 frames.
    return static_cast<int>(std::min(std::round(seconds / _config.dt), 2e9));
}

// Called while a command is expanded, when earlier steps have already run, so _pressed is up to
// date.
bool Driver::Needs(const ScriptCommand& c, bool pressed) {
    if (_pressed == pressed) return true;
    Fail(c, pressed ? "the pointer is not pressed (press first)"
                    : "the pointer is still pressed (release first)");
    return false;
}

// Slides the pointer over n frames with one repeated step. The target is looked up again on each
// call, so the path bends after a moving object: with n = 4 the pointer goes 1/4, 2/4, 3/4 and
// then all the way from the start to wherever the target is at that moment.
void Driver::PushMove(const ScriptCommand& c, const std::string& path, bool release) {
    // At least one move, which also keeps the division by n below defined.
    const int n = std::max(1, FramesFor(_config.dragSeconds));
    // The start is where the pointer is when the move begins, not when the
    // line was read (a press before it may have landed elsewhere).
    auto from = std::make_shared<std::optional<Vector2>>();
    // State that must last from call to call sits behind shared pointers, since the lambda is not
    // mutable and cannot change its own captures.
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
            // With release, one more frame follows so the game handles the pointer going up. A
            // plain move needs none, as its last MoveTo already had its frame through Again.
            return StepEnd::Next;
        },
        release ? 1 : 0);
}

// --- one expander per kind of command -----------------------------------------

Driver::Expander Driver::ExpanderOf(Kind kind) {
    // There is no default, so compilers that check enum switches can point out a new Kind without
    // an expander. The return after the switch serves only values outside the cases.
    switch (kind) {
        case Kind::Wait:
            return &Driver::ExpandWait;
        case Kind::WaitUntil:
            return &Driver::ExpandWaitUntil;
        case Kind::Frames:
            return &Driver::ExpandFrames;
        case Kind::Tap:
        case Kind::TapWorld:
            return &Driver::ExpandTap;
        case Kind::Press:
            return &Driver::ExpandPress;
        case Kind::Move:
            return &Driver::ExpandMove;
        case Kind::Release:
            return &Driver::ExpandRelease;
        case Kind::Drag:
            return &Driver::ExpandDrag;
        case Kind::Expect:
            return &Driver::ExpandExpect;
        case Kind::Clock:
            return &Driver::ExpandClock;
        case Kind::Screenshot:
            return &Driver::ExpandScreenshot;
        case Kind::Dump:
            return &Driver::ExpandDump;
        case Kind::Quit:
            return &Driver::ExpandQuit;
        case Kind::Kill:
            return &Driver::ExpandKill;
        case Kind::Background:
        case Kind::Foreground:
            return &Driver::ExpandApp;
        case Kind::Open:
        case Kind::Tip:
            return &Driver::ExpandPoll;
        case Kind::Observe:
            return &Driver::ExpandObserve;
        case Kind::Buy:
        case Kind::Merge:
        case Kind::Sell:
        case Kind::Lucky:
        case Kind::Close:
        case Kind::Button:
        case Kind::Offline:
        case Kind::Booster:
            return &Driver::ExpandAction;
    }
    return &Driver::ExpandWait;
}

// Timed by the frame time stepped, which is shorter while the game starts;
// it ends on the frame nearest to the time asked for.
void Driver::ExpandWait(const ScriptCommand& c) {
    auto until = std::make_shared<std::optional<double>>();
    Push(
        [this, c, until] {
            // The end is fixed on the first call and set half a frame early. With a dt of 0.02 and
            // a wait of 0.1 s the target is 0.09 s on: four frames give 0.08 and go on, the fifth
            // gives 0.10 and ends it. A wait of 0 ends without a frame.
            if (!*until) *until = _elapsed + c.number - _config.dt / 2;
            return _elapsed >= **until ? StepEnd::Next : StepEnd::Again;
        },
        0);
}

void Driver::ExpandFrames(const ScriptCommand& c) {
    // The action itself does nothing; the wait is the step's frame count.
    Push([] { return StepEnd::Next; }, static_cast<int>(c.number));
}

// Frame by frame until the event is seen or the state value reads so; at the
// limit the line fails (a protocol step just answers "until":false).
void Driver::ExpandWaitUntil(const ScriptCommand& c) {
    const bool onEvent = !c.key.empty();
    if (onEvent && !_watch) _watch = std::make_unique<EventWatch>();
    // Only events counted after this mark satisfy the wait, so one that was seen before the
    // command does not end it at once.
    const std::size_t mark = onEvent ? _watch->count() : 0;
    const int limit = FramesFor(c.number);
    auto waited = std::make_shared<int>(0);
    Push(
        [this, c, onEvent, mark, limit, waited] {
            std::string unmet =
                onEvent ? (_watch->SeenSince(mark, c.key) ? "" : "not seen") : CheckExpect(c);
            // The condition is tested before any frame runs and again on the last one, so a limit
            // of 0 still gets one check and success exactly at the limit counts.
            if (unmet.empty() || *waited >= limit) {
                _answer["until"] = unmet.empty();
                if (!unmet.empty() && c.mustHold)
                    Fail(c, onEvent ? fmt::format("wait: no event {} within {} s", c.key, c.number)
                                    : fmt::format("wait: within {} s: {}", c.number, unmet));
                return StepEnd::Next;
            }
            ++*waited;
            return StepEnd::Again;
        },
        0);
}

// The point is fixed here, before the press. Down and up both use it even if the object moves in
// the frame between them.
void Driver::ExpandTap(const ScriptCommand& c) {
    if (!Needs(c, false)) return;
    std::optional<Vector2> at;
    if (c.kind == Kind::Tap) {
        at = Aim(c, c.first);
    } else if (Engine::Camera* cam = Engine::Camera::main()) {
        at = cam->WorldToScreenPoint({static_cast<float>(c.x), static_cast<float>(c.y), 0}).xy();
    } else {
        Fail(c, "tapworld needs a main camera");
    }
    if (!at) return;
    const Vector2 p = *at;
    PushNow([this, p] { Press(p); });
    // back() is the step just pushed. The frame after the press keeps down and up from reaching
    // the game together.
    _steps.back().frames = 1;
    PushNow([this, p] { Let(p); });
    _steps.back().frames = 1;
}

void Driver::ExpandPress(const ScriptCommand& c) {
    if (!Needs(c, false)) return;
    auto at = Aim(c, c.first);
    if (!at) return;
    const Vector2 p = *at;
    PushNow([this, p] { Press(p); });
    _steps.back().frames = 1;
}

void Driver::ExpandMove(const ScriptCommand& c) {
    if (Needs(c, true)) PushMove(c, c.first, /*release=*/false);
}

void Driver::ExpandRelease(const ScriptCommand& c) {
    if (!Needs(c, true)) return;
    PushNow([this] { Let(_pointer); });
    _steps.back().frames = 1;
}

void Driver::ExpandDrag(const ScriptCommand& c) {
    if (!Needs(c, false)) return;
    auto from = Aim(c, c.first);
    // Both ends are aimed at before anything is pressed, so a missing target fails the line with
    // the pointer untouched. If the first end fails, the second is not tried, which avoids a
    // second error for one line.
    auto to = from ? Aim(c, c.second) : std::nullopt;
    if (!from || !to) return;
    const Vector2 a = *from;
    PushNow([this, a] { Press(a); });
    _steps.back().frames = 1;
    PushMove(c, c.second, /*release=*/true);
}

void Driver::ExpandExpect(const ScriptCommand& c) {
    // Checked when the step runs, without a frame of its own, so it reads the state the previous
    // command left behind.
    PushNow([this, c] {
        if (std::string error = CheckExpect(c); !error.empty()) Fail(c, error);
    });
}

void Driver::ExpandClock(const ScriptCommand& c) {
    PushNow([this, c] {
        if (auto r = GameActions::JumpClock(c.number); !r.ok()) Fail(c, "clock: " + r.error);
    });
}

void Driver::ExpandScreenshot(const ScriptCommand& c) {
    PushNow([this, c] {
        std::string error;
        // Without drawing there is nothing to save; saying so beats an empty success.
        if (!Engine::Display::Current())
            Fail(c, "screenshot: nothing is drawn in a headless run");
        else if (!Engine::SaveCurrentScreenshot(c.first, error))
            Fail(c, "screenshot: " + error);
    });
}

void Driver::ExpandDump(const ScriptCommand& c) {
    PushNow([this, c] {
        std::string error;
        if (!Engine::StateDump::WriteFile(c.first, error)) Fail(c, "dump: " + error);
    });
}

void Driver::ExpandQuit(const ScriptCommand&) {
    // Stop makes Pump return false, so no further frame is stepped after the quit request.
    Push([] { return Engine::Application::Quit(), StepEnd::Stop; }, 0);
}

void Driver::ExpandKill(const ScriptCommand&) {
    // Leaves Application::Quit uncalled; _killed makes Finish report DriverEnd::Kill instead of
    // Quit.
    Push([this] { return _killed = true, StepEnd::Stop; }, 0);
}

void Driver::ExpandApp(const ScriptCommand& c) {
    const bool paused = c.kind == Kind::Background;
    PushNow([paused] { Engine::Application::SetPaused(paused); });
}

// open and tip: asked right away, then after every frame while the game is
// still busy with them, up to commandWaitSeconds.
void Driver::ExpandPoll(const ScriptCommand& c) {
    auto poll = std::make_shared<CommandPoll>(StartGameCommand(c));
    auto waited = std::make_shared<int>(0);
    // The poll is asked once before any frame and once after each, so a limit of 3 allows four
    // calls and fails on the fourth if it still waits.
    const int limit = std::max(1, FramesFor(_config.commandWaitSeconds));
    Push(
        [this, c, poll, waited, limit] {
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
            if (++*waited <= limit) return StepEnd::Again;
            Fail(c, fmt::format("{} '{}' still waits after {} s",
                                c.kind == Kind::Open ? "open" : "tip", c.first,
                                _config.commandWaitSeconds));
            return StepEnd::Next;
        },
        0);
}

// What a player does (GameActions). A script's `buy` presses the buy button
// as before: a full yard shows its tip, which is what such scripts check.
void Driver::ExpandAction(const ScriptCommand& c) {
    PushNow([this, c] {
        ActionResult r;
        switch (c.kind) {
            case Kind::Buy:
                if (!_config.control) {
                    std::string error;
                    // The command is asked only once here. Failed alone counts as an error; a
                    // Waiting answer passes.
                    if (StartGameCommand(c)(error) == CommandState::Failed) r.error = error;
                } else {
                    r = GameActions::Buy();
                }
                break;
            case Kind::Merge:
                r = GameActions::Merge(c.a, c.b);
                break;
            case Kind::Sell:
                r = GameActions::Sell(c.a);
                break;
            case Kind::Lucky:
                r = GameActions::TapLuckyCat();
                break;
            case Kind::Close:
                r = GameActions::ClosePanel(c.first);
                break;
            case Kind::Button:
                r = GameActions::PressButton(c.first, c.a);
                break;
            case Kind::Offline:
                r = GameActions::TakeOfflineAward(c.a != 0);
                break;
            case Kind::Booster: {
                Booster b = Booster::AutoMerge;
                ParseBooster(c.first, b);
                r = GameActions::StartBooster(b);
                break;
            }
            // Not reached through ExpanderOf, which sends only the kinds listed above.
            default:
                break;
        }
        if (!r.ok()) Fail(c, r.error);
    });
}

void Driver::ExpandObserve(const ScriptCommand&) {
    // Replaces the whole answer object; Answer() then copies its members into the reply.
    PushNow([this] { _answer = ToJson(Observe()); });
}

// --- the run -----------------------------------------------------------------------

void Driver::Answer() {
    // The ordered type keeps members in the order written: ok, error, the command's own values,
    // events, time. The command's values may not overwrite ok.
    nlohmann::ordered_json out;
    out["ok"] = _currentError.empty();
    if (!_currentError.empty()) out["error"] = _currentError;
    for (auto& [key, value] : _answer.items())
        if (key != "ok") out[key] = value;
    // Must come before Take(): a command such as buy runs no frame, so its changes came after the
    // last look in Tick and would otherwise be missing from its own answer.
    _watch->Look();  // what the command itself changed
    out["events"] = _watch->Take();
    out["time"] = std::round(Engine::Time::time * 1e6) / 1e6;
    _config.control->Answer(out);
    // Clearing all three keeps one command's error or values out of the next answer.
    _current.reset();
    _currentError.clear();
    _answer = nlohmann::json::object();
}

// Returns false only when the script is used up and there is no control channel. True does not
// promise new steps: an expander that failed pushes none, and Pump simply asks again.
bool Driver::NextCommand() {
    if (_next < _config.script.size()) {
        const ScriptCommand& c = _config.script[_next++];
        (this->*ExpanderOf(c.kind))(c);
        return true;
    }
    if (!_config.control) return false;
    // Pump gets here only with no steps and no frames left, so the answer covers everything the
    // command did.
    if (_current) Answer();
    _current = _config.control->Next();
    // The end of the input quits as a user would; nobody waits for an answer.
    if (!_current)
        ExpandQuit(ScriptCommand());
    else
        (this->*ExpanderOf(_current->kind))(*_current);
    return true;
}

// Carries out script steps until one asks for frames; false to stop the run.
bool Driver::Pump() {
    while (_framesToRun == 0) {
        if (_steps.empty()) {
            // True, because running out of commands does not stop the game; Tick decides whether
            // the run goes on.
            if (!NextCommand()) return true;
            continue;
        }
        Step s = std::move(_steps.front());
        _steps.pop_front();
        switch (s.act()) {
            case StepEnd::Stop:
                // A quit or kill is answered before the run ends.
                if (_config.control && _current) Answer();
                return false;
            case StepEnd::Again:
                // Back to the front, so that the later steps of the same command keep waiting
                // behind it.
                _steps.push_front(std::move(s));
                _framesToRun = 1;
                break;
            case StepEnd::Next:
                // With 0 the loop goes on at once, so several steps or whole commands can be
                // carried out between two frames.
                _framesToRun = s.frames;
                break;
        }
    }
    return true;
}

void Driver::Watch() {
    if (_watch) _watch->Look();
}

// One frame of the run: commands first, then the reasons to end, then the game step. Returns false
// once the run is over and keeps doing so on later calls. A caller may pass its own frame time;
// otherwise the configured dt is used.
bool Driver::Tick(std::optional<double> realDt) {
    if (_ended) return false;
    const bool driven = _config.hasScript || _config.control;
    if (driven && !Pump()) return End();
    const bool scriptDone = !_config.hasScript ||
                            (_steps.empty() && _framesToRun == 0 && _next >= _config.script.size());
    if (Engine::Application::quitRequested()) return End();
    if (LimitReached(scriptDone)) return End();
    const bool limited = _config.frameLimit || _config.secondsLimit;
    // A script without limits ends the run with its last line. With a frame or seconds limit the
    // game plays on until that is reached, and with a control channel the commands decide.
    if (scriptDone && _config.hasScript && !_config.control && !limited) return End();
    double dt = realDt.value_or(_config.dt);
    // A platform that passes its own frame time keeps it.
    if (!realDt && _config.starting && _config.starting()) dt = std::min(dt, kStartupDt);
    _runtime.Step(dt);
    _elapsed += dt;
    ++_result.frames;
    // Counted down only after the step, so a request for one frame is met by exactly this one.
    if (_framesToRun > 0) --_framesToRun;
    // Looking after each frame lets a wait for an event see it at the next Pump.
    Watch();
    return true;
}

bool Driver::LimitReached(bool scriptDone) const {
    // The first frame that reaches the seconds (less rounding noise) is the last.
    const bool reached = (_config.frameLimit && _result.frames >= *_config.frameLimit) ||
                         (_config.secondsLimit && _elapsed >= *_config.secondsLimit - 1e-9);
    // Adding dt many times drifts: ten frames of 0.1 sum to just under 1.0, and the 1e-9 slack
    // above still ends a limit of 1 s at the tenth frame. The warning is only for a script that is
    // cut short.
    if (reached && !scriptDone) {
        // _next already points past the line that was started last, hence the step back; 0 means
        // no line has started.
        int line = _next > 0 ? _config.script[_next - 1].line : 0;
        KLog::W(kTag, fmt::format("frame limit reached before the script ended; line={}", line));
    }
    return reached;
}

bool Driver::End() {
    _ended = true;
    return false;
}

// Also marks the run as ended, so a later Tick does nothing.
DriverResult Driver::Finish() {
    _ended = true;
    _result.end = _killed ? DriverEnd::Kill : DriverEnd::Quit;
    return _result;
}

DriverResult Driver::Run() {
    using Clock = std::chrono::steady_clock;
    const auto frameTime =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_config.dt));
    // Each due time is built on the one before rather than on the current time, so small sleeping
    // errors do not add up. With frames of 20 ms, falling more than 200 ms behind restarts the
    // schedule from now. An unpaced run never sleeps.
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
