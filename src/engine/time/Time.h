#pragma once
// The frame's clocks, written by Runtime::Step at the start of every frame and
// read by everyone. Game time is frame time scaled by timeScale (0 freezes it);
// unscaled time is frame time as the frame loop received it. Main thread only.

namespace Engine {

struct Time {
    // Game seconds of this frame (realDt * timeScale).
    static inline float deltaTime = 0;
    // Real seconds of this frame, whatever the time scale.
    static inline float unscaledDeltaTime = 0;
    // Multiplier from real to game time; 0 freezes game time, fixed steps and
    // game-time waits. Writable by anyone; read at the start of each frame.
    static inline float timeScale = 1;
    // Game seconds per fixed step.
    static inline float fixedDeltaTime = 0.02f;
    // Frames begun since the runtime was made (1 during the first frame).
    static inline int frameCount = 0;
    // Game seconds since start-up, at the start of this frame.
    static inline double time = 0;
    // Real seconds since start-up, at the start of this frame.
    static inline double unscaledTime = 0;
    // Real seconds since start-up; advances with the frames here as well.
    static inline double realtimeSinceStartup = 0;
    // Game time of the fixed step being run (or last run).
    static inline double fixedTime = 0;

    // Back to the start-up values (a new Runtime does this).
    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        timeScale = 1;
        fixedDeltaTime = 0.02f;
        frameCount = 0;
        time = unscaledTime = realtimeSinceStartup = fixedTime = 0;
    }
};

}  // namespace Engine
