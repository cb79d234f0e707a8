/*
 * Binds each JSON key of a location's look to its field; the table is built once, on the first
 * call, and shared by later ones.
 */
#include "game/data/LocationData.h"
#include "platform/assets/FieldReaders.h"

namespace Quillo::Scripts::Game::Data {

const Engine::FieldTable<LocationData>& LocationData::Fields() {
    using D = LocationData;
    static const Engine::FieldTable<D> table{
        {"skyBox", &D::skyBox},           {"fogColor", &D::fogColor},         {"enemyTexture", &D::enemyTexture},
        {"enemyDeadTexture", &D::enemyDeadTexture}, {"locationType", &D::locationType},
    };
    return table;
}

}  // namespace Quillo::Scripts::Game::Data
