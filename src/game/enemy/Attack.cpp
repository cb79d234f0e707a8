/*
 * Turns the attack clip's LevelFailed event into the lost-level game state, and reports other
 * event names as not handled.
 */
#include "game/enemy/Attack.h"
#include "game/FrameworkNames.h"

#include "framework/state/GameStateManager.h"

namespace Quillo::Scripts::Game::Enemy {

using Systems::State::GameState;
using Systems::State::GameStateManager;

void Attack::LevelFailed() {
    // The check keeps a second strike from setting the state again.
    if (GameStateManager::CurrentState() != GameState::LevelFailed) GameStateManager::SetCurrentState(GameState::LevelFailed);
}

bool Attack::OnAnimationEvent(const std::string& method, const Engine::AnimationEventArg&) {
    if (method != "LevelFailed") return false;
    LevelFailed();
    return true;
}

}  // namespace Quillo::Scripts::Game::Enemy
