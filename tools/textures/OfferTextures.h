#pragma once
// The special-skin offer's pictures: the face-down card's back ("UI Card Back") and the
// sunburst that turns behind the carousel ("UI Rays").
#include "Recipes.h"

#include <vector>

namespace Textures {

std::vector<Recipe> OfferTextureRecipes();

}  // namespace Textures
