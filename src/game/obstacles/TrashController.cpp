/*
 * Frees a pinned prop when it is activated and removes it once it has been moved too far. Awake
 * records the starting point, OnEnable starts a coroutine that measures against it, and Activate
 * lets the body and the rope link move freely. OnDisable stops the watch and pins both again.
 */
#include "game/obstacles/TrashController.h"
#include "platform/assets/FieldReaders.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/rope/RopeLink.h"

#include <glm/geometric.hpp>

namespace Quillo::Scripts::Game::Obstacles {

const Engine::FieldTable<TrashController>& TrashController::Fields() {
    using C = TrashController;
    static const Engine::FieldTable<C> t{{"rigidBody", &C::rigidBody}, {"ropeBodyLink", &C::ropeBodyLink}};
    return t;
}

void TrashController::Awake() {
    if (!rigidBody) rigidBody = gameObject()->GetComponent<Engine::RigidBody>();
    if (!ropeBodyLink) ropeBodyLink = gameObject()->GetComponent<Engine::RopeLink>();
    // Taken once in Awake, so switching the prop off and on again does not reset the distance it
    // has covered.
    startPosition = transform()->position();
}

void TrashController::OnEnable() {
    if (watchRoutine) StopCoroutine(watchRoutine);
    watchRoutine = StartCoroutine(DistanceWatch());
}

Engine::Routine TrashController::DistanceWatch() {
    while (true) {
        co_await Engine::Seconds{CheckInterval};
        // Heights do not count: a prop that only fell off its shelf stays.
        const Engine::Vector3 now = transform()->position();
        // Moved 6 along x and 6 along z gives about 8.49, which is over the limit; exactly 8 still
        // stays.
        const float distance = glm::length(Engine::Vector2(now.x - startPosition.x, now.z - startPosition.z));
        if (distance > MaxDistance) {
            // Cleared before the destruction, so that an OnDisable it sets off finds no handle and
            // does not stop the coroutine that is running this very line.
            watchRoutine = {};
            world()->Destroy(gameObject());
            co_return;
        }
    }
}

void TrashController::Activate(int, Interactables::TagType) {
    if (IsActive) return;
    IsActive = true;
    if (rigidBody) {
        rigidBody->SetIsKinematic(false);
        rigidBody->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousDynamic);
    }
    if (ropeBodyLink) ropeBodyLink->SetKinematicForParticles(false);
}

void TrashController::Deactivate() {
    --HitCount;
    if (HitCount <= 0 && ropeBodyLink) ropeBodyLink->SetKinematicForParticles(true);
}

void TrashController::OnDisable() {
    if (watchRoutine) StopCoroutine(watchRoutine);
    watchRoutine = {};
    if (rigidBody) {
        rigidBody->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousSpeculative);
        rigidBody->SetIsKinematic(true);
    }
    if (ropeBodyLink) ropeBodyLink->SetKinematicForParticles(true);
}

}  // namespace Quillo::Scripts::Game::Obstacles
