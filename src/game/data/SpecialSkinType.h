#pragma once
#include "platform/assets/Fields.h"

namespace Quillo::Scripts::Game::Data {

// The two special skins offered every ten levels: the robots' look and the rope's.
enum class SpecialSkinType { EnemySkin = 0, RopeSkin = 1 };
QUILLO_ENUM_NAMES(SpecialSkinType, {SpecialSkinType::EnemySkin, "EnemySkin"}, {SpecialSkinType::RopeSkin, "RopeSkin"})

}  // namespace Quillo::Scripts::Game::Data
