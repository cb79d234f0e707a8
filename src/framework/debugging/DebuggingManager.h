#pragma once
#include "platform/core/Component.h"
#include "platform/core/Types.h"

namespace Vantor::Scripts::Systems::Debugging {

// Brings up the debugging tools before any manager launches: the logger switch from the
// settings and, only when logging is on, the console, the FPS overlay and the corner
// double-tap gestures.
class DebuggingManager {
public:
    static constexpr const char* SettingsPath = "Debugging System/Settings";
    static constexpr const char* ConsoleTemplate = "Debugging System/LunarConsole";
    static constexpr const char* FpsCounterTemplate = "Debugging System/Advanced FPS Counter";

    static void InitializeDebuggers();
    static void ResetStatics();
    static bool IsInitialized() { return isInitialized; }

private:
    static inline bool isInitialized = false;
};

// Double taps in three corners: top left toggles the FPS overlay, top right shows the
// console, bottom left hides or shows the game's interface.
class DebuggingManagerBehaviour : public Engine::Behaviour {
public:
    static constexpr double MaxIntervalBetweenTaps = 400.0;  // milliseconds
    static constexpr float Offset = 0.07f;                   // fraction of the screen

    const char* TypeName() const override { return "DebuggingManagerBehaviour"; }
    unsigned WantedFrameHooks() const override { return kUpdate; }
    void Awake() override;
    void Update() override;
    void EnableConsole();

    // One release at a screen fraction (x, y from the bottom) at a time in milliseconds.
    void HandleRelease(double nowMs, float x, float y);

private:
    double lastTapTime = -1e12;
    Engine::Vector2 dynamicOffset{Offset, Offset};
};

}  // namespace Vantor::Scripts::Systems::Debugging
