#pragma once
#include "platform/assets/Fields.h"

namespace Quillo::Scripts::Game::Locations {

// The style of one platform's surface.
enum class PlatformType { Port = 0, City = 1, Airport = 2 };
QUILLO_ENUM_NAMES(PlatformType, {PlatformType::Port, "Port"}, {PlatformType::City, "City"}, {PlatformType::Airport, "Airport"})

}  // namespace Quillo::Scripts::Game::Locations
