#pragma once
#include "platform/core/Component.h"

namespace Vantor::Scripts::Systems::Debugging {

// The console's presence in the game: while one lives, the console may be drawn and opened.
class DebugConsoleHost : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "DebugConsoleHost"; }
    unsigned WantedFrameHooks() const override { return 0; }
    void OnEnable() override { ++live; }
    void OnDisable() override { --live; }
    static bool Available() { return live > 0; }

private:
    static inline int live = 0;
};

// The frames-per-second overlay, in the mode its template sets (0 disabled, 2 shown).
class FpsCounterHost : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "FpsCounterHost"; }
    unsigned WantedFrameHooks() const override { return 0; }
    void Awake() override;
    int operationMode = 0;
};

}  // namespace Vantor::Scripts::Systems::Debugging
