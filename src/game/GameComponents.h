#pragma once

namespace Quillo::Scripts::Game {

// Registers every game component and template builder (level session, locations, content
// builders, ropes) so templates can name them. Runs before any game template loads; safe to call
// again.
void RegisterGameComponents();

}  // namespace Quillo::Scripts::Game
