#pragma once
// A button's way to start the level again: every tween stopped, the game scene reloaded
// (the location already loaded stays as it is).
#include "platform/core/Component.h"

namespace Quillo::Scripts::UI {

class RestartScene : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "RestartScene"; }
    unsigned WantedFrameHooks() const override { return 0; }
    void Restart();
};

}  // namespace Quillo::Scripts::UI
