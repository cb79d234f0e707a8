#include "game/tasks/DailyTasksEventsManager.h"

namespace Quillo::Scripts::Game::Tasks {

void DailyTasksEventsManager::Initialize() {}
void DailyTasksEventsManager::ResetStatics() {}

}  // namespace Quillo::Scripts::Game::Tasks
