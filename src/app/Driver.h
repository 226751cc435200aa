#pragma once
// Runs the game's frames for the binary: a fixed real dt per frame, an
// optional frame limit, and a script of inputs and commands executed between
// frames. Input goes through the input state, so UI buttons and the game's
// drag handler see it as a player's: a tap presses in one frame and releases
// in the next; `press` holds the pointer down, `move` slides it over frames
// onto an object, `release` lets go where it is; `drag` is press, move and
// release in one line. An aim is taken when the pointer goes there: a move
// or drag follows a target that walks meanwhile and lets go on the target's
// position at that moment. A tap aims at a UI element's rect centre through
// its canvas, or at a scene object's position through the main camera.
//
// A tap, press or drag on a scene object with a collider (a cat) aims at a
// point where that collider is the front-most one, so the lucky or wild cat
// standing in front is not grabbed instead. Drags and the waits of `open`
// and `tip` are timed in seconds, so they last as long at any frame step.
//
// A line that cannot do what it says (no such object, a failed `expect`, a
// panel that does not open) is logged with its line number and counted in
// DriverResult::failedCommands; the run goes on.
//
// With a control channel (`--control`) the commands come live, one a line,
// once the script (if any) has run out; each is answered when its steps are
// done, with the events seen meanwhile (EventWatch), and a failed one is
// answered with its error instead of being counted. The end of the input
// quits as a user would.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Script.h"
#include "engine/math/Vector.h"

namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine

namespace Nimbra::App {

class ControlChannel;
class EventWatch;

struct DriverConfig {
    double dt = 1.0 / 60.0;
    std::optional<long long> frameLimit;  // none: until the script ends or a quit request
    std::optional<double> secondsLimit;   // the same in seconds of frame time
    // True while the game is still starting: frames are then stepped at most
    // kStartupDt long, so the start-up takes as long at any --dt (its steps
    // each wait for a frame). None for a test scene and a scripted run.
    std::function<bool()> starting;
    std::vector<ScriptCommand> script;
    bool hasScript = false;
    double dragSeconds = 1.0 / 6.0;  // the movement of a `move` or a `drag`
    // How long an `open` or `tip` line may wait for the game before it fails.
    double commandWaitSeconds = 10;
    // The control protocol's commands and answers; none: a script run.
    std::shared_ptr<ControlChannel> control;
    // Run in real time: each frame lasts at least dt of wall time.
    bool paced = false;
};

enum class DriverEnd { Quit, Kill };

struct DriverResult {
    DriverEnd end = DriverEnd::Quit;
    long long frames = 0;
    int failedCommands = 0;  // script lines that could not be carried out (logged)
};

class Driver {
public:
    static constexpr double kStartupDt = 1.0 / 60.0;

    Driver(Engine::Runtime& runtime, DriverConfig config);
    ~Driver();

    // Runs every frame until the run ends, paced when the config asks, and
    // returns how it ended: Tick until false, then Finish.
    DriverResult Run();

    // One frame: carries out the script steps due, then steps the runtime by
    // `realDt` (default: the config's dt). False once the run has ended (a
    // quit, a kill, the frame limit or the script's end); no frame ran then,
    // and every later call is false too. For a platform that owns the loop.
    bool Tick(std::optional<double> realDt = std::nullopt);

    // How the run ended; call once Tick returned false.
    DriverResult Finish();

    // Where a tap on `o` lands on the screen; null when it cannot be aimed at
    // (no camera for a scene object). On an object with a collider: a point
    // where its collider is the front-most one, else its collider's centre.
    static std::optional<Engine::Vector2> ScreenPointOf(const Engine::GameObject& o);

private:
    // What a step asks for after it ran.
    enum class StepEnd {
        Next,   // done: run its frames, then the next step
        Again,  // run one frame, then this step once more
        Stop    // end the run (quit or kill)
    };
    struct Step {
        std::function<StepEnd()> act;
        int frames = 0;  // frames to run after it
    };
    using Expander = void (Driver::*)(const ScriptCommand&);
    static Expander ExpanderOf(ScriptCommand::Kind kind);

    bool Pump();
    bool End();  // marks the run ended; false, for Tick to return
    // The next command once the steps of the last are done; false when none is left.
    bool NextCommand();
    void Answer();  // control: answers the command whose steps are done
    void Push(std::function<StepEnd()> act, int frames);
    // A step that runs `f` once and goes on at once.
    void PushNow(std::function<void()> f);
    int FramesFor(double seconds) const;
    // Whether the frame or seconds limit is reached (said in the log when the script is not done).
    bool LimitReached(bool scriptDone) const;
    // Lines that need the pointer up (false) or down (true); fails the line otherwise.
    bool Needs(const ScriptCommand& c, bool pressed);

    // One per kind of command (ExpanderOf): puts the command's steps in the queue.
    void ExpandWait(const ScriptCommand& c);
    void ExpandWaitUntil(const ScriptCommand& c);
    void ExpandFrames(const ScriptCommand& c);
    void ExpandTap(const ScriptCommand& c);
    void ExpandPress(const ScriptCommand& c);
    void ExpandMove(const ScriptCommand& c);
    void ExpandRelease(const ScriptCommand& c);
    void ExpandDrag(const ScriptCommand& c);
    void ExpandExpect(const ScriptCommand& c);
    void ExpandClock(const ScriptCommand& c);
    void ExpandScreenshot(const ScriptCommand& c);
    void ExpandDump(const ScriptCommand& c);
    void ExpandQuit(const ScriptCommand& c);
    void ExpandKill(const ScriptCommand& c);
    void ExpandApp(const ScriptCommand& c);     // background, foreground
    void ExpandPoll(const ScriptCommand& c);    // open, tip: wait for the game
    void ExpandAction(const ScriptCommand& c);  // buy, merge, sell, ...: GameActions
    void ExpandObserve(const ScriptCommand& c);

    // The pointer slides from where it is onto `path` over dragFrames frames,
    // following the target; then lets go on it when `release` is set.
    void PushMove(const ScriptCommand& c, const std::string& path, bool release);
    std::optional<Engine::Vector2> Aim(const ScriptCommand& c, const std::string& path);
    void Fail(const ScriptCommand& c, const std::string& what);
    // Looks for the events after a frame when something watches them.
    void Watch();
    void Press(Engine::Vector2 at);
    void MoveTo(Engine::Vector2 at);
    void Let(Engine::Vector2 at);

    Engine::Runtime& _runtime;
    DriverConfig _config;
    std::deque<Step> _steps;
    std::size_t _next = 0;
    long long _framesToRun = 0;
    double _elapsed = 0;  // frame time stepped so far
    bool _killed = false;
    bool _ended = false;
    bool _pressed = false;
    Engine::Vector2 _pointer;
    DriverResult _result;
    // Made when the control channel or a `wait … until event` line needs it.
    std::unique_ptr<EventWatch> _watch;
    // Control: the command being carried out, its first error and its answer's members.
    std::optional<ScriptCommand> _current;
    std::string _currentError;
    nlohmann::json _answer = nlohmann::json::object();
};

}  // namespace Nimbra::App
