#pragma once

namespace Quillo::Scripts::Game::Tasks {

// The three daily tasks.
// Its launch operation is in the registry now; its behaviour comes with its own work.
class DailyTasksManager {
public:
    static void Initialize();
    static void ResetStatics();
    static void ResetInteracts();
};

}  // namespace Quillo::Scripts::Game::Tasks
