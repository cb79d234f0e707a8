/*
 * Makes the enemy's components and its body part components known by name to the component
 * registry, so that templates can create them. It also arranges for the boss health event to be
 * emptied whenever the framework resets its static state.
 */
#include "game/enemy/EnemyComponents.h"
#include "game/FrameworkNames.h"

#include "framework/core/VantorCore.h"
#include "game/enemy/Attack.h"
#include "game/enemy/ElementVfxFollow.h"
#include "game/enemy/IceBlock.h"
#include "game/enemy/EnemyController.h"
#include "game/interactables/Armor.h"
#include "game/interactables/BodyController.h"
#include "game/interactables/InteractableObject.h"
#include "platform/assets/ComponentRegistry.h"

namespace Quillo::Scripts::Game::Enemy {

void RegisterEnemyComponents() {
    using Engine::ComponentRegistry;
    // The registrations below run on every call, but the static local lets the reset hook be added
    // once per process; otherwise each launch would add another copy.
    static const bool once = [] {
        Systems::Core::VantorCore::AddStaticReset([] { EnemyController::OnBossHealthChanged.Clear(); });
        return true;
    }();
    (void)once;
    ComponentRegistry::Register<EnemyController>("EnemyController");
    ComponentRegistry::Register<Attack>("Attack");
    // This component and IceBlock are registered only if their names are still free, so an earlier
    // registration stays in force.
    if (!ComponentRegistry::Find("ElementVfxFollow")) ComponentRegistry::Register<ElementVfxFollow>("ElementVfxFollow");
    if (!ComponentRegistry::Find("IceBlock")) ComponentRegistry::Register<IceBlock>("IceBlock");
    ComponentRegistry::Register<Interactables::BodyController>("BodyController");
    ComponentRegistry::Register<Interactables::Armor>("Armor");
    ComponentRegistry::Register<Interactables::InteractableObject>("InteractableObject");
}

}  // namespace Quillo::Scripts::Game::Enemy
