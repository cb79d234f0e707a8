#pragma once
// The three daily tasks: drawn from the seed when 24 hours have passed since the last
// draw, resumed with their progress at launch, completed once each, replaced the next day.
#include "game/data/DailyTaskType.h"
#include "game/events/BusEvents.h"
#include "game/tasks/DailyTask.h"
#include "platform/core/Clock.h"
#include "platform/core/Event.h"

#include <map>
#include <memory>
#include <vector>

namespace Quillo::Scripts::Game::Interactables {
class InteractableObject;
}

namespace Quillo::Scripts::Game::Tasks {

class DailyTasksManager {
public:
    static constexpr int MaxTasksAmount = 3;
    static constexpr int DefaultSeed = 999;

    static void Initialize();
    static void ResetStatics();

    // Renews the set when a day has passed since the last draw (or none is active).
    static void CheckTasks();
    static void UpdateTasks();
    static void CalculateTasks();
    static void ActivateTasks();
    static void DeactivateTasks();

    // The distinct objects the rope touched per interaction kind, since the last completed
    // level; an active task of that kind completes when enough of them were touched.
    static void SetInteract(DailyTaskType type, const Interactables::InteractableObject* obj);
    static void CheckInteractsEvents(DailyTaskType type);
    static int InteractsCount(DailyTaskType type);
    static void ResetInteracts();

    static void ActivateNotificationIndicator();
    static void DeactivateNotificationIndicator();
    static void TaskComplete();
    static void UseDailyTask(const Events::UseDailyTaskEvent& data);

    static const std::vector<DailyTaskType>& ActiveTasksTypes() { return activeTasksTypes; }
    static bool CanShowNotification() { return canShowNotification; }
    static int DailyTasksSeed() { return dailyTasksSeed; }
    static Engine::DateTime LastDayTasks() { return _lastDayTasks; }
    // The live task of a kind that has a definition in "Daily Tasks"; null otherwise.
    static DailyTask* Task(DailyTaskType type);

    static inline Engine::Event<> OnNotificationIndicatorStateUpdate;

private:
    static void SaveActiveTypes();
    static void ToggleInteractionDebug();

    static inline std::map<DailyTaskType, std::unique_ptr<DailyTask>> tasks;
    static inline std::vector<DailyTaskType> activeTasksTypes;
    static inline Engine::DateTime _lastDayTasks = Engine::DateTime::MinValue();
    static inline int dailyTasksSeed = DefaultSeed;
    static inline bool canShowNotification = false;
    static inline bool _debugIsActive = false;
};

}  // namespace Quillo::Scripts::Game::Tasks
