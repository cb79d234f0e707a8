/*
 * Hands each daily task report to the task event table first, and then to its own listeners.
 */
#include "game/managers/GameDataReports.h"

#include "game/tasks/DailyTasksEventsManager.h"

namespace Quillo::Scripts::Game::Managers {

void GameDataReports::ReportTask(Tasks::DailyTaskType type, int amount) {
    Tasks::DailyTasksEventsManager::Invoke(type, amount);
    OnTaskReported.Invoke(type, amount);
}

}  // namespace Quillo::Scripts::Game::Managers
