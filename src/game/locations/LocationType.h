#pragma once
#include "platform/assets/Fields.h"

namespace Quillo::Scripts::Game::Locations {

// The kind of a location: picks the platform materials and the menu's location icon.
enum class LocationType { Port = 0, City = 1, Airport = 2 };
QUILLO_ENUM_NAMES(LocationType, {LocationType::Port, "Port"}, {LocationType::City, "City"}, {LocationType::Airport, "Airport"})

}  // namespace Quillo::Scripts::Game::Locations
