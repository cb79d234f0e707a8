/*
 * Carries one task from activation to its reward or expiry. Activation reloads the saved progress,
 * draws the variant that sets text, target and money, then subscribes to the reports of its kind.
 * Each report passes through SetAmount, which saves partial progress or, at the target, marks
 * completion, pays out and tells the listeners. Seeding the shared generator is left to the
 * caller, so a variant repeats when the seed and the order of draws do.
 */
#include "game/tasks/DailyTask.h"

#include "framework/currency/GameCurrencyManager.h"
#include "game/data/SaveKeys.h"
#include "framework/save/SaveManager.h"
#include "game/analytics/AnalyticsEvents.h"
#include "game/managers/GameDataReports.h"
#include "game/reward/MetaSave.h"
#include "game/tasks/DailyTasksEventsManager.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <cctype>

namespace Quillo::Scripts::Game::Tasks {

namespace {
using Vantor::Scripts::Systems::Currency::GameCurrencyManager;
using Quillo::Scripts::Game::Data::SaveKeys;
using Vantor::Scripts::Systems::Save::SaveManager;

void SendTaskEvent(std::string_view kind, const char* result) {
    Analytics::Daily_taskEvent e;
    e.Type.assign(kind);
    for (char& c : e.Type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    e.Result = result;
    Managers::GameDataReports::SendAnalytics(e);
}
}  // namespace

std::string DailyTask::KindName() const { return std::string(ToString(DailyTaskType())); }

void DailyTask::Activate() {
    _activeAmount = SaveManager::Load<int>(SaveKeys::DailyTaskActiveAmount + KindName(), 0);
    completed = SaveManager::Load<bool>(SaveKeys::DailyTaskCompleted + KindName(), false);
    const int variants = static_cast<int>(data_->_taskInfos.size());
    _randomValue = variants > 0 ? Engine::Random::Range(0, variants) : 0;
    if (variants > 0) {
        const TaskInfo& info = data_->_taskInfos[static_cast<std::size_t>(_randomValue)];
        description = info.Description();
        moneyReward = info.MoneyReward();
        // At least 1: with a target of 0 the clamp in SetAmount would give 0, equal to the target,
        // and any report would complete the task.
        targetAmount = std::max(1, info.TargetAmount());
    }
    // The saved amount may exceed the target drawn now: 7 saved against a target of 5 becomes 5.
    _activeAmount = std::clamp(_activeAmount, 0, targetAmount);
    active = true;
    Subscribe();
}

void DailyTask::Deactivate() {
    // Reads completed before it is reset below; a finished task sends no event here.
    if (!completed) SendTaskEvent(KindName(), "overdue");
    _activeAmount = 0;
    completed = false;
    SaveManager::Save<int>(SaveKeys::DailyTaskActiveAmount + KindName(), _activeAmount);
    SaveManager::Save<bool>(SaveKeys::DailyTaskCompleted + KindName(), completed);
    active = false;
    Unsubscribe();
}

void DailyTask::Subscribe() {
    if (subscribed) return;
    DailyTasksEventsManager::Events(DailyTaskType()).Add(this, &DailyTask::SetAmount);
    subscribed = true;
}

void DailyTask::Unsubscribe() {
    if (!subscribed) return;
    DailyTasksEventsManager::Events(DailyTaskType()).Remove(this, &DailyTask::SetAmount);
    subscribed = false;
}

// Adds a report to the progress, held between 0 and the target: 3 of 5 plus 4 gives 5 and
// completes, 3 plus -4 gives 0.
void DailyTask::SetAmount(int amount) {
    if (completed) return;
    // In 64 bits: a huge report must not wrap around below the progress.
    const long long sum = static_cast<long long>(_activeAmount) + amount;
    _activeAmount = static_cast<int>(std::clamp<long long>(sum, 0, targetAmount));
    if (_activeAmount != targetAmount) {
        SaveManager::Save<int>(SaveKeys::DailyTaskActiveAmount + KindName(), _activeAmount);
        return;
    }
    // Set before the payout, because GetReward saves this flag as it stands, and a report arriving
    // from a callback then returns at the top.
    completed = true;
    SendTaskEvent(KindName(), "completed");
    GetReward();
    ShowNotification();
    OnTaskComplete.Invoke();
}

void DailyTask::GetReward() {
    GameCurrencyManager::SetCurrencyAmount(GameCurrencyManager::CurrencyAmount() + static_cast<float>(moneyReward));
    // Progress, completion and the reward's money land together.
    Reward::MetaSave::Commit([this] {
        SaveManager::Save<int>(SaveKeys::DailyTaskActiveAmount + KindName(), _activeAmount);
        SaveManager::Save<bool>(SaveKeys::DailyTaskCompleted + KindName(), completed);
    });
}

void DailyTask::ShowNotification() { ShowTaskNotificationAction.Invoke(this); }

}  // namespace Quillo::Scripts::Game::Tasks
