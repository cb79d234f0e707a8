#pragma once

namespace Quillo::Scripts::Game::Tutorial {

// Registers TutorialManager, TutorialPanel and the "Tutorial Panel" builder for templates
// and fills the shooter's lesson hooks. Runs at every launch (the hooks are reset between
// processes).
void RegisterTutorialComponents();

}  // namespace Quillo::Scripts::Game::Tutorial
