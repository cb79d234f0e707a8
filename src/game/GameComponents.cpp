#include "game/preview/CurrentSkinController.h"
#include "game/GameComponents.h"
#include "game/builders/ContentBuilders.h"
#include "game/enemy/EnemyComponents.h"
#include "game/obstacles/ObstacleComponents.h"
#include "game/player/PlayerComponents.h"
#include "game/player/ThreatHooks.h"
#include "game/rope/RopeComponents.h"
#include "game/rope/RopeHooks.h"
#include "game/rope/SpecialRopes.h"
#include "framework/core/VantorCore.h"
#include "game/session/SessionComponents.h"
#include "game/solution/LevelSolution.h"
#include "game/tutorial/TutorialComponents.h"
#include "game/vfx/VfxComponents.h"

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
    Rope::RegisterSpecialRopeComponents();
    Enemy::RegisterEnemyComponents();
    Obstacles::RegisterObstacleComponents();
    Solution::RegisterSolutionComponents();
    Player::RegisterPlayerComponents();
    Vfx::RegisterVfxComponents();
    Tutorial::RegisterTutorialComponents();
    Preview::RegisterPreviewComponents();
    // The movement controller asks the enemies whether they are dead and wakes them. This
    // runs at every launch (the location loading calls it), after the hooks were reset.
    Player::ThreatHooks::IsDead = [](Enemy::EnemyController& e) { return e.IsDead(); };
    Player::ThreatHooks::ActivateEnemy = [](Enemy::EnemyController& e, Engine::Transform& target) { e.ActivateEnemy(&target); };
}

}  // namespace Quillo::Scripts::Game
