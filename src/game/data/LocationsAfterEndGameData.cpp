/*
 * Exposes the list of repeating locations to the asset reader under one key, through a table built
 * on the first call.
 */
#include "game/data/LocationsAfterEndGameData.h"
#include "platform/assets/FieldReaders.h"

namespace Quillo::Scripts::Game::Data {

const Engine::FieldTable<LocationsAfterEndGameData>& LocationsAfterEndGameData::Fields() {
    static const Engine::FieldTable<LocationsAfterEndGameData> table{
        {"locationsAfterEndGame", &LocationsAfterEndGameData::locationsAfterEndGame},
    };
    return table;
}

}  // namespace Quillo::Scripts::Game::Data
