#pragma once
// The records published on the event bus. The bus keys on the exact type, so each
// message is its own type even when it carries nothing. The debug console publishes
// them all; "reference" records are shared objects, the others plain values.
#include "framework/debugging/DebugEvents.h"
#include "game/FrameworkNames.h"
#include "game/data/DailyTaskType.h"

namespace Quillo::Scripts::Game::Events {

// The debug console's level variable: jump to this level.
struct LevelSetEvent {
    int Level = 0;
};

// Give the shooter a special rope (its number).
class SpecialRopeSetEvent {
public:
    int Rope = 0;
};

// Own every hand skin.
struct UnlockAllSkinsEvent {};

// Put one task kind among the active daily tasks.
class UseDailyTaskEvent {
public:
    Tasks::DailyTaskType DailyTaskType = Tasks::DailyTaskType::CompleteLevel;
};

// Dress every enemy in this special enemy skin.
class UseEnemySkinsEvent {
public:
    int Index = 0;
};

// Show or hide the whole interface (screenshots, videos). The framework's corner gesture
// publishes it too, so the type lives there.
using ActivateDeactivateUIEvent = Systems::Debugging::ActivateDeactivateUIEvent;

// Toggles of the debug logs of three systems.
class ActivateDailyTaskDebug {};
class ActivateNotificationsDebug {};
class ActivateAnalyticsDebug {};

}  // namespace Quillo::Scripts::Game::Events
