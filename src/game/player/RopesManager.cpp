#include "game/player/RopesManager.h"
#include "game/rope/RopeHooks.h"

namespace Quillo::Scripts::Game::Player {

void RopesManager::Awake() {
    // The hook is process-wide and reset on relaunch, so every manager puts it back.
    Rope::RopeHooks::AddRope = [](Engine::Component* manager, Rope::RopeController& rope) {
        if (auto* m = dynamic_cast<RopesManager*>(manager)) m->AddRope(&rope);
    };
}

void RopesManager::AddRope(Rope::RopeController* rope) {
    if (!rope) return;
    ropes.emplace_back(rope);
    CheckIfCanRemoveRope();
}

void RopesManager::CheckIfCanRemoveRope() {
    if (static_cast<int>(ropes.size()) <= MaxRopesCount) return;
    Engine::Ref<Rope::RopeController> oldest = ropes.front();
    ropes.pop_front();
    if (oldest && !oldest->gameObject()->isDestroyPending()) oldest->DestroyRope();
}

}  // namespace Quillo::Scripts::Game::Player
