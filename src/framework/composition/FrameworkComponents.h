#pragma once

namespace Vantor::Scripts::Systems::Core {

// Registers the framework's components (screens, fades, audio helpers, pooling) and the
// engine's (interface, camera, light, bodies, colliders, sound sources) for templates.
// Safe to call again.
void RegisterFrameworkComponents();

}  // namespace Vantor::Scripts::Systems::Core
