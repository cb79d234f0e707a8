/*
 * Lights the bottle on the first Activate call, flies it by coroutine for a fixed time and
 * destroys it in an explosion. Activate starts Flight, which moves the bottle each frame, switches
 * on explosionRange for one frame and ends in Explode. flightRoutine holds the flight in progress,
 * so OnDisable can stop it midway.
 */
#include "game/obstacles/GasBottleController.h"
#include "game/FrameworkNames.h"
#include "platform/assets/FieldReaders.h"
#include "game/data/GameSounds.h"
#include "framework/audio/AudioManager.h"
#include "framework/vibration/VibrationManager.h"
#include "game/vfx/VfxManager.h"
#include "game/managers/GameDataManager.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/rope/RopeLink.h"

namespace Quillo::Scripts::Game::Obstacles {

const Engine::FieldTable<GasBottleController>& GasBottleController::Fields() {
    using C = GasBottleController;
    static const Engine::FieldTable<C> t{{"rigidBody", &C::rigidBody},
                                         {"ropeBodyLink", &C::ropeBodyLink},
                                         {"fireVfx", &C::fireVfx},
                                         {"explosionRange", &C::explosionRange}};
    return t;
}

void GasBottleController::FindParts() {
    // Only unset fields are looked up, so references set in the editor win. Any of them may stay
    // null; later uses test for that.
    if (!rigidBody) rigidBody = gameObject()->GetComponent<Engine::RigidBody>();
    if (!ropeBodyLink) ropeBodyLink = gameObject()->GetComponent<Engine::RopeLink>();
    if (!explosionRange)
        if (Engine::Transform* range = transform()->Find("Explosion Range")) explosionRange = range->gameObject();
}

void GasBottleController::Awake() { FindParts(); }

// Each call counts in HitCount, even on a bottle already lit, because Deactivate takes one off per
// call.
void GasBottleController::Activate(int, Interactables::TagType) {
    ++HitCount;
    if (IsActive) return;
    Systems::Audio::AudioManager::PlaySfx(Data::GameSounds::BalloonAudio, 1);
    if (fireVfx) fireVfx->Play();
    IsActive = true;
    flightRoutine = StartCoroutine(Flight());
}

Engine::Routine GasBottleController::Flight() {
    // The direction is taken once: the bottle keeps its course however the rope swings it.
    const Engine::Vector3 direction = transform()->up();
    // The course is kept here: a kinematic body reaches its target only at the next physics
    // step, so frames between two steps would otherwise lose their share of the climb.
    Engine::Vector3 at = rigidBody ? rigidBody->position() : transform()->position();
    float flightTime = 0;
    while (true) {
        co_await Engine::NextFrame{};
        const float dt = Engine::Time::deltaTime();
        flightTime += dt;
        at += direction * dt * FlightSpeed;
        if (rigidBody) rigidBody->MovePosition(at);
        else transform()->SetPosition(at);
        // Tested after the move, so the flight ends on the first frame at or past 1.5 s: at 7
        // units a second about 10.5 units, slightly more when that frame overshoots.
        if (flightTime >= FlightTime) break;
    }
    // The blast volume gets one frame to touch what is near before the bottle goes.
    if (explosionRange) explosionRange->SetActive(true);
    co_await Engine::NextFrame{};
    // Cleared before Explode, so an OnDisable set off by the destruction finds no handle and does
    // not stop the coroutine it is called from.
    flightRoutine = {};
    Explode();
}

void GasBottleController::Explode() {
    Systems::Vibration::VibrationManager::Vibrate(Systems::Vibration::HapticTypes::MediumImpact);
    Vfx::VfxManager::Explosion(transform()->position() + transform()->up() * 0.5f);
    world()->Destroy(gameObject());
}

void GasBottleController::Deactivate() {
    --HitCount;
    // With HitCount at 2, the first call leaves 1 and changes nothing; the second reaches 0 and
    // turns the link's particles kinematic.
    if (HitCount <= 0 && ropeBodyLink) ropeBodyLink->SetKinematicForParticles(true);
}

void GasBottleController::OnDisable() {
    if (flightRoutine) StopCoroutine(flightRoutine);
    flightRoutine = {};
    if (rigidBody) {
        rigidBody->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousSpeculative);
        rigidBody->SetIsKinematic(true);
    }
    if (ropeBodyLink) ropeBodyLink->SetKinematicForParticles(true);
}

}  // namespace Quillo::Scripts::Game::Obstacles
