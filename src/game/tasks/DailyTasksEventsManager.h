#pragma once
// The one entry point for daily task reports: every kind has a callback list that the
// active task of that kind subscribes to; reports of inactive kinds reach nothing.
#include "game/data/DailyTaskType.h"
#include "platform/core/Event.h"

#include <array>

namespace Quillo::Scripts::Game::Tasks {

class DailyTasksEventsManager {
public:
    static void Initialize();
    static void ResetStatics();
    static void Invoke(DailyTaskType type, int amount);

    // One list per kind, indexed by the kind's value.
    static Engine::Event<int>& Events(DailyTaskType type);
    static bool DebugIsActive() { return _debugIsActive; }

private:
    static void ActivateDailyTaskDebug();

    static inline std::array<Engine::Event<int>, DailyTaskTypeCount> events;
    static inline bool _debugIsActive = false;
};

}  // namespace Quillo::Scripts::Game::Tasks
