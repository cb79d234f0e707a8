#pragma once

namespace Vantor::Scripts::Systems::Core {

// Registers the framework's components (screens, fades, audio helpers, pooling) and the
// engine's interface components for templates. Safe to call again.
void RegisterFrameworkComponents();

}  // namespace Vantor::Scripts::Systems::Core
