#pragma once
// Armour plates that come off: each plate of a robot's "Armor" shell is its own kinematic
// body with a trigger box (riding the shell without ever shoving the robot), and can be
// knocked off as a free, solid body that tumbles away and is removed.
#include "platform/core/Types.h"

namespace Engine {
class GameObject;
}

namespace Quillo::Scripts::Game::Builders {

// Detaches the plate from its shell, makes its body dynamic and solid, launches it and
// destroys it after lifetime seconds. Null, or a plate already knocked off, does nothing.
void KnockOffArmorPiece(Engine::GameObject* piece, const Engine::Vector3& velocity, float lifetime = 3);

}  // namespace Quillo::Scripts::Game::Builders
