/*
 * Keeps the list of rope ends on an object, oldest first, and destroys their targets when the list
 * overflows or the object goes.
 */
#include "game/interactables/ActiveObject.h"
#include "game/rope/EndOfRopeController.h"
#include "platform/core/Exists.h"

#include <algorithm>

namespace Quillo::Scripts::Game::Interactables {

void ActiveObject::Activate(int, TagType) {}

void ActiveObject::Deactivate() {}

void ActiveObject::AddEndOfRopeController(Rope::EndOfRopeController* endOfRopeController) {
    // Ends already destroyed are dropped first, so they don't count towards the limit. With four
    // live ends, a fifth pushes out the front one; with three live and one dead, nothing is pushed
    // out.
    std::erase_if(endOfRopeControllers, [](const auto& e) { return !Engine::Exists(e); });
    endOfRopeControllers.emplace_back(endOfRopeController);
    if (static_cast<int>(endOfRopeControllers.size()) > MaxEndsOfRope) {
        Engine::Ref<Rope::EndOfRopeController> oldest = endOfRopeControllers.front();
        endOfRopeControllers.erase(endOfRopeControllers.begin());
        if (oldest) oldest->DestroyTarget();
    }
}

void ActiveObject::DeactivateRopes() {
    // Taken out first: destroying a rope may bring us back here through Deactivate.
    auto ends = std::move(endOfRopeControllers);
    endOfRopeControllers.clear();
    for (auto& e : ends)
        if (Engine::Exists(e)) e->DestroyTarget();
}

void ActiveObject::OnDestroy() { DeactivateRopes(); }

}  // namespace Quillo::Scripts::Game::Interactables
