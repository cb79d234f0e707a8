/*
 * Builds the one list of launch rows. Each row pairs a manager's name and the names of the
 * managers it depends on with its Initialize and ResetStatics functions. The game's rows come
 * first and the framework's follow, with the console's row slotted in among them. Names are cut to
 * their bare form at the end, once the list is complete.
 */
#include "game/managers/ManagerRegistry.h"

#include "framework/composition/FrameworkManagers.h"
#include "game/debugging/LunarDefaultActionsAndVariables.h"
#include "game/managers/GameDataManager.h"
#include "game/managers/SpecialAnalyticsManager.h"
#include "game/notifications/GameNotificationsManager.h"
#include "game/reward/DailyRewardManager.h"
#include "game/tasks/DailyTasksEventsManager.h"
#include "game/tasks/DailyTasksManager.h"

#include <algorithm>

namespace Quillo::Scripts::Game::Managers {

namespace VS = Vantor::Scripts::Systems;
using VS::Core::InvokeOnAppLaunch;

// #Type turns the argument into text exactly as written, namespace included, and the remaining
// arguments become the dependency list, which is empty for GameDataManager. Dependencies are
// written here as bare names, so they match rows only after the prefixes are cut.
#define QUILLO_MANAGER(Type, ...) \
    InvokeOnAppLaunch { #Type, {__VA_ARGS__}, &Type::Initialize, &Type::ResetStatics }

std::vector<InvokeOnAppLaunch> ManagerRegistry::Declarations() {
    using VS::Debugging::LunarDefaultActionsAndVariables;
    std::vector<InvokeOnAppLaunch> rows = {
        QUILLO_MANAGER(Notifications::GameNotificationsManager, "LocalNotificationsManager", "OfflineManager"),
        QUILLO_MANAGER(GameDataManager),
        QUILLO_MANAGER(SpecialAnalyticsManager, "AnalyticsManager"),
        QUILLO_MANAGER(Tasks::DailyTasksEventsManager),
        QUILLO_MANAGER(Tasks::DailyTasksManager, "GameDataManager"),
        QUILLO_MANAGER(Reward::DailyRewardManager, "GameDataManager"),
    };
    // The framework's rows follow, the console's cheats declared right after the creative
    // manager: the order of rows decides where managers with no dependency between them end up.
    std::vector<InvokeOnAppLaunch> framework = VS::Core::FrameworkManagers::Declarations();
    // This search runs before any prefix is cut, so it relies on the framework's row already being
    // named plainly. Without such a row the console's goes last.
    auto creative = std::find_if(framework.begin(), framework.end(), [](const InvokeOnAppLaunch& r) { return r.Manager == "CreativeManager"; });
    framework.insert(creative == framework.end() ? framework.end() : creative + 1,
                     QUILLO_MANAGER(LunarDefaultActionsAndVariables, "InputManager"));
    // For the cut below, "Tasks::DailyTasksManager" has its last "::" at 5, so the name restarts
    // at 7 as "DailyTasksManager".
    rows.insert(rows.end(), framework.begin(), framework.end());
    // Row names are the type names without namespace.
    for (auto& r : rows)
        if (auto p = r.Manager.rfind("::"); p != std::string::npos) r.Manager = r.Manager.substr(p + 2);
    return rows;
}

#undef QUILLO_MANAGER

}  // namespace Quillo::Scripts::Game::Managers
