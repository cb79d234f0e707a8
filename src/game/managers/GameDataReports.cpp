#include "game/managers/GameDataReports.h"

#include "game/tasks/DailyTasksEventsManager.h"

namespace Quillo::Scripts::Game::Managers {

void GameDataReports::ReportTask(Tasks::DailyTaskType type, int amount) {
    Tasks::DailyTasksEventsManager::Invoke(type, amount);
    OnTaskReported.Invoke(type, amount);
}

void GameDataReports::SendAnalytics(const AnalyticsEventRecord& record) {
    // The analytics hub takes these once its event records exist.
    OnAnalyticsSent.Invoke(record);
}

}  // namespace Quillo::Scripts::Game::Managers
