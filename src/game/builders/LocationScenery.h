#pragma once
// The dressing that tells a city from an airport: street furniture at the platforms'
// edges, and buildings, hangars and runway paint beside the row of platforms. It is only
// drawn: nothing here has a collider, so no rope end stops on it and no robot trips on it.
#include "platform/assets/Template.h"

namespace Quillo::Scripts::Game::Builders {

// "LocationScenery" builder: args `kind` ("Building", "Bench", "Hydrant", "Hangar",
// "Runway Marking", "Traffic Cone"), `size` (width, height, depth of a building, hangar
// or marking) and `color` (a building's walls).
Engine::Status BuildLocationScenery(Engine::GameObject* root, const Engine::Json& args);

void RegisterLocationSceneryBuilders();

}  // namespace Quillo::Scripts::Game::Builders
