#pragma once
// Keeps the connected ropes in the order they connected and removes the oldest once more
// than MaxRopesCount are in the world.
#include "game/rope/RopeController.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <deque>

namespace Quillo::Scripts::Game::Player {

class RopesManager : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "RopesManager"; }
    unsigned WantedFrameHooks() const override { return 0; }

    static constexpr int MaxRopesCount = 5;

    // A rope connected; the shooter subscribes this to each rope it fires.
    void AddRope(Rope::RopeController* rope);
    void CheckIfCanRemoveRope();

    // Ropes destroyed by other means stay here (as null) until they reach the front.
    std::deque<Engine::Ref<Rope::RopeController>> ropes;
};

}  // namespace Quillo::Scripts::Game::Player
