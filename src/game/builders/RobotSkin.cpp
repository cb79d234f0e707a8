/*
 * Switches a robot's look by rewriting its one material in place; with no dead texture set,
 * ShowDead keeps the current texture and only resets the tint.
 */
#include "game/builders/RobotSkin.h"

namespace Quillo::Scripts::Game::Builders {

void RobotSkin::ShowDead() {
    material_.color = Engine::Color::White();
    if (deadTexture) material_.mainTexture = deadTexture;
}

void RobotSkin::ShowAlive() {
    material_.color = Engine::Color::White();
    material_.mainTexture = liveTexture;
}

}  // namespace Quillo::Scripts::Game::Builders
