#pragma once
#include "game/data/DailyTaskType.h"

namespace Quillo::Scripts::Game::Interactables {
class InteractableObject;
}

namespace Quillo::Scripts::Game::Tasks {

// The three daily tasks.
// Its launch operation is in the registry now; its behaviour comes with its own work.
class DailyTasksManager {
public:
    static void Initialize();
    static void ResetStatics();
    // The distinct objects the rope touched per interaction kind, since the last completed
    // level. Judging them against the active tasks' targets comes with the tasks' state.
    static void SetInteract(DailyTaskType type, const Interactables::InteractableObject* obj);
    static int InteractsCount(DailyTaskType type);
    static void ResetInteracts();
};

}  // namespace Quillo::Scripts::Game::Tasks
