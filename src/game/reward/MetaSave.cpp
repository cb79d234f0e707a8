/*
 * Runs the caller's saves and the money save inside one SaveManager transaction.
 */
#include "game/reward/MetaSave.h"

#include "framework/currency/GameCurrencyManager.h"
#include "framework/save/SaveManager.h"

namespace Quillo::Scripts::Game::Reward {

void MetaSave::Commit(const std::function<void()>& writes) {
    // Declared first so that both saves fall within its lifetime.
    Vantor::Scripts::Systems::Save::SaveManager::Transaction together;
    if (writes) writes();
    Vantor::Scripts::Systems::Currency::GameCurrencyManager::SaveCurrencyAmount();
}

}  // namespace Quillo::Scripts::Game::Reward
