#include "game/tasks/DailyTasksManager.h"

#include "game/interactables/InteractableObject.h"
#include "platform/core/Object.h"

#include <algorithm>
#include <map>
#include <vector>

namespace Quillo::Scripts::Game::Tasks {

namespace {

// Weak references: an object of a reloaded scene never matches one that has gone, even
// at the same address, and the gone ones still count.
std::map<DailyTaskType, std::vector<Engine::Ref<const Interactables::InteractableObject>>> INTERACTS;

}  // namespace

void DailyTasksManager::Initialize() {}
void DailyTasksManager::ResetStatics() { INTERACTS.clear(); }

void DailyTasksManager::SetInteract(DailyTaskType type, const Interactables::InteractableObject* obj) {
    if (!obj) return;
    auto& list = INTERACTS[type];
    if (std::any_of(list.begin(), list.end(), [obj](const auto& r) { return r.get() == obj; })) return;
    list.emplace_back(obj);
}

int DailyTasksManager::InteractsCount(DailyTaskType type) {
    auto it = INTERACTS.find(type);
    return it == INTERACTS.end() ? 0 : static_cast<int>(it->second.size());
}

void DailyTasksManager::ResetInteracts() { INTERACTS.clear(); }

}  // namespace Quillo::Scripts::Game::Tasks
