#include "game/tasks/DailyTasksEventsManager.h"

namespace Quillo::Scripts::Game::Tasks {

void DailyTasksEventsManager::Initialize() {}
void DailyTasksEventsManager::ResetStatics() {}
// Reaches the active tasks once they exist.
void DailyTasksEventsManager::Invoke(DailyTaskType, int) {}

}  // namespace Quillo::Scripts::Game::Tasks
