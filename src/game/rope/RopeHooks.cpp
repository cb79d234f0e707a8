/*
 * Empties the shared hooks and sound clips, so callbacks and audio from an earlier run do not
 * carry over into the next.
 */
#include "game/rope/RopeHooks.h"

namespace Quillo::Scripts::Game::Rope {

void RopeHooks::ResetStatics() {
    CurrentLevel = nullptr;
    ShooterHit = nullptr;
    AddRope = nullptr;
    VfxHit = nullptr;
    Interact = nullptr;
    IsEnemyDead = nullptr;
    RopeColor = nullptr;
    RopeSounds::ShootRopeAudio = nullptr;
    RopeSounds::RopeConnectAudio = nullptr;
    RopeSounds::RobotCollision = nullptr;
}

}  // namespace Quillo::Scripts::Game::Rope
