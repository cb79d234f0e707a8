#pragma once
#include "game/data/DailyTaskType.h"

namespace Quillo::Scripts::Game::Tasks {

// Daily task debug listener.
// Its launch operation is in the registry now; its behaviour comes with its own work.
class DailyTasksEventsManager {
public:
    static void Initialize();
    static void ResetStatics();
    static void Invoke(DailyTaskType type, int amount);
};

}  // namespace Quillo::Scripts::Game::Tasks
