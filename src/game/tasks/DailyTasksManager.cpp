#include "game/tasks/DailyTasksManager.h"

namespace Quillo::Scripts::Game::Tasks {

void DailyTasksManager::Initialize() {}
void DailyTasksManager::ResetStatics() {}
// Clears the per-level interaction lists once they exist.
void DailyTasksManager::ResetInteracts() {}

}  // namespace Quillo::Scripts::Game::Tasks
