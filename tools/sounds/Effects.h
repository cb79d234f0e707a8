#pragma once
#include "Synth.h"

#include <functional>
#include <string>
#include <vector>

namespace Sounds {

struct Effect {
    std::string file;  // the resource name under Sounds/, without extension
    std::function<Buffer()> make;
};

// The game's effects, in the order the progression data lists them.
const std::vector<Effect>& AllEffects();

}  // namespace Sounds
