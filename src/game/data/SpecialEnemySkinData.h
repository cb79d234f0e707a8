#pragma once
#include "platform/assets/Fields.h"

#include <string>

namespace Quillo::Scripts::Game::Data {

// A special enemy skin offered every ten levels; worn for one completed level.
// Textures are resource paths.
struct SpecialEnemySkinData {
    std::string specialSkinTexture;      // living enemy
    std::string specialSkinDeadTexture;  // dead enemy
    std::string specialSkinPreview;      // picture on the carousel card

    static const Engine::FieldTable<SpecialEnemySkinData>& Fields();
};

}  // namespace Quillo::Scripts::Game::Data
