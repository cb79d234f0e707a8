#pragma once
#include "platform/assets/Fields.h"

namespace Quillo::Scripts::Game::Data {

// The order matters: the skin list is sorted by it.
enum class HandsRarityType : int { Common = 0, Rare = 1, Epic = 2 };

QUILLO_ENUM_NAMES(HandsRarityType, {HandsRarityType::Common, "Common"}, {HandsRarityType::Rare, "Rare"},
                  {HandsRarityType::Epic, "Epic"})

}  // namespace Quillo::Scripts::Game::Data
