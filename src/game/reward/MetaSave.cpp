#include "game/reward/MetaSave.h"

#include "framework/currency/GameCurrencyManager.h"

namespace Quillo::Scripts::Game::Reward {

void MetaSave::Commit(const std::function<void()>& writes) {
    if (writes) writes();
    Vantor::Scripts::Systems::Currency::GameCurrencyManager::SaveCurrencyAmount();
}

}  // namespace Quillo::Scripts::Game::Reward
