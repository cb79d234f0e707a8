#pragma once

namespace Engine {

// Registers the engine's scene components (camera, light, bodies, colliders, sound
// sources, the drawers) with their fields, so templates can place them. Safe to call again.
void RegisterEngineComponents();

}  // namespace Engine
