#pragma once

namespace Quillo::Scripts::Game::Player {

// Registers the player's components for templates and the reset of its hooks; once per
// process is enough, further calls do nothing.
void RegisterPlayerComponents();

}  // namespace Quillo::Scripts::Game::Player
