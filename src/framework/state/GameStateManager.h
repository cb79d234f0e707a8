#pragma once
#include "framework/state/GameState.h"
#include "platform/core/Event.h"

namespace Vantor::Scripts::Systems::State {

// The one game state of the application and its change event. Process-wide: it is not
// reset when the scene reloads.
class GameStateManager {
public:
    static GameState CurrentState() { return currentState; }
    // Same value: nothing happens. Otherwise the state is stored first, then the event runs.
    static void SetCurrentState(GameState value);

    static inline Engine::Action<GameState> OnGameStateChange;

    static void ResetStatics();

private:
    static inline GameState currentState = GameState::None;
};

}  // namespace Vantor::Scripts::Systems::State
