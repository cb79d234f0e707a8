/*
 * Routes a reported amount to the callback list of its task kind, with a switchable log line for
 * debugging.
 */
#include "game/tasks/DailyTasksEventsManager.h"

#include "framework/bus/PubSubManager.h"
#include "game/events/BusEvents.h"
#include "platform/core/Log.h"

#include <string>

namespace Quillo::Scripts::Game::Tasks {

using Vantor::Scripts::Systems::PubSub::PubSubManager;

void DailyTasksEventsManager::Initialize() {
    PubSubManager::RegisterListener<Events::ActivateDailyTaskDebug>(&DailyTasksEventsManager::ActivateDailyTaskDebug);
}

void DailyTasksEventsManager::ResetStatics() {
    // Drops the handlers without touching the tasks' own subscribed flags; a task with that flag
    // still set does not add itself again until Unsubscribe has run.
    for (auto& e : events) e.Clear();
    _debugIsActive = false;
}

void DailyTasksEventsManager::ActivateDailyTaskDebug() { _debugIsActive = !_debugIsActive; }

Engine::Event<int>& DailyTasksEventsManager::Events(DailyTaskType type) {
    static Engine::Event<int> none;  // a kind outside the catalogue (a damaged value)
    const int i = static_cast<int>(type);
    if (i < 0 || i >= DailyTaskTypeCount) {
        // Emptied on each such lookup, so a handler added under a bad value is gone before a
        // report can reach it.
        none.Clear();
        return none;
    }
    return events[static_cast<std::size_t>(i)];
}

void DailyTasksEventsManager::Invoke(DailyTaskType type, int amount) {
    if (_debugIsActive) Engine::Log::Info("Invoked: " + std::string(ToString(type)) + " " + std::to_string(amount));
    Events(type).Invoke(amount);
}

}  // namespace Quillo::Scripts::Game::Tasks
