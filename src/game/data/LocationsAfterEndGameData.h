#pragma once
#include "platform/assets/Fields.h"

#include <vector>

namespace Quillo::Scripts::Game::Data {

// Location numbers (1-based) played in turn, for ever, once the authored levels run out.
struct LocationsAfterEndGameData {
    std::vector<int> locationsAfterEndGame;

    static const Engine::FieldTable<LocationsAfterEndGameData>& Fields();
};

}  // namespace Quillo::Scripts::Game::Data
