#pragma once
#include "game/data/LocationData.h"
#include "game/locations/PlatformManager.h"
#include "platform/assets/Resources.h"
#include "platform/core/Component.h"

#include <vector>

namespace Quillo::Scripts::Game::Locations {

// The root of a location template: its look and its platforms in walking order
// (hierarchy order, depth first). The root also carries the location's tutorial.
class LocationManager : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "LocationManager"; }
    unsigned WantedFrameHooks() const override { return 0; }
    void Awake() override;

    Engine::AssetRef<Data::LocationData> locationData;
    std::vector<Engine::Ref<PlatformManager>> Platforms;

    // Takes the platform list again (Awake does it once); for locations assembled in code.
    void CollectPlatforms();

    static const Engine::FieldTable<LocationManager>& Fields();

private:
    bool collected = false;
};

}  // namespace Quillo::Scripts::Game::Locations
