#pragma once

namespace Quillo::Scripts::Game::Vfx {

// Registers VfxManager, the engine's ParticleSystem and the "Vfx Effect" builder for
// templates, and points the enemy's, the rope's and the session's effect hooks at the
// manager's operations. Runs at every launch (the hooks are reset between processes).
void RegisterVfxComponents();

}  // namespace Quillo::Scripts::Game::Vfx
