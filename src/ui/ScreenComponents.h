#pragma once

namespace Quillo::Scripts::UI {

// Registers the game's screens and panels with their fields and button handlers, so the
// interface templates can use them. Safe to call again.
void RegisterScreenComponents();

}  // namespace Quillo::Scripts::UI
