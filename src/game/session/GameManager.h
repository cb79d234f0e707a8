#pragma once
#include "platform/core/Event.h"

namespace Quillo::Scripts::Game::Session {

// The level session. Its component comes with the session work; until then only the
// callback that Play raises is here, so progression can call it.
class GameManager {
public:
    // Set by the live session to start saving the attempt's progress every few seconds.
    static inline Engine::Action<> ActivateTimerForSaveGamePlayProgressAction;
};

}  // namespace Quillo::Scripts::Game::Session
