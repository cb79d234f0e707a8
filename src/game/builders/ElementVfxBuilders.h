#pragma once
// Looping element effects: the flames, frost and sparks on a robot under fire, ice or
// electricity, and the gas bottle's jet. They stay off until the game plays them.
#include "platform/assets/Fields.h"
#include "platform/assets/Result.h"

namespace Engine {
class GameObject;
}

namespace Quillo::Scripts::Game::Builders {

// args: element ("Fire", "Ice", "Electricity" or "Jet"), radius (of the body it wraps).
Engine::Status BuildElementVfx(Engine::GameObject* root, const Engine::Json& args);

}  // namespace Quillo::Scripts::Game::Builders
