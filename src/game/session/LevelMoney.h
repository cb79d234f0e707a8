#pragma once
// The level's money rule: a won level pays MoneyForLevel plus MoneyForEnemy per robot and
// MoneyForBoss per boss killed; a lost one pays only for the kills. The end screens show
// and pay what this says.
namespace Quillo::Scripts::Game::Session {

struct LevelMoney {
    static int ForWin(int enemiesDead, int bossesDead);
    static int ForLoss(int enemiesDead, int bossesDead);
    // The same for this attempt's counters (GameManager::EnemiesDead, BossesDead).
    static int Won();
    static int Lost();
};

}  // namespace Quillo::Scripts::Game::Session
