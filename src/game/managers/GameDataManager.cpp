#include "game/managers/GameDataManager.h"

namespace Quillo::Scripts::Game::Managers {

void GameDataManager::Initialize() {}
void GameDataManager::ResetStatics() {}

}  // namespace Quillo::Scripts::Game::Managers
