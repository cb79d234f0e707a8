/*
 * Applies the overlay mode once, in Awake: 2 shows it and other values disable it.
 */
#include "framework/debugging/DebugHosts.h"
#include "platform/services/console/FpsOverlay.h"

namespace Vantor::Scripts::Systems::Debugging {

void FpsCounterHost::Awake() {
    Engine::FpsOverlay::Current().SetMode(operationMode == 2 ? Engine::FpsOverlayMode::Shown : Engine::FpsOverlayMode::Disabled);
}

}  // namespace Vantor::Scripts::Systems::Debugging
