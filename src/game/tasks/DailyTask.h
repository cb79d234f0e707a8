#pragma once
// The live state of one daily task kind: the variant chosen for today, the progress and
// whether it is done. The authored definition (TaskData, "Daily Tasks/") stays read-only.
#include "game/data/TaskData.h"
#include "platform/core/Event.h"

#include <string>

namespace Quillo::Scripts::Game::Tasks {

class DailyTask {
public:
    explicit DailyTask(const TaskData* data) : data_(data) {}
    DailyTask(const DailyTask&) = delete;
    DailyTask& operator=(const DailyTask&) = delete;

    // Loads the progress, draws the variant (one draw of the shared generator) and
    // subscribes to its kind's reports.
    void Activate();
    // Reports an unfinished task as overdue and clears its saved progress.
    void Deactivate();
    void Subscribe();
    void Unsubscribe();
    void SetAmount(int amount);

    Tasks::DailyTaskType DailyTaskType() const { return data_->DailyTaskType(); }
    const std::string& Description() const { return description; }
    int MoneyReward() const { return moneyReward; }
    int TargetAmount() const { return targetAmount; }
    int ActiveAmount() const { return _activeAmount; }
    int RandomValue() const { return _randomValue; }
    bool Completed() const { return completed; }
    bool IsActive() const { return active; }

    Engine::Event<> OnTaskComplete;
    // The completion pop-up queues what arrives here.
    static inline Engine::Event<DailyTask*> ShowTaskNotificationAction;

private:
    void GetReward();
    void ShowNotification();
    std::string KindName() const;

    const TaskData* data_;
    int _activeAmount = 0;
    int _randomValue = 0;
    std::string description;
    int moneyReward = 0;
    int targetAmount = 1;
    bool completed = false;
    bool active = false;
    bool subscribed = false;
};

}  // namespace Quillo::Scripts::Game::Tasks
