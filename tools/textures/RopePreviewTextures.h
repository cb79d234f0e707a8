#pragma once
// The special rope skins' carousel cards ("Special Rope Preview Fire|Ice|Electric|Dart"):
// a length of the rope in its element's look on a dark card.
#include "Recipes.h"

#include <vector>

namespace Textures {

std::vector<Recipe> RopePreviewTextureRecipes();

}  // namespace Textures
