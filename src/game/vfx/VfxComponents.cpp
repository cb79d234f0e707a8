/*
 * Registers the effect component types and the effect builder by name. The registrations run on
 * each call, while the hook that resets the manager's statics is added just once per process.
 */
#include "game/vfx/VfxComponents.h"
#include "game/FrameworkNames.h"
#include "framework/core/VantorCore.h"
#include "game/vfx/VfxEffects.h"
#include "game/vfx/VfxManager.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Template.h"
#include "platform/fx/ParticleSystem.h"

namespace Quillo::Scripts::Game::Vfx {

void RegisterVfxComponents() {
    using Engine::ComponentRegistry;
    // The initialiser of a function-local static runs on the first call only, so a repeated launch
    // in the same process does not add ResetStatics a second time.
    static const bool once = [] {
        Systems::Core::VantorCore::AddStaticReset(&VfxManager::ResetStatics);
        return true;
    }();
    (void)once;
    ComponentRegistry::Register<VfxManager>("VfxManager");
    // Its settings are built in code; registered so templates and look-ups can name it.
    if (!ComponentRegistry::Find("ParticleSystem")) ComponentRegistry::Register<Engine::ParticleSystem>("ParticleSystem");
    Engine::TemplateBuilders::Register("Vfx Effect", &BuildEffect);
}

}  // namespace Quillo::Scripts::Game::Vfx
