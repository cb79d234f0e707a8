#include "game/reward/DailyRewardManager.h"

namespace Quillo::Scripts::Game::Reward {

void DailyRewardManager::Initialize() {}
void DailyRewardManager::ResetStatics() {}

}  // namespace Quillo::Scripts::Game::Reward
