#pragma once

namespace Quillo::Scripts::UI {

// Registers the level complete and level failed screens and the rate-us popup so the
// interface templates can name them. Safe to call again.
void RegisterEndScreenComponents();

}  // namespace Quillo::Scripts::UI
