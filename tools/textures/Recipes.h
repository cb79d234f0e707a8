#pragma once
// The game's textures: each has a resource name ("Robot Port" is written as
// "Textures/Robot Port.png"), a folder and a recipe that paints it.
#include "Painter.h"

#include <functional>
#include <string>
#include <vector>

namespace Textures {

struct Recipe {
    std::string name;
    int width = 256, height = 256;
    std::function<void(Canvas&)> paint;
    // The folder of the generated assets it is written to: "Textures", or "Icons" for the
    // shop's pictures, which the skin assets name as "Icons/...".
    std::string folder = "Textures";
};

const std::vector<Recipe>& AllRecipes();

}  // namespace Textures
