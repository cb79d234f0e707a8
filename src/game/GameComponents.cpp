/*
 * Gathers the registration of the game's components and template builders into one call, which
 * hands over to each module in turn. No flag here stops a second run, so calling it again is
 * harmless only while each module's own function accepts being repeated.
 */
#include "game/preview/CurrentSkinController.h"
#include "game/GameComponents.h"
#include "game/builders/ContentBuilders.h"
#include "game/enemy/EnemyComponents.h"
#include "game/obstacles/ObstacleComponents.h"
#include "game/player/PlayerComponents.h"
#include "game/rope/RopeComponents.h"
#include "game/rope/SpecialRopes.h"
#include "game/session/SessionComponents.h"
#include "game/solution/LevelSolution.h"
#include "game/tutorial/TutorialComponents.h"
#include "game/vfx/VfxComponents.h"

namespace Quillo::Scripts::Game {

void RegisterGameComponents() {
    Builders::RegisterContentBuilders();
    Session::RegisterSessionComponents();
    // The rope module registers in two parts, ordinary and special ropes.
    Rope::RegisterRopeComponents();
    Rope::RegisterSpecialRopeComponents();
    Enemy::RegisterEnemyComponents();
    Obstacles::RegisterObstacleComponents();
    Solution::RegisterSolutionComponents();
    Player::RegisterPlayerComponents();
    Vfx::RegisterVfxComponents();
    Tutorial::RegisterTutorialComponents();
    Preview::RegisterPreviewComponents();
}

}  // namespace Quillo::Scripts::Game
