#pragma once

namespace Quillo::Scripts::Game::Obstacles {

// Registers the obstacles' components for templates (once per process).
void RegisterObstacleComponents();

}  // namespace Quillo::Scripts::Game::Obstacles
