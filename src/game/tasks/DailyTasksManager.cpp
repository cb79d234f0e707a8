#include "game/tasks/DailyTasksManager.h"

namespace Quillo::Scripts::Game::Tasks {

void DailyTasksManager::Initialize() {}
void DailyTasksManager::ResetStatics() {}

}  // namespace Quillo::Scripts::Game::Tasks
