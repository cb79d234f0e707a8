#pragma once

namespace Quillo::Scripts::Game::Rope {

// Makes the rope's components (and the engine rope pieces its template uses) known to
// templates. Call once at start-up, after the framework's registration; safe to repeat.
void RegisterRopeComponents();

}  // namespace Quillo::Scripts::Game::Rope
