#pragma once
// The materials of the obstacles and machines, added to the shared material library.
#include "platform/render/Material.h"

#include <functional>
#include <map>
#include <string>

namespace Quillo::Scripts::Game::Builders {

const std::map<std::string, std::function<Engine::Material(const std::string&)>>& ObstacleMaterialRecipes();

}  // namespace Quillo::Scripts::Game::Builders
