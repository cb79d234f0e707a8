/*
 * Picks a surface material from two choices, the platform's style and the kind of the current
 * location, and puts it on the object's renderer. This happens once, in Start, so a later change
 * of location kind doesn't redress the surface. When the material or the renderer is missing, it
 * logs a message and leaves the surface as it was.
 */
#include "game/locations/PlatformTextureChanger.h"
#include "platform/assets/FieldReaders.h"
#include "game/managers/GameDataManager.h"
#include "game/session/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

namespace Quillo::Scripts::Game::Locations {

const Data::MaterialData* PlatformTextureChanger::MaterialFor(const Data::MaterialsPlatformsData& m, PlatformType platformType,
                                                              LocationType locationType) {
    // Only Port counts as port style: an Airport platform in a City location gets
    // cityMaterialCity, the same as a City platform there. The returned pointer points into m, so
    // it is valid only as long as m is.
    const bool portStyle = platformType == PlatformType::Port;
    switch (locationType) {
        case LocationType::Port: return portStyle ? &m.portMaterialPort : &m.cityMaterialPort;
        case LocationType::City: return portStyle ? &m.portMaterialCity : &m.cityMaterialCity;
        case LocationType::Airport: return portStyle ? &m.portMaterialAirport : &m.cityMaterialAirport;
    }
    return nullptr;
}

void PlatformTextureChanger::Start() {
    const Data::MaterialsPlatformsData* materials = Managers::GameDataManager::MaterialsPlatformsData;
    const Data::MaterialData* material =
        materials ? MaterialFor(*materials, platformType, Session::GameManager::LocationType) : nullptr;
    // Reached when no material data is set or the location kind is outside the three.
    if (!material) {
        Engine::Log::Info("Error?");
        return;
    }
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    if (!renderer) {
        Engine::Log::Error("PlatformTextureChanger: " + gameObject()->Path() + " has no MeshRenderer for its surface");
        return;
    }
    // Shared by every surface of the same style, as authored; nothing draws through it
    // with changes, so the loaded asset stays as it was read.
    renderer->SetSharedMaterial(const_cast<Engine::Material*>(&material->material()));
}

const Engine::FieldTable<PlatformTextureChanger>& PlatformTextureChanger::Fields() {
    static const Engine::FieldTable<PlatformTextureChanger> table{{"platformType", &PlatformTextureChanger::platformType}};
    return table;
}

}  // namespace Quillo::Scripts::Game::Locations
