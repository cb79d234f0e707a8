#pragma once
#include "game/data/MaterialsPlatformsData.h"
#include "game/locations/LocationType.h"
#include "game/locations/PlatformType.h"
#include "platform/core/Component.h"

namespace Quillo::Scripts::Game::Locations {

// Dresses a platform's surface in the material of its style for the current location
// kind, on its first frame (the level session has set the kind by then).
class PlatformTextureChanger : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "PlatformTextureChanger"; }
    unsigned WantedFrameHooks() const override { return 0; }
    void Start() override;

    PlatformType platformType = PlatformType::Port;

    // Port style for Port platforms, city style for the rest, in the column of the
    // location kind; null for a kind outside the three.
    static const Data::MaterialData* MaterialFor(const Data::MaterialsPlatformsData& materials, PlatformType platformType,
                                                 LocationType locationType);

    static const Engine::FieldTable<PlatformTextureChanger>& Fields();
};

}  // namespace Quillo::Scripts::Game::Locations
