#include "game/enemy/EnemyComponents.h"

#include "framework/core/VantorCore.h"
#include "game/enemy/Attack.h"
#include "game/enemy/ElementVfxFollow.h"
#include "game/enemy/IceBlock.h"
#include "game/enemy/EnemyController.h"
#include "game/enemy/EnemyHooks.h"
#include "game/interactables/Armor.h"
#include "game/interactables/BodyController.h"
#include "game/interactables/InteractableObject.h"
#include "platform/core/GameObject.h"
#include "game/rope/RopeHooks.h"
#include "platform/assets/ComponentRegistry.h"

namespace Quillo::Scripts::Game::Enemy {

void RegisterEnemyComponents() {
    using Engine::ComponentRegistry;
    static const bool once = [] {
        Vantor::Scripts::Systems::Core::VantorCore::AddStaticReset(&EnemyHooks::ResetStatics);
        return true;
    }();
    (void)once;
    ComponentRegistry::Register<EnemyController>("EnemyController");
    ComponentRegistry::Register<Attack>("Attack");
    if (!ComponentRegistry::Find("ElementVfxFollow")) ComponentRegistry::Register<ElementVfxFollow>("ElementVfxFollow");
    if (!ComponentRegistry::Find("IceBlock")) ComponentRegistry::Register<IceBlock>("IceBlock");
    ComponentRegistry::Register<Interactables::BodyController>("BodyController");
    ComponentRegistry::Register<Interactables::Armor>("Armor");
    ComponentRegistry::Register<Interactables::InteractableObject>("InteractableObject");
    Rope::RopeHooks::Interact = [](Engine::GameObject* activated) {
        if (!activated) return;
        if (auto* marker = activated->GetComponent<Interactables::InteractableObject>()) marker->Interact();
    };
    Rope::RopeHooks::IsEnemyDead = [](Interactables::ActiveObject& part) {
        auto* body = dynamic_cast<Interactables::BodyController*>(&part);
        return body && body->EnemyController() && body->EnemyController()->IsDead();
    };
}

}  // namespace Quillo::Scripts::Game::Enemy
