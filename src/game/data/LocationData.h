#pragma once
#include "game/data/MaterialData.h"
#include "game/locations/LocationType.h"

#include <string>

namespace Quillo::Scripts::Game::Data {

// The look of one kind of location: its sky, its fog and its robots' textures.
struct LocationData {
    MaterialData skyBox;
    Engine::Color fogColor{0.5f, 0.5f, 0.5f, 1};
    // Texture names of living and dead robots here.
    std::string enemyTexture;
    std::string enemyDeadTexture;
    Locations::LocationType locationType = Locations::LocationType::Port;

    static const Engine::FieldTable<LocationData>& Fields();
};

}  // namespace Quillo::Scripts::Game::Data
