/*
 * Gathers the location's platforms from its hierarchy, once by itself and again on request.
 */
#include "game/locations/LocationManager.h"
#include "platform/assets/FieldReaders.h"
#include "game/locations/ActiveContents.h"

namespace Quillo::Scripts::Game::Locations {

void LocationManager::Awake() {
    if (!collected) CollectPlatforms();
}

void LocationManager::CollectPlatforms() {
    // Set here rather than in Awake, so a list taken before waking isn't taken twice; clearing it
    // keeps repeated calls from adding duplicates.
    collected = true;
    Platforms.clear();
    for (PlatformManager* p : ActiveContents<PlatformManager>(gameObject())) Platforms.emplace_back(p);
}

const Engine::FieldTable<LocationManager>& LocationManager::Fields() {
    static const Engine::FieldTable<LocationManager> table{{"locationData", &LocationManager::locationData}};
    return table;
}

}  // namespace Quillo::Scripts::Game::Locations
