#pragma once
#include "platform/assets/Fields.h"

namespace Quillo::Scripts::Game::Locations {

// What the character does on reaching a path point: walk on, jump to it, or stop and fight.
enum class PathPointType { Move = 0, Jump = 1, Enemies = 2 };
QUILLO_ENUM_NAMES(PathPointType, {PathPointType::Move, "Move"}, {PathPointType::Jump, "Jump"}, {PathPointType::Enemies, "Enemies"})

}  // namespace Quillo::Scripts::Game::Locations
