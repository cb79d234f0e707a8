#pragma once
// The game's textures: each has a resource name ("Robot Port" is written as
// "Textures/Robot Port.png") and a recipe that paints it.
#include "Painter.h"

#include <functional>
#include <string>
#include <vector>

namespace Textures {

struct Recipe {
    std::string name;
    int width = 256, height = 256;
    std::function<void(Canvas&)> paint;
};

const std::vector<Recipe>& AllRecipes();

}  // namespace Textures
