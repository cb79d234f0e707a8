#pragma once
// The looks of the game's effects, as template builders: "Vfx Effect" with
// args {"effect": <name>} gives its object the effect's first layer (a particle system,
// its drawer and billboards) and adds the other layers as child systems, so playing the
// object plays the whole effect. A firework takes "color" ([r, g, b]) as well.
//
//   effects: "Hit", "Hit Fire", "Hit Ice", "Hit Electric", "Explosion", "Explosion Fire",
//            "Explosion Electric", "Body Ice", "Armor Explosion", "Firework"
//
// Every layer is a one-shot burst simulated in world space, so moving the system for the
// next request leaves the particles already out where they were.
#include "platform/assets/Fields.h"
#include "platform/assets/Result.h"

#include <string>
#include <vector>

namespace Engine { class GameObject; }

namespace Quillo::Scripts::Game::Vfx {

const std::vector<std::string>& EffectNames();
Engine::Status BuildEffect(Engine::GameObject* object, const Engine::Json& args);

}  // namespace Quillo::Scripts::Game::Vfx
