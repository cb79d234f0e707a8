/*
 * Makes the session, location and enemy components available to templates by name, adds a builder
 * for plain platform surfaces, and ties the session's statics to the core's static reset.
 */
#include "game/session/SessionComponents.h"
#include "game/FrameworkNames.h"
#include "framework/core/VantorCore.h"
#include "game/enemy/EnemyController.h"
#include "game/locations/LocationManager.h"
#include "game/locations/PathPoint.h"
#include "game/locations/PlatformManager.h"
#include "game/locations/PlatformTextureChanger.h"
#include "game/session/GameManager.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Template.h"
#include "platform/render/MeshRenderer.h"

namespace Quillo::Scripts::Game::Session {
namespace {
// A platform's visible surface: a box scaled by its object, dressed later by the
// platform's PlatformTextureChanger.
Engine::Status BuildPlatformSurface(Engine::GameObject* object, const Engine::Json&) {
    // Only the mesh is set here, with no material, and the template's JSON argument is ignored.
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    renderer->SetMesh(Engine::Mesh::Builtin(Engine::PrimitiveType::Box));
    return {};
}
}  // namespace

void RegisterSessionComponents() {
    // The initialiser of a function-local static runs on the first call only, so later calls add
    // no second registration or reset.
    static const bool once = [] {
        using Engine::ComponentRegistry;
        ComponentRegistry::Register<GameManager>("GameManager");
        ComponentRegistry::Register<Locations::LocationManager>("LocationManager");
        ComponentRegistry::Register<Locations::PlatformManager>("PlatformManager");
        ComponentRegistry::Register<Locations::PathPoint>("PathPoint");
        ComponentRegistry::Register<Locations::PlatformTextureChanger>("PlatformTextureChanger");
        ComponentRegistry::Register<Enemy::EnemyController>("EnemyController");
        Engine::TemplateBuilders::Register("PlatformSurface", &BuildPlatformSurface);
        // Without this, counters and callbacks from the previous run would survive a relaunch
        // within the same process.
        Systems::Core::VantorCore::AddStaticReset(&GameManager::ResetStatics);
        return true;
    }();
    (void)once;
}

}  // namespace Quillo::Scripts::Game::Session
