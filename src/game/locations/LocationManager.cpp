#include "game/locations/LocationManager.h"
#include "game/locations/ActiveContents.h"

namespace Quillo::Scripts::Game::Locations {

void LocationManager::Awake() {
    if (!collected) CollectPlatforms();
}

void LocationManager::CollectPlatforms() {
    collected = true;
    Platforms.clear();
    for (PlatformManager* p : ActiveContents<PlatformManager>(gameObject())) Platforms.emplace_back(p);
}

}  // namespace Quillo::Scripts::Game::Locations
