#pragma once
// The hand skins: the surfaces their materials are painted with ("Hands Skin", "Hands
// Rubber", "Hands Knit", "Hands Leather", "Hands Plate", "Hands Robot", "Hands Gold",
// "Hands Magma", "Hands Circuit") and the shop's pictures of them ("Icons/Hands <Name>").
#include "Recipes.h"

#include <vector>

namespace Textures {

std::vector<Recipe> HandTextureRecipes();
std::vector<Recipe> HandIconRecipes();

}  // namespace Textures
