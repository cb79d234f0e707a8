#pragma once
#include "framework/core/InvokeOnAppLaunch.h"

#include <vector>

namespace Vantor::Scripts::Systems::Core {

// The framework's own managers as launch rows, in their declaration order. A game puts
// its managers around these (the game's ManagerRegistry); a launch of the framework alone
// (its tests) uses them as they are. Dependencies on a game's manager name a row that may
// be absent, which the ordering ignores.
struct FrameworkManagers {
    static std::vector<InvokeOnAppLaunch> Declarations();
};

}  // namespace Vantor::Scripts::Systems::Core
