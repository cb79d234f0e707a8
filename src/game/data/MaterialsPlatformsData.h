#pragma once
#include "game/data/MaterialData.h"

namespace Quillo::Scripts::Game::Data {

// The platform surface materials ("Materials Data"): a port-style row and a city-style
// row, one column per location kind.
struct MaterialsPlatformsData {
    MaterialData portMaterialPort;
    MaterialData portMaterialCity;
    MaterialData portMaterialAirport;
    MaterialData cityMaterialPort;
    MaterialData cityMaterialCity;
    MaterialData cityMaterialAirport;

    static const Engine::FieldTable<MaterialsPlatformsData>& Fields();
};

}  // namespace Quillo::Scripts::Game::Data
