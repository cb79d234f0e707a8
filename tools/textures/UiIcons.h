#pragma once
// The interface's painted pictures ("UI Port", "UI City", "UI Airport", "UI Tick", "UI Cross").
#include "Recipes.h"

#include <vector>

namespace Textures {

std::vector<Recipe> UiIconRecipes();

}  // namespace Textures
