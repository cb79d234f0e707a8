#include "game/GameComponents.h"
#include "game/builders/ContentBuilders.h"
#include "game/enemy/EnemyComponents.h"
#include "game/player/PlayerComponents.h"
#include "game/rope/RopeComponents.h"
#include "game/rope/RopeHooks.h"
#include "framework/core/VantorCore.h"
#include "game/session/SessionComponents.h"

namespace Quillo::Scripts::Game {

void RegisterGameComponents() {
    static const bool resetsAdded = [] {
        Vantor::Scripts::Systems::Core::VantorCore::AddStaticReset(&Rope::RopeHooks::ResetStatics);
        return true;
    }();
    (void)resetsAdded;
    Builders::RegisterContentBuilders();
    Session::RegisterSessionComponents();
    Rope::RegisterRopeComponents();
    Enemy::RegisterEnemyComponents();
    Player::RegisterPlayerComponents();
}

}  // namespace Quillo::Scripts::Game
