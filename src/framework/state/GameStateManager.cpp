/*
 * Holds the process-wide state and tells listeners when it really changes; setting the value
 * already held ends early.
 */
#include "framework/state/GameStateManager.h"

namespace Vantor::Scripts::Systems::State {

const char* ToString(GameState state) {
    switch (state) {
        case GameState::None: return "None";
        case GameState::Menu: return "Menu";
        case GameState::PreGame: return "PreGame";
        case GameState::Game: return "Game";
        case GameState::LevelComplete: return "LevelComplete";
        case GameState::LevelFailed: return "LevelFailed";
    }
    // Reached only by a number outside the enum, which then reads the same as None.
    return "None";
}

void GameStateManager::SetCurrentState(GameState value) {
    if (value == currentState) return;
    currentState = value;
    OnGameStateChange.Invoke(value);
}

void GameStateManager::ResetStatics() {
    // Listeners are not told of this return to None.
    currentState = GameState::None;
    OnGameStateChange.Reset();
}

}  // namespace Vantor::Scripts::Systems::State
