/*
 * Reports a roped object to the daily tasks according to its tag. Barrels and boxes report
 * themselves, a robot's part hands over to its enemy, and the other tags report nothing.
 */
#include "game/interactables/InteractableObject.h"
#include "platform/assets/FieldReaders.h"

#include "game/enemy/EnemyController.h"
#include "game/interactables/BodyController.h"
#include "game/tasks/DailyTasksManager.h"
#include "platform/core/GameObject.h"

namespace Quillo::Scripts::Game::Interactables {

using Tasks::DailyTaskType;
using Tasks::DailyTasksManager;

const Engine::FieldTable<InteractableObject>& InteractableObject::Fields() {
    static const Engine::FieldTable<InteractableObject> t{{"_tagType", &InteractableObject::_tagType}};
    return t;
}

void InteractableObject::Interact() {
    switch (_tagType) {
        case TagType::Barrel: DailyTasksManager::SetInteract(DailyTaskType::InteractWithBarrel, this); break;
        case TagType::Box: DailyTasksManager::SetInteract(DailyTaskType::InteractWithBox, this); break;
        case TagType::Enemy:
            // The part's enemy reports for the whole robot, so two parts count once.
            if (auto* part = GetComponent<BodyController>()) part->Interact();
            break;
        default: break;
    }
}

}  // namespace Quillo::Scripts::Game::Interactables
