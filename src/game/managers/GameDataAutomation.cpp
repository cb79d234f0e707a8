#include "game/managers/GameDataAutomation.h"

#include "game/managers/GameDataManager.h"
#include "platform/automation/Automation.h"

namespace Quillo::Scripts::Game::Managers {

void RegisterGameDataAutomation() {
    Engine::Automation::RegisterStateField("level", [] { return Engine::Automation::Json(GameDataManager::CurrentLevel()); });
    Engine::Automation::RegisterStateField("locationIndex",
                                           [] { return Engine::Automation::Json(GameDataManager::CurrentLocationIndex()); });
}

}  // namespace Quillo::Scripts::Game::Managers
