#pragma once

namespace Quillo::Scripts::Game::Session {

// Registers the level session's, locations' and platforms' components with their fields
// for templates, and the session statics' reset for a relaunch. Safe to call again; must
// run before a location or the game scene template loads.
void RegisterSessionComponents();

}  // namespace Quillo::Scripts::Game::Session
