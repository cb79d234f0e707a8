/*
 * Plays one-shot particle effects at world points through static calls. Awake copies the scene's
 * systems into statics; an effect call then moves its one system to the point and restarts it, or,
 * for the ice shards, adds particles to it. Firework, reached through the session's
 * FireworkAction, spreads its bursts over time as delayed calls on the manager that woke last.
 * Before a manager has woken the statics are empty, and the calls do nothing.
 */
#include "game/vfx/VfxManager.h"
#include "platform/assets/FieldReaders.h"
#include "game/session/SessionLinks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/fx/ParticleSystem.h"

namespace Quillo::Scripts::Game::Vfx {

const Engine::FieldTable<VfxManager>& VfxManager::Fields() {
    using C = VfxManager;
    // Built on the first call and shared by later ones.
    static const Engine::FieldTable<C> t{{"hit", &C::hit},
                                         {"hitFire", &C::hitFire},
                                         {"hitIce", &C::hitIce},
                                         {"hitElectric", &C::hitElectric},
                                         {"explosion", &C::explosion},
                                         {"explosionFire", &C::explosionFire},
                                         {"explosionElectric", &C::explosionElectric},
                                         {"bodyIce", &C::bodyIce},
                                         {"armorExplosion", &C::armorExplosion},
                                         {"fireworks", &C::fireworks}};
    return t;
}

void VfxManager::Awake() {
    // Each static is overwritten, also with an empty reference where this manager's field is
    // unset, so the effects of two managers never mix.
    hitVfx = hit;
    hitFireVFX = hitFire;
    hitIceVFX = hitIce;
    hitElectricVFX = hitElectric;
    explosionVfx = explosion;
    explosionFireVFX = explosionFire;
    explosionElectricVFX = explosionElectric;
    bodyIceVFX = bodyIce;
    fireworksVfx = fireworks;
    armorExplosionVfx = armorExplosion;
    current = this;
    // One registration however many managers wake: the operation is static.
    Session::SessionLinks::FireworkAction.Remove(&VfxManager::Firework);
    Session::SessionLinks::FireworkAction.Add(&VfxManager::Firework);
}

void VfxManager::OnDestroy() {
    // An older manager destroyed after a newer one woke must leave the newer one's link and
    // registration in place.
    if (current.get() != this) return;
    current = {};
    Session::SessionLinks::FireworkAction.Remove(&VfxManager::Firework);
}

// Puts the statics back to how they were before a manager woke. The FireworkAction registration
// stays, but with current empty Firework returns at its first check.
void VfxManager::ResetStatics() {
    hitVfx = hitFireVFX = hitIceVFX = hitElectricVFX = {};
    explosionVfx = explosionFireVFX = explosionElectricVFX = {};
    bodyIceVFX = armorExplosionVfx = {};
    fireworksVfx.clear();
    current = {};
}

void VfxManager::PlayAt(const Engine::Ref<Engine::ParticleSystem>& system, const Engine::Vector3& position) {
    Engine::ParticleSystem* ps = system.get();
    if (!ps) return;
    // Moved before the restart, so the new cycle starts at the new point.
    ps->transform()->SetPosition(position);
    // A request during the last one's cycle starts a new cycle here; particles already
    // out live on where they were (the systems simulate in world space).
    ps->Stop(true);
    ps->Play(true);
}

void VfxManager::Hit(const Engine::Vector3& position) { PlayAt(hitVfx, position); }
void VfxManager::HitFire(const Engine::Vector3& position) { PlayAt(hitFireVFX, position); }
void VfxManager::HitIce(const Engine::Vector3& position) { PlayAt(hitIceVFX, position); }
void VfxManager::HitElectric(const Engine::Vector3& position) { PlayAt(hitElectricVFX, position); }
void VfxManager::Explosion(const Engine::Vector3& position) { PlayAt(explosionVfx, position); }
void VfxManager::ExplosionFire(const Engine::Vector3& position) { PlayAt(explosionFireVFX, position); }
void VfxManager::ExplosionElectric(const Engine::Vector3& position) { PlayAt(explosionElectricVFX, position); }
void VfxManager::ArmorExplosion(const Engine::Vector3& position) { PlayAt(armorExplosionVfx, position); }

void VfxManager::BodyIce(const Engine::Vector3& position) {
    Engine::ParticleSystem* ps = bodyIceVFX.get();
    if (!ps) return;
    ps->transform()->SetPosition(position);
    // Emits on top of what is already out, without Stop or Play, so two robots breaking in the
    // same frame get 2 * 3 = 6 shards.
    ps->Emit(BodyIceParticles);
}

void VfxManager::Firework(Engine::Transform* finishPlatform) {
    VfxManager* owner = current.get();
    if (!owner || !finishPlatform || fireworksVfx.empty()) return;
    // A Ref, not the raw pointer: the last burst runs 14 * 0.2 = 2.8 s later, when the platform
    // may be gone, so each burst checks it again.
    const Engine::Ref<Engine::Transform> platform = finishPlatform;
    for (int i = 0; i < FireworkBursts; ++i) {
        // The system is chosen now, the place when the burst goes off.
        const Engine::Ref<Engine::ParticleSystem> system = fireworksVfx[static_cast<std::size_t>(
            Engine::Random::Range(0, static_cast<int>(fireworksVfx.size())))];
        // Burst i waits i * 0.2 s, so the first has no delay. The calls are made on the owner
        // because a static method has no component of its own to invoke on.
        owner->Invoke(
            [platform, system] {
                Engine::Transform* p = platform.get();
                if (!p || !system) return;
                const float height = 7.0f + Engine::Random::Range(-3.0f, 3.0f);
                // An even toss picks right or left, which keeps bursts at least 2 units off the
                // platform's centre line.
                const float side = Engine::Random::Range(0, 2) == 0 ? Engine::Random::Range(2.0f, 6.0f) : Engine::Random::Range(-6.0f, -2.0f);
                const float depth = Engine::Random::Range(3.0f, 12.0f);
                PlayAt(system, p->position() + Engine::Vector3(0, 1, 0) * height + p->right() * side + p->forward() * depth);
            },
            FireworkInterval * static_cast<float>(i), true);
    }
}

}  // namespace Quillo::Scripts::Game::Vfx
