#pragma once
// The game's one-shot particle effects at a world point: rope hits, explosions, ice
// shards, armour bursts and the boss fireworks. Each effect is one particle system in the
// level scene (with its layers as child systems); the manager copies them into statics
// when it wakes, so any code calls the effects without holding the manager. A request
// moves that one system and plays it: there is no pool, and the latest request wins.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/assets/Fields.h"

#include <vector>

namespace Engine {
class ParticleSystem;
class Transform;
}  // namespace Engine

namespace Quillo::Scripts::Game::Vfx {

class VfxManager : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "VfxManager"; }
    unsigned WantedFrameHooks() const override { return 0; }
    void Awake() override;
    void OnDestroy() override;

    // Editor-set.
    Engine::Ref<Engine::ParticleSystem> hit, hitFire, hitIce, hitElectric;
    Engine::Ref<Engine::ParticleSystem> explosion, explosionFire, explosionElectric;
    Engine::Ref<Engine::ParticleSystem> bodyIce, armorExplosion;
    std::vector<Engine::Ref<Engine::ParticleSystem>> fireworks;

    static const Engine::FieldTable<VfxManager>& Fields();

    // The effects; each does nothing while its system is missing.
    static void Hit(const Engine::Vector3& position);
    static void HitFire(const Engine::Vector3& position);
    static void HitIce(const Engine::Vector3& position);
    static void HitElectric(const Engine::Vector3& position);
    static void Explosion(const Engine::Vector3& position);
    static void ExplosionFire(const Engine::Vector3& position);
    static void ExplosionElectric(const Engine::Vector3& position);
    // Three shards at once, so every piece of a frozen robot shows its own.
    static void BodyIce(const Engine::Vector3& position);
    static void ArmorExplosion(const Engine::Vector3& position);
    // 15 bursts 0.2 s apart on unscaled time, 4-10 u above the platform, 2-6 u to a side
    // and 3-12 u beyond it.
    static void Firework(Engine::Transform* finishPlatform);

    static constexpr int FireworkBursts = 15;
    static constexpr float FireworkInterval = 0.2f;
    static constexpr int BodyIceParticles = 3;

    // Filled from the last manager that woke.
    static inline Engine::Ref<Engine::ParticleSystem> hitVfx, hitFireVFX, hitIceVFX, hitElectricVFX;
    static inline Engine::Ref<Engine::ParticleSystem> explosionVfx, explosionFireVFX, explosionElectricVFX;
    static inline Engine::Ref<Engine::ParticleSystem> bodyIceVFX, armorExplosionVfx;
    static inline std::vector<Engine::Ref<Engine::ParticleSystem>> fireworksVfx;

    static void ResetStatics();

private:
    // The firework bursts' delayed calls belong to the manager that woke last.
    static inline Engine::Ref<VfxManager> current;
    static void PlayAt(const Engine::Ref<Engine::ParticleSystem>& system, const Engine::Vector3& position);
};

}  // namespace Quillo::Scripts::Game::Vfx
