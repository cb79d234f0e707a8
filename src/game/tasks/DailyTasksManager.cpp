/*
 * Picks the daily tasks, keeps them across restarts and renews them. Initialize loads the saved
 * day, seed and kinds, builds a task object per definition and reactivates the saved set;
 * CheckTasks later replaces that set through DeactivateTasks, CalculateTasks and ActivateTasks, in
 * that order. Activation reseeds from the number saved at the draw, so the variants are worked out
 * again instead of being stored. Touched objects are counted separately in INTERACTS and become a
 * report once the count reaches an active task's target.
 */
#include "game/tasks/DailyTasksManager.h"

#include "framework/bus/PubSubManager.h"
#include "game/data/SaveKeys.h"
#include "framework/save/SaveManager.h"
#include "game/interactables/InteractableObject.h"
#include "game/managers/GameDataManager.h"
#include "game/reward/DayRules.h"
#include "game/tasks/DailyTasksEventsManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Quillo::Scripts::Game::Tasks {

namespace {

using Managers::GameDataManager;
using Vantor::Scripts::Systems::PubSub::PubSubManager;
using Quillo::Scripts::Game::Data::SaveKeys;
using Vantor::Scripts::Systems::Save::SaveManager;

// Weak references: an object of a reloaded scene never matches one that has gone, even
// at the same address, and the gone ones still count.
std::map<DailyTaskType, std::vector<Engine::Ref<const Interactables::InteractableObject>>> INTERACTS;

// Seeds the shared generator for a draw and puts its exact state back afterwards, so the
// other users of the generator are not left on the daily seed.
class SeededDraw {
public:
    // The state is copied in the initialiser list, before the body reseeds; the other way round
    // the destructor would restore the daily seed's state.
    explicit SeededDraw(int seed) : saved(Engine::Random::GetState()) { Engine::Random::InitState(seed); }
    ~SeededDraw() { Engine::Random::SetState(saved); }
    SeededDraw(const SeededDraw&) = delete;
    SeededDraw& operator=(const SeededDraw&) = delete;

private:
    Engine::Random::State saved;
};

// The saved kinds, by name; unknown or repeated names are reported and dropped.
std::vector<DailyTaskType> LoadActiveTypes() {
    std::vector<DailyTaskType> out;
    const auto json = SaveManager::Load<nlohmann::json>(SaveKeys::ActiveTasksTypes, nlohmann::json::array());
    if (!json.is_array()) {
        Engine::Log::Error("DailyTasksManager: saved ActiveTasksTypes is not a list; new tasks are drawn");
        return out;
    }
    for (const auto& item : json) {
        // get_ref throws on a value that is not a string, so the type is tested first and such an
        // item counts as unparsed.
        const auto parsed = item.is_string() ? ParseDailyTaskType(item.get_ref<const std::string&>()) : std::nullopt;
        if (!parsed || std::find(out.begin(), out.end(), *parsed) != out.end()) {
            Engine::Log::Error("DailyTasksManager: saved ActiveTasksTypes holds " + item.dump() + ", which is not a task kind; it is dropped");
            continue;
        }
        out.push_back(*parsed);
    }
    return out;
}

}  // namespace

void DailyTasksManager::Initialize() {
    _lastDayTasks = SaveManager::Load<Engine::DateTime>(SaveKeys::LastDayTasks, Engine::DateTime::MinValue());
    dailyTasksSeed = SaveManager::Load<int>(SaveKeys::DailyTasksSeed, DefaultSeed);
    canShowNotification = SaveManager::Load<bool>(SaveKeys::CanShowNotification, false);
    activeTasksTypes = LoadActiveTypes();

    tasks.clear();
    // Objects are built for inactive kinds too, because CalculateTasks draws from the keys of this
    // map.
    for (const auto& [type, data] : GameDataManager::Tasks)
        if (data) tasks.emplace(type, std::make_unique<DailyTask>(data));
    // A saved kind whose definition has gone cannot be shown or completed.
    std::erase_if(activeTasksTypes, [](DailyTaskType t) {
        if (tasks.count(t)) return false;
        Engine::Log::Error("DailyTasksManager: the active task " + std::string(ToString(t)) + " has no definition in \"Daily Tasks\"");
        return true;
    });

    PubSubManager::RegisterListener<Events::UseDailyTaskEvent>(&DailyTasksManager::UseDailyTask);
    PubSubManager::RegisterListener<Events::ActivateDailyTaskDebug>(&DailyTasksManager::ToggleInteractionDebug);
    ActivateTasks();
    if (canShowNotification) ActivateNotificationIndicator();
}

void DailyTasksManager::ResetStatics() {
    // The report lists hold pointers to these tasks, so each one unsubscribes before clear
    // destroys it.
    for (auto& [type, task] : tasks) task->Unsubscribe();
    tasks.clear();
    activeTasksTypes.clear();
    _lastDayTasks = Engine::DateTime::MinValue();
    dailyTasksSeed = DefaultSeed;
    canShowNotification = false;
    _debugIsActive = false;
    OnNotificationIndicatorStateUpdate.Clear();
    DailyTask::ShowTaskNotificationAction.Clear();
    INTERACTS.clear();
}

DailyTask* DailyTasksManager::Task(DailyTaskType type) {
    auto it = tasks.find(type);
    return it == tasks.end() ? nullptr : it->second.get();
}

void DailyTasksManager::ToggleInteractionDebug() { _debugIsActive = !_debugIsActive; }

void DailyTasksManager::SaveActiveTypes() {
    SaveManager::Save<nlohmann::json>(SaveKeys::ActiveTasksTypes, nlohmann::json(activeTasksTypes));
}

// ---- renewal -------------------------------------------------------------------------------

void DailyTasksManager::CheckTasks() {
    // An empty set renews whatever the date, which covers a first launch and a saved list that
    // could not be used.
    if (Reward::WholeDaysSince(_lastDayTasks) >= 1 || activeTasksTypes.empty()) UpdateTasks();
}

void DailyTasksManager::UpdateTasks() {
    _lastDayTasks = Engine::Clock::Now();
    SaveManager::Save<Engine::DateTime>(SaveKeys::LastDayTasks, _lastDayTasks);
    // Runs while activeTasksTypes still names the old set: it clears their saved progress, so a
    // kind drawn again starts from 0.
    DeactivateTasks();
    CalculateTasks();
    ActivateTasks();
    ActivateNotificationIndicator();
}

void DailyTasksManager::CalculateTasks() {
    // The seed moves on by one per draw, so from the default 999 the first set is drawn with 1000.
    ++dailyTasksSeed;
    SeededDraw draw(dailyTasksSeed);
    activeTasksTypes.clear();
    std::vector<DailyTaskType> working;
    for (const auto& [type, task] : tasks) working.push_back(type);
    if (static_cast<int>(working.size()) < MaxTasksAmount)
        Engine::Log::Error("DailyTasksManager: \"Daily Tasks\" holds " + std::to_string(working.size()) + " task kinds; " +
                           std::to_string(MaxTasksAmount) + " are drawn each day");
    for (int i = 0; i < MaxTasksAmount && !working.empty(); ++i) {
        // Draws without repeats: with 5 kinds the picks range over 0 to 4, 0 to 3 and 0 to 2, as
        // each pick leaves the list. With fewer than 3 kinds the loop stops when the list is
        // empty.
        const int k = Engine::Random::Range(0, static_cast<int>(working.size()));
        activeTasksTypes.push_back(working[static_cast<std::size_t>(k)]);
        working.erase(working.begin() + k);
    }
    SaveActiveTypes();
    SaveManager::Save<int>(SaveKeys::DailyTasksSeed, dailyTasksSeed);
}

void DailyTasksManager::ActivateTasks() {
    // The same seed and order as the draw: a restart picks the same variants.
    SeededDraw draw(dailyTasksSeed);
    // Each task with variants takes one number from the generator, so the order of this list
    // decides which variant each one gets.
    for (DailyTaskType type : activeTasksTypes) {
        DailyTask* task = Task(type);
        if (!task) continue;
        task->Activate();
        // Removed first so that a second activation leaves one handler, not two.
        task->OnTaskComplete.Remove(&DailyTasksManager::TaskComplete);
        task->OnTaskComplete.Add(&DailyTasksManager::TaskComplete);
    }
}

// Ends a set rather than pausing it: Deactivate reports unfinished tasks as overdue and writes
// zero progress.
void DailyTasksManager::DeactivateTasks() {
    for (DailyTaskType type : activeTasksTypes) {
        DailyTask* task = Task(type);
        if (!task) continue;
        task->Deactivate();
        task->OnTaskComplete.Remove(&DailyTasksManager::TaskComplete);
    }
    activeTasksTypes.clear();
}

// ---- interactions ------------------------------------------------------------------------------

void DailyTasksManager::SetInteract(DailyTaskType type, const Interactables::InteractableObject* obj) {
    if (_debugIsActive) Engine::Log::Info("Special Debug - " + std::string(ToString(type)));
    if (!obj) return;
    auto& list = INTERACTS[type];
    if (std::any_of(list.begin(), list.end(), [obj](const auto& r) { return r.get() == obj; })) return;
    list.emplace_back(obj);
    CheckInteractsEvents(type);
}

void DailyTasksManager::CheckInteractsEvents(DailyTaskType type) {
    if (std::find(activeTasksTypes.begin(), activeTasksTypes.end(), type) == activeTasksTypes.end()) return;
    DailyTask* task = Task(type);
    // Below the target nothing is reported: with a target of 3 the first two objects pass silently
    // and the third sends 3. Sending the whole target completes the task from any progress;
    // further objects send it again, and the completed task ignores it.
    if (task && InteractsCount(type) >= task->TargetAmount())
        DailyTasksEventsManager::Invoke(type, task->TargetAmount());
}

int DailyTasksManager::InteractsCount(DailyTaskType type) {
    auto it = INTERACTS.find(type);
    return it == INTERACTS.end() ? 0 : static_cast<int>(it->second.size());
}

void DailyTasksManager::ResetInteracts() { INTERACTS.clear(); }

// ---- indicator and debug -----------------------------------------------------------------------

void DailyTasksManager::ActivateNotificationIndicator() {
    // Saved so that an indicator not yet dismissed comes back at the next launch through
    // Initialize.
    canShowNotification = true;
    SaveManager::Save<bool>(SaveKeys::CanShowNotification, canShowNotification);
    OnNotificationIndicatorStateUpdate.Invoke();
}

void DailyTasksManager::DeactivateNotificationIndicator() {
    canShowNotification = false;
    SaveManager::Save<bool>(SaveKeys::CanShowNotification, canShowNotification);
    OnNotificationIndicatorStateUpdate.Invoke();
}

void DailyTasksManager::TaskComplete() { ActivateNotificationIndicator(); }

void DailyTasksManager::UseDailyTask(const Events::UseDailyTaskEvent& data) {
    if (!Task(data.DailyTaskType)) {
        Engine::Log::Error("DailyTasksManager: the task " + std::string(ToString(data.DailyTaskType)) +
                           " has no definition in \"Daily Tasks\"");
        return;
    }
    // The requested kind becomes the whole set, and the date is set to now so that CheckTasks does
    // not replace it at once. The seed is left alone, so the variant is drawn from the current
    // one.
    DeactivateTasks();
    activeTasksTypes = {data.DailyTaskType};
    SaveActiveTypes();
    _lastDayTasks = Engine::Clock::Now();
    SaveManager::Save<Engine::DateTime>(SaveKeys::LastDayTasks, _lastDayTasks);
    ActivateTasks();
    Engine::Tweens::KillAll();
    Engine::World::Current().LoadScene(0);
}

}  // namespace Quillo::Scripts::Game::Tasks
