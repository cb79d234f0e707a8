#pragma once
// Raised when the special-skin offer's reveal has finished: the enemies and the shooter
// put the chosen special skin on (GameDataManager's current special indexes).
#include "platform/core/Event.h"

namespace Quillo::Scripts::Game::Preview {

struct SpecialSkinEvents {
    static inline Engine::Event<> ActivateSpecialEnemySkinAction;
    static inline Engine::Event<> ActivateSpecialRopeSkinAction;
    static void ResetStatics() {
        ActivateSpecialEnemySkinAction.Clear();
        ActivateSpecialRopeSkinAction.Clear();
    }
};

}  // namespace Quillo::Scripts::Game::Preview
