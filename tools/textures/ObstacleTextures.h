#pragma once
// The obstacles' and machines' painted textures: the fragile crate, the spiked ball, the
// hazard stripes, the trampoline mat and the tesla coil's copper winding.
#include "Recipes.h"

#include <vector>

namespace Textures {

std::vector<Recipe> ObstacleTextureRecipes();

}  // namespace Textures
