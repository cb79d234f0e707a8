#include "game/GameComponents.h"
#include "game/builders/ContentBuilders.h"
#include "game/rope/RopeComponents.h"
#include "game/session/SessionComponents.h"

namespace Quillo::Scripts::Game {

void RegisterGameComponents() {
    Builders::RegisterContentBuilders();
    Session::RegisterSessionComponents();
    Rope::RegisterRopeComponents();
}

}  // namespace Quillo::Scripts::Game
