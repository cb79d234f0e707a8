#pragma once
#include "platform/assets/Fields.h"

namespace Quillo::Scripts::Game::Data {

// The platform materials per location kind ("Materials Data"). Progression only holds the
// loaded asset; the six material fields arrive with the locations and platforms work,
// which owns this type and fills it in.
struct MaterialsPlatformsData {
    static const Engine::FieldTable<MaterialsPlatformsData>& Fields() {
        static const Engine::FieldTable<MaterialsPlatformsData> table{};
        return table;
    }
};

}  // namespace Quillo::Scripts::Game::Data
