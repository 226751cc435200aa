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
// A line that cannot do what it says (no such object, a failed `expect`, a
// panel that does not open) is logged with its line number and counted in
// DriverResult::failedCommands; the run goes on.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/math/Vector.h"

namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine

namespace Nimbra::App {

struct DriverConfig {
    double dt = 1.0 / 60.0;
    std::optional<long long> frameLimit;  // none: until the script ends or a quit request
    std::vector<ScriptCommand> script;
    bool hasScript = false;
    int dragFrames = 10;  // frames of movement of a `move` or a `drag`
    // Frames an `open` or `tip` line may wait for the game before it fails.
    int commandWaitFrames = 600;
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
    Driver(Engine::Runtime& runtime, DriverConfig config);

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
    // (no camera for a scene object).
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
    bool Pump();
    bool End();  // marks the run ended; false, for Tick to return
    void Expand(const ScriptCommand& c);
    void Push(std::function<StepEnd()> act, int frames);
    // The pointer slides from where it is onto `path` over dragFrames frames,
    // following the target; then lets go on it when `release` is set.
    void PushMove(const ScriptCommand& c, const std::string& path, bool release);
    std::optional<Engine::Vector2> Aim(const ScriptCommand& c, const std::string& path);
    void Fail(const ScriptCommand& c, const std::string& what);
    void Press(Engine::Vector2 at);
    void MoveTo(Engine::Vector2 at);
    void Let(Engine::Vector2 at);

    Engine::Runtime& _runtime;
    DriverConfig _config;
    std::deque<Step> _steps;
    std::size_t _next = 0;
    long long _framesToRun = 0;
    bool _killed = false;
    bool _ended = false;
    bool _pressed = false;
    Engine::Vector2 _pointer;
    DriverResult _result;
};

}  // namespace Nimbra::App
