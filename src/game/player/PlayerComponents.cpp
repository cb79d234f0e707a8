#include "game/player/PlayerComponents.h"
#include "framework/core/VantorCore.h"
#include "game/player/PlayerLookController.h"
#include "game/player/PlayerMoveController.h"
#include "game/player/PlayerShootController.h"
#include "game/player/RopesManager.h"
#include "game/player/ThreatHooks.h"
#include "platform/assets/ComponentRegistry.h"

namespace Quillo::Scripts::Game::Player {

void RegisterPlayerComponents() {
    static const bool once = [] {
        using Engine::ComponentRegistry;
        ComponentRegistry::Register<PlayerMoveController>("PlayerMoveController");
        ComponentRegistry::Register<PlayerShootController>("PlayerShootController");
        ComponentRegistry::Register<PlayerLookController>("PlayerLookController");
        ComponentRegistry::Register<RopesManager>("RopesManager");
        Vantor::Scripts::Systems::Core::VantorCore::AddStaticReset(&ThreatHooks::ResetStatics);
        Vantor::Scripts::Systems::Core::VantorCore::AddStaticReset(&TutorialHooks::ResetStatics);
        return true;
    }();
    (void)once;
}

}  // namespace Quillo::Scripts::Game::Player
