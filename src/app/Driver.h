#pragma once
// Runs the game's frames for the binary: a fixed real dt per frame, an
// optional frame limit, and a script of inputs and commands executed between
// frames. Taps press in one frame and release in the next, through the input
// state, so UI buttons and the game's drag handler see them as a player's.
// A tap aims at a UI element's rect centre through its canvas, or at a scene
// object's position through the main camera.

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
    int dragFrames = 10;  // frames of movement between press and release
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
    DriverResult Run();

    // Where a tap on `o` lands on the screen; null when it cannot be aimed at
    // (no camera for a scene object).
    static std::optional<Engine::Vector2> ScreenPointOf(const Engine::GameObject& o);

private:
    struct Step {
        std::function<bool()> act;  // false: stop the run (quit or kill)
        int frames = 0;             // frames to run after it
    };
    bool Pump();
    void Expand(const ScriptCommand& c);
    std::optional<Engine::Vector2> Aim(const ScriptCommand& c, const std::string& path);
    void Fail(const ScriptCommand& c, const std::string& what);

    Engine::Runtime& _runtime;
    DriverConfig _config;
    std::deque<Step> _steps;
    std::size_t _next = 0;
    long long _framesToRun = 0;
    bool _killed = false;
    DriverResult _result;
};

}  // namespace Nimbra::App
