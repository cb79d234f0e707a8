#pragma once
#include "framework/core/InvokeOnAppLaunch.h"
#include "game/FrameworkNames.h"

#include <vector>

namespace Quillo::Scripts::Game::Managers {

// The launch registry: every framework and game manager, in declaration order. The
// order of rows decides where managers with no dependency between them end up.
class ManagerRegistry {
public:
    static std::vector<Systems::Core::InvokeOnAppLaunch> Declarations();
};

}  // namespace Quillo::Scripts::Game::Managers
