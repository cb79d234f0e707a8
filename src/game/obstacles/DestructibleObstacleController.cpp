/*
 * Swaps an intact prop for loose pieces when a living enemy hits it. Awake finds the parts and
 * hides the pieces, and the prop then stands as a dynamic body whose rope particles are held
 * kinematic until a rope activates it. OnCollisionEnter filters the contacts and Shatter does the
 * swap once, guarded by isDestroyed. The pieces fly off, linger, shrink and are switched off,
 * while the ropes are released one frame after the hit.
 */
#include "game/obstacles/DestructibleObstacleController.h"
#include "platform/assets/FieldReaders.h"
#include "framework/vibration/VibrationManager.h"
#include "game/enemy/EnemyController.h"
#include "game/interactables/BodyController.h"
#include "game/interactables/TagController.h"
#include "game/vfx/VfxManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/rope/RopeLink.h"
#include "platform/tween/Tweens.h"

#include <glm/geometric.hpp>

namespace Quillo::Scripts::Game::Obstacles {

const Engine::FieldTable<DestructibleObstacleController>& DestructibleObstacleController::Fields() {
    using C = DestructibleObstacleController;
    static const Engine::FieldTable<C> t{{"mainRigidBody", &C::mainRigidBody},
                                         {"mainCollider", &C::mainCollider},
                                         {"intactModel", &C::intactModel},
                                         {"mainRopeBodyLink", &C::mainRopeBodyLink},
                                         {"parentForParts", &C::parentForParts}};
    return t;
}

void DestructibleObstacleController::Awake() {
    if (!mainRigidBody) mainRigidBody = gameObject()->GetComponent<Engine::RigidBody>();
    if (!mainRopeBodyLink) mainRopeBodyLink = gameObject()->GetComponent<Engine::RopeLink>();
    if (!mainCollider) mainCollider = gameObject()->GetComponent<Engine::Collider>();
    if (!intactModel)
        if (Engine::Transform* intact = transform()->Find("Intact")) intactModel = intact->gameObject();
    if (!parentForParts)
        if (Engine::Transform* pieces = transform()->Find("Pieces")) parentForParts = pieces->gameObject();
    const std::string name = "DestructibleObstacleController on \"" + gameObject()->Path() + "\": ";
    if (!mainRigidBody) Engine::Log::Error(name + "mainRigidBody is not set and the object has no RigidBody");
    if (!mainCollider) Engine::Log::Error(name + "mainCollider is not set and the object has no collider");
    if (!parentForParts) {
        Engine::Log::Error(name + "parentForParts is not set and there is no \"Pieces\" child");
    } else {
        // The bodies are collected once, before the pieces are hidden, so Shatter needs no search
        // at the moment of impact.
        for (Engine::RigidBody* body : parentForParts->GetComponentsInChildren<Engine::RigidBody>(true)) partsRigidBodies.push_back(body);
        parentForParts->SetActive(false);
    }
    ready = true;
    // An earlier OnEnable would have returned at the ready check, so the set-up is run here once
    // the references are resolved.
    OnEnable();
}

void DestructibleObstacleController::OnEnable() {
    // Awake runs first and calls this itself once the parts are known.
    if (!ready || isDestroyed || !mainRigidBody) return;
    mainRigidBody->SetIsKinematic(false);
    mainRigidBody->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousDynamic);
    if (mainRopeBodyLink) mainRopeBodyLink->SetKinematicForParticles(true);
}

// Puts the body and the rope particles at rest while the object is off; OnEnable makes the body
// dynamic again unless the prop has shattered.
void DestructibleObstacleController::OnDisable() {
    if (mainRigidBody) {
        mainRigidBody->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousSpeculative);
        mainRigidBody->SetIsKinematic(true);
    }
    if (mainRopeBodyLink) mainRopeBodyLink->SetKinematicForParticles(true);
}

void DestructibleObstacleController::Activate(int, Interactables::TagType) {
    if (IsActive) return;
    IsActive = true;
    // A shattered prop's main body was made kinematic by Shatter and must not be woken by a rope.
    if (mainRigidBody && !isDestroyed) {
        mainRigidBody->SetIsKinematic(false);
        mainRigidBody->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousDynamic);
    }
    if (mainRopeBodyLink) mainRopeBodyLink->SetKinematicForParticles(false);
}

// The rope particles are frozen again only when the last hit is gone: with a HitCount of 2, the
// first call leaves 1 and changes nothing, and the second reaches 0 and freezes them.
void DestructibleObstacleController::Deactivate() {
    --HitCount;
    if (HitCount <= 0 && mainRopeBodyLink) mainRopeBodyLink->SetKinematicForParticles(true);
}

void DestructibleObstacleController::OnCollisionEnter(const Engine::Collision& collision) {
    // The flag and tag tests come first, so most contacts end before any component lookup.
    if (isDestroyed || !collision.gameObject || !collision.gameObject->CompareTag(Interactables::Tags::Enemy)) return;
    auto* part = collision.gameObject->GetComponent<Interactables::BodyController>();
    Enemy::EnemyController* enemy = part ? part->EnemyController() : nullptr;
    // The body of an enemy already dead does not break the prop.
    if (!enemy || enemy->IsDead()) return;
    Shatter();
}

void DestructibleObstacleController::Shatter() {
    // Set before anything else, so further contacts cannot shatter the prop again.
    isDestroyed = true;
    // Read while the collider is still enabled, because it is switched off further down.
    const Engine::Vector3 centre = mainCollider ? mainCollider->bounds().center : transform()->position();
    Vfx::VfxManager::Explosion(centre);
    Vantor::Scripts::Systems::Vibration::VibrationManager::Vibrate(Vantor::Scripts::Systems::Vibration::HapticTypes::MediumImpact);
    if (mainRigidBody) {
        mainRigidBody->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Discrete);
        mainRigidBody->SetIsKinematic(true);
    }
    const Engine::Vector3 from = mainCollider ? mainCollider->transform()->position() : transform()->position();
    if (mainCollider) {
        // If the collider sits on this object, only the collider is disabled: deactivating the
        // object would also take down this component, which still has the delayed shrinking and
        // the rope removal to run. A collider on another object can go together with that object.
        if (mainCollider->gameObject() == gameObject()) mainCollider->SetEnabled(false);
        else mainCollider->gameObject()->SetActive(false);
    }
    if (intactModel) intactModel->SetActive(false);
    // The pieces are switched on before the loop below makes them dynamic and gives them their
    // velocity.
    if (parentForParts) parentForParts->SetActive(true);
    for (const auto& piece : partsRigidBodies) {
        if (!piece) continue;
        piece->SetIsKinematic(false);
        // Each piece flies straight away from the collider's origin. An offset of (0, 3, 4) has
        // length 5 and becomes the direction (0, 0.6, 0.8), so distance does not affect the speed,
        // which is random within the set range.
        Engine::Vector3 away = piece->transform()->position() - from;
        // A piece at the very centre still flies, upwards.
        away = glm::length(away) > 1e-4f ? glm::normalize(away) : Engine::Vector3(0, 1, 0);
        piece->SetVelocity(away * Engine::Random::Range(PieceSpeedMin, PieceSpeedMax));
    }
    Invoke(
        [this] {
            for (const auto& piece : partsRigidBodies) {
                if (!piece) continue;
                // The callback gets its own copy of the reference, as it runs after this loop has
                // ended. It checks the reference again because the piece may be gone by the time
                // the shrinking finishes.
                Engine::Ref<Engine::RigidBody> body = piece;
                // Each piece draws its own duration, so they do not all vanish at the same moment.
                Engine::Tweens::Scale(piece->transform(), 0.f, Engine::Random::Range(ShrinkMin, ShrinkMax)).OnComplete([body] {
                    if (!body) return;
                    body->SetIsKinematic(true);
                    body->gameObject()->SetActive(false);
                });
            }
        },
        PiecesLinger, true);
    // The ropes go a frame later, so the contact that shattered the prop is still seen whole.
    StartCoroutine(RemoveRopesNextFrame());
}

Engine::Routine DestructibleObstacleController::RemoveRopesNextFrame() {
    co_await Engine::NextFrame{};
    DeactivateRopes();
}

}  // namespace Quillo::Scripts::Game::Obstacles
