/*
 * Builds, on the first call, the one table that ties each material's data name to its member, and
 * returns that same table by reference afterwards.
 */
#include "game/data/MaterialsPlatformsData.h"
#include "platform/assets/FieldReaders.h"

namespace Quillo::Scripts::Game::Data {

const Engine::FieldTable<MaterialsPlatformsData>& MaterialsPlatformsData::Fields() {
    using D = MaterialsPlatformsData;
    // A material added to the struct needs a row here to be reachable by name.
    static const Engine::FieldTable<D> table{
        {"portMaterialPort", &D::portMaterialPort}, {"portMaterialCity", &D::portMaterialCity},
        {"portMaterialAirport", &D::portMaterialAirport}, {"cityMaterialPort", &D::cityMaterialPort},
        {"cityMaterialCity", &D::cityMaterialCity}, {"cityMaterialAirport", &D::cityMaterialAirport},
    };
    return table;
}

}  // namespace Quillo::Scripts::Game::Data
