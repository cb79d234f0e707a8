/*
 * Holds the clocks game code reads, as static state shared by the whole program. BeginFrame moves
 * the frame clocks, AdvanceFixed moves the fixed clock by one step, and EnterFixed chooses which
 * of the two deltaTime and time report. The unscaled values stay on the frame clock even inside a
 * fixed step.
 */
#pragma once

namespace Engine {

// Frame timing, read by game code as the engine's Time. The world advances it.
class Time {
public:
    // Lets the same movement code run in either phase: by default it reads 0.02 inside a fixed
    // step.
    static float deltaTime() { return inFixed_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    // A zero or negative step is ignored and the old one kept, so AdvanceFixed moves time forward.
    static void SetFixedDeltaTime(float v) { fixedDeltaTime_ = v > 0 ? v : fixedDeltaTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float v) { timeScale_ = v < 0 ? 0 : v; }
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static void SetMaximumDeltaTime(float v) { maximumDeltaTime_ = v; }
    static double time() { return inFixed_ ? fixedTime_ : time_; }
    static double fixedTime() { return fixedTime_; }
    static double unscaledTime() { return unscaledTime_; }
    static double realtimeSinceStartup() { return realtime_; }
    static long frameCount() { return frameCount_; }
    static bool inFixedTimeStep() { return inFixed_; }

    // Called by the world only.
    static void Reset();
    static void BeginFrame(double realDelta);
    static void EnterFixed(bool on) { inFixed_ = on; }
    static void AdvanceFixed() { fixedTime_ += fixedDeltaTime_; }

private:
    static inline float deltaTime_ = 0, unscaledDeltaTime_ = 0, fixedDeltaTime_ = 0.02f;
    static inline float timeScale_ = 1, maximumDeltaTime_ = 1.f / 3.f;
    static inline double time_ = 0, fixedTime_ = 0, unscaledTime_ = 0, realtime_ = 0;
    static inline long frameCount_ = 0;
    static inline bool inFixed_ = false;
};

}  // namespace Engine
