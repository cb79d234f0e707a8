#pragma once

namespace Quillo::Scripts::Game::Enemy {

// Registers the enemy's components for templates and plugs the enemy into the rope's
// hooks. Call on every launch (the rope's hooks are reset with the process).
void RegisterEnemyComponents();

}  // namespace Quillo::Scripts::Game::Enemy
