/*
 * Exposes the point's type as the field "pathPointType", through one table shared by all points.
 */
#include "game/locations/PathPoint.h"
#include "platform/assets/FieldReaders.h"

namespace Quillo::Scripts::Game::Locations {

const Engine::FieldTable<PathPoint>& PathPoint::Fields() {
    static const Engine::FieldTable<PathPoint> table{{"pathPointType", &PathPoint::pathPointType}};
    return table;
}

}  // namespace Quillo::Scripts::Game::Locations
