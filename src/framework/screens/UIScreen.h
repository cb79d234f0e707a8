#pragma once
#include "framework/state/GameState.h"
#include "platform/core/Component.h"

namespace Vantor::Scripts::UI {

// A full-screen panel bound to one game state. Screens derive from it.
class UIScreen : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "UIScreen"; }
    unsigned WantedFrameHooks() const override { return 0; }

    Systems::State::GameState State() const { return state; }
    Systems::State::GameState state = Systems::State::GameState::None;  // set in the template
};

}  // namespace Vantor::Scripts::UI
