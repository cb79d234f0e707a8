/*
 * Queues ropes as they connect and destroys the front one when a sixth entry arrives.
 */
#include "game/player/RopesManager.h"
#include "platform/core/Exists.h"

namespace Quillo::Scripts::Game::Player {

void RopesManager::AddRope(Rope::RopeController* rope) {
    if (!rope) return;
    ropes.emplace_back(rope);
    CheckIfCanRemoveRope();
}

void RopesManager::CheckIfCanRemoveRope() {
    // Entries whose rope is already gone count too; one leaves per call, which keeps pace with
    // AddRope.
    if (static_cast<int>(ropes.size()) <= MaxRopesCount) return;
    Engine::Ref<Rope::RopeController> oldest = ropes.front();
    ropes.pop_front();
    if (Engine::Exists(oldest)) oldest->DestroyRope();
}

}  // namespace Quillo::Scripts::Game::Player
