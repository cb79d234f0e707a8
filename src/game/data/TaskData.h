#pragma once
// A daily task kind as authored in "Daily Tasks/": its variants. The task's live state
// (chosen variant, progress, completion) and its operations come with the daily tasks
// work, next to this definition; the asset itself stays read-only.
#include "game/data/DailyTaskType.h"
#include "platform/assets/Fields.h"

#include <string>
#include <vector>

namespace Quillo::Scripts::Game::Tasks {

QUILLO_ENUM_NAMES(DailyTaskType, {DailyTaskType::CompleteLevel, "CompleteLevel"}, {DailyTaskType::EarnMoney, "EarnMoney"},
                  {DailyTaskType::InteractWithBarrel, "InteractWithBarrel"}, {DailyTaskType::InteractWithBox, "InteractWithBox"},
                  {DailyTaskType::InteractWithEnemy, "InteractWithEnemy"}, {DailyTaskType::KillBoss, "KillBoss"},
                  {DailyTaskType::KillEnemyWithBalloon, "KillEnemyWithBalloon"}, {DailyTaskType::KillEnemyWithBox, "KillEnemyWithBox"},
                  {DailyTaskType::KillEnemyWithMinigun, "KillEnemyWithMinigun"}, {DailyTaskType::KillEnemyWithRope, "KillEnemyWithRope"},
                  {DailyTaskType::KillEnemyWithSaw, "KillEnemyWithSaw"}, {DailyTaskType::KillEnemyWithTesla, "KillEnemyWithTesla"},
                  {DailyTaskType::KillEnemy, "KillEnemy"}, {DailyTaskType::CompleteLocation, "CompleteLocation"},
                  {DailyTaskType::UnlockSkin, "UnlockSkin"})

struct TaskInfo {
    std::string _description;
    int _targetAmount = 1;
    int _moneyReward = 0;

    const std::string& Description() const { return _description; }
    int TargetAmount() const { return _targetAmount; }
    int MoneyReward() const { return _moneyReward; }

    static const Engine::FieldTable<TaskInfo>& Fields();
};

struct TaskData {
    std::vector<TaskInfo> _taskInfos;
    Tasks::DailyTaskType _dailyTaskType = Tasks::DailyTaskType::CompleteLevel;

    Tasks::DailyTaskType DailyTaskType() const { return _dailyTaskType; }

    static const Engine::FieldTable<TaskData>& Fields();
};

}  // namespace Quillo::Scripts::Game::Tasks
