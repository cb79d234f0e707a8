/*
 * Makes the player's components, the hands builder and the animator known by name to the template
 * system, and hooks up the reset of the player's static event. All of it runs inside the
 * initializer of a function-local static, on the first call.
 */
#include "game/player/PlayerComponents.h"
#include "game/FrameworkNames.h"
#include "framework/core/VantorCore.h"
#include "game/player/PlayerLookController.h"
#include "game/player/PlayerMoveController.h"
#include "game/player/PlayerShootController.h"
#include "game/player/RopesManager.h"
#include "game/player/PlayerBuilder.h"
#include "platform/anim/Animator.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Template.h"

namespace Quillo::Scripts::Game::Player {

void RegisterPlayerComponents() {
    // The language runs this initializer once even if several threads call in, so the reset below
    // is not added twice.
    static const bool once = [] {
        using Engine::ComponentRegistry;
        ComponentRegistry::Register<PlayerMoveController>("PlayerMoveController");
        ComponentRegistry::Register<PlayerShootController>("PlayerShootController");
        ComponentRegistry::Register<PlayerLookController>("PlayerLookController");
        ComponentRegistry::Register<RopesManager>("RopesManager");
        Engine::TemplateBuilders::Register("Player Hands", &BuildPlayerHands);
        // The engine leaves the animator out of its template list; the hands need one.
        if (!ComponentRegistry::Find("Animator")) ComponentRegistry::Register<Engine::Animator>("Animator");
        // OnBossWoken is static and outlives any one controller, so its handlers have to be
        // cleared separately.
        Systems::Core::VantorCore::AddStaticReset([] { PlayerMoveController::OnBossWoken.Clear(); });
        return true;
    }();
    (void)once;
}

}  // namespace Quillo::Scripts::Game::Player
