/*
 * Turns kill counts into a payout, with ForWin building on ForLoss so that the kill part has a
 * single formula.
 */
#include "game/session/LevelMoney.h"
#include "game/managers/GameDataManager.h"
#include "game/session/GameManager.h"

namespace Quillo::Scripts::Game::Session {

using Managers::GameDataManager;

int LevelMoney::ForLoss(int enemiesDead, int bossesDead) {
    return enemiesDead * GameDataManager::MoneyForEnemy + bossesDead * GameDataManager::MoneyForBoss;
}

int LevelMoney::ForWin(int enemiesDead, int bossesDead) { return ForLoss(enemiesDead, bossesDead) + GameDataManager::MoneyForLevel; }

// Call these before the next session's Start, which sets both counters back to zero.
int LevelMoney::Won() { return ForWin(GameManager::EnemiesDead, GameManager::BossesDead); }
int LevelMoney::Lost() { return ForLoss(GameManager::EnemiesDead, GameManager::BossesDead); }

}  // namespace Quillo::Scripts::Game::Session
