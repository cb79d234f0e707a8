#include "game/vfx/VfxComponents.h"
#include "framework/core/VantorCore.h"
#include "game/enemy/EnemyHooks.h"
#include "game/rope/RopeHooks.h"
#include "game/vfx/VfxEffects.h"
#include "game/vfx/VfxManager.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Template.h"
#include "platform/fx/ParticleSystem.h"

namespace Quillo::Scripts::Game::Vfx {

void RegisterVfxComponents() {
    using Engine::ComponentRegistry;
    static const bool once = [] {
        Vantor::Scripts::Systems::Core::VantorCore::AddStaticReset(&VfxManager::ResetStatics);
        return true;
    }();
    (void)once;
    ComponentRegistry::Register<VfxManager>("VfxManager");
    // Its settings are built in code; registered so templates and look-ups can name it.
    if (!ComponentRegistry::Find("ParticleSystem")) ComponentRegistry::Register<Engine::ParticleSystem>("ParticleSystem");
    Engine::TemplateBuilders::Register("Vfx Effect", &BuildEffect);
    // Filled only when empty: every location load registers again, and whatever took a
    // hook meanwhile (a test's recorder) keeps it until the process resets them.
    if (!Enemy::EnemyHooks::Explosion) Enemy::EnemyHooks::Explosion = &VfxManager::Explosion;
    if (!Enemy::EnemyHooks::BodyIce) Enemy::EnemyHooks::BodyIce = &VfxManager::BodyIce;
    if (!Rope::RopeHooks::VfxHit) Rope::RopeHooks::VfxHit = &VfxManager::Hit;
}

}  // namespace Quillo::Scripts::Game::Vfx
