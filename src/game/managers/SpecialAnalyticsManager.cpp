#include "game/managers/SpecialAnalyticsManager.h"

namespace Quillo::Scripts::Game::Managers {

void SpecialAnalyticsManager::Initialize() {}
void SpecialAnalyticsManager::ResetStatics() {}

}  // namespace Quillo::Scripts::Game::Managers
