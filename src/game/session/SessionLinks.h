#pragma once
// Where the level session reaches the player's movement and the effects.
// Each of those publishes its operation here while it exists; until then the call does
// nothing.
#include "platform/core/Event.h"

namespace Engine { class Transform; }
namespace Quillo::Scripts::Game::Locations { class LocationManager; }

namespace Quillo::Scripts::Game::Session {

struct SessionLinks {
    // The movement controller's Initialize(location).
    static inline Engine::Action<Locations::LocationManager*> InitializePlayerMoveAction;
    // The effects manager's fireworks at a transform.
    static inline Engine::Action<Engine::Transform*> FireworkAction;

    static void Reset() {
        InitializePlayerMoveAction.Reset();
        FireworkAction.Reset();
    }
};

}  // namespace Quillo::Scripts::Game::Session
