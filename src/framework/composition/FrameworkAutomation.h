#pragma once

namespace Vantor::Scripts::Systems::Core {

// Adds the framework's part of the automation protocol: the state fields gameState, money,
// screens and saves, and a "state" event on every game state change. Call it before the
// first launch. Safe to call again.
void RegisterFrameworkAutomation();

}  // namespace Vantor::Scripts::Systems::Core
