#pragma once
#include "platform/assets/Fields.h"

#include <string>

namespace Quillo::Scripts::Game::Data {

// A special rope skin: the shooter uses its rope template instead of the normal rope
// for one completed level.
struct SpecialRopeSkinData {
    std::string specialSkinPreview;  // picture on the carousel card
    std::string ropeController;      // template path of the rope to shoot

    static const Engine::FieldTable<SpecialRopeSkinData>& Fields();
};

}  // namespace Quillo::Scripts::Game::Data
