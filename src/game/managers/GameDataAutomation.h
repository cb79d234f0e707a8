#pragma once

namespace Quillo::Scripts::Game::Managers {

// Adds progression's fields to the automation "state" reply: "level" (the level to play
// next) and "locationIndex" (its location, 0-based). Call once, after the engine's commands.
void RegisterGameDataAutomation();

}  // namespace Quillo::Scripts::Game::Managers
