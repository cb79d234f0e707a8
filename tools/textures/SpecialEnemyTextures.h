#pragma once
#include "Recipes.h"

#include <vector>

namespace Textures {

// The four special robot liveries offered every ten levels ("Special Enemy Rust", its
// "Dead" and "Preview" pictures, and the same for Camo, Candy and Chrome).
std::vector<Recipe> SpecialEnemyTextureRecipes();

}  // namespace Textures
