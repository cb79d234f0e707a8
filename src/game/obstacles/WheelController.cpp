/*
 * Moves a wheel in tweened hops until it is knocked out, then hands it over to physics. The
 * platform's Activate starts or stops the Hopping coroutine, which calls Hop after each interval;
 * Hop asks LandingPoint for a spot on the floor and plays the jump with its squash. The rope's
 * Activate ends all that, makes the body dynamic and the colliders solid. Both overloads return
 * early once IsActive is set, so the platform cannot set a knocked-out wheel hopping again.
 */
#include "game/obstacles/WheelController.h"
#include "platform/assets/FieldReaders.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/Tweens.h"

namespace Quillo::Scripts::Game::Obstacles {

const Engine::FieldTable<WheelController>& WheelController::Fields() {
    using C = WheelController;
    static const Engine::FieldTable<C> t{{"rigidBody", &C::rigidBody}, {"layer", &C::layer}};
    return t;
}

void WheelController::Awake() {
    if (!rigidBody) rigidBody = gameObject()->GetComponent<Engine::RigidBody>();
    // While it hops the wheel is moved by hand and passes through what it lands among.
    for (Engine::Collider* c : gameObject()->GetComponentsInChildren<Engine::Collider>(true)) {
        c->SetIsTrigger(true);
        colliders.push_back(c);
    }
}

void WheelController::Activate(bool isActive) {
    if (IsActive) return;
    // The old routine goes first in either case, so a repeated switch-on restarts the interval
    // instead of running two routines side by side.
    if (hopRoutine) StopCoroutine(hopRoutine);
    hopRoutine = {};
    if (isActive) hopRoutine = StartCoroutine(Hopping());
}

Engine::Routine WheelController::Hopping() {
    while (true) {
        co_await Engine::Seconds{HopInterval};
        Hop();
    }
}

bool WheelController::FindFloor(Engine::Vector3& point) const {
    const Engine::Vector3 at = transform()->position(), forward = transform()->forward(), up = transform()->up();
    for (int k = 1; k <= 3; ++k) {
        // Tries 2, 1 and then about 0.67 units ahead, so near an edge the hop gets shorter before
        // the wheel turns round. The ray starts 5 above the wheel and is 10 long, so it finds
        // floor down to 5 below it.
        const Engine::Vector3 from = at + (2.f / k) * direction * forward + 5.f * up;
        Engine::RaycastHit hit;
        if (Engine::Physics::Raycast(from, -up, 10.f, hit, layer, Engine::QueryTriggerInteraction::Ignore)) {
            point = hit.point;
            return true;
        }
    }
    return false;
}

Engine::Vector3 WheelController::LandingPoint() {
    Engine::Vector3 point;
    if (FindFloor(point)) return point;
    // The flip is kept when there is floor on the other side, so later hops carry on that way.
    direction = -direction;
    if (FindFloor(point)) return point;
    // No floor either way: the old heading comes back and the wheel hops on the spot.
    direction = -direction;
    return transform()->position();
}

void WheelController::Hop() {
    Engine::Transform* t = transform();
    const Engine::Vector3 landing = LandingPoint();
    auto squash = Engine::Tweens::NewSequence();
    squash.Append(Engine::Tweens::Scale(t, Engine::Vector3(1.2f, 0.8f, 1.2f), 0.1f).SetEase(Engine::Ease::InOutSine));
    squash.Append(Engine::Tweens::Scale(t, Engine::Vector3(0.8f, 1.2f, 0.8f), 0.1f).SetEase(Engine::Ease::OutSine));
    squash.Append(Engine::Tweens::Scale(t, Engine::Vector3(1.1f, 0.9f, 1.1f), 0.2f).SetEase(Engine::Ease::InOutSine));
    squash.Append(Engine::Tweens::Scale(t, 1.f, 0.2f).SetEase(Engine::Ease::InOutSine));
    // Ties the sequence to the transform, the target that the knock-out passes to Kill.
    squash.SetTarget(t);
    // Jump and landing take 0.5 + 0.3 = 0.8 s, which fits in the 1.5 s between hops.
    Engine::Tweens::Jump(t, landing, HopHeight, 1, HopTime).OnComplete([t] {
        auto land = Engine::Tweens::NewSequence();
        land.Append(Engine::Tweens::Scale(t, Engine::Vector3(1.2f, 0.7f, 1.2f), 0.1f).SetEase(Engine::Ease::OutSine));
        land.Append(Engine::Tweens::Scale(t, 1.f, 0.2f).SetEase(Engine::Ease::InOutSine));
        land.SetTarget(t);
    });
}

void WheelController::Activate(int, Interactables::TagType) {
    if (IsActive) return;
    if (hopRoutine) StopCoroutine(hopRoutine);
    hopRoutine = {};
    Engine::Tweens::Kill(transform());
    // A tween cut off in the middle of a squash could leave the wheel stretched, so the scale is
    // put back after the kill.
    transform()->SetLocalScale(Engine::Vector3(1));
    IsActive = true;
    if (rigidBody) {
        rigidBody->SetIsKinematic(false);
        rigidBody->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousDynamic);
    }
    // From here the wheel has to collide with the floor instead of passing through it.
    for (const auto& c : colliders)
        if (c) c->SetIsTrigger(false);
}

void WheelController::OnDisable() {
    hopRoutine = {};
    if (!rigidBody) return;
    rigidBody->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousSpeculative);
    rigidBody->SetIsKinematic(true);
}

}  // namespace Quillo::Scripts::Game::Obstacles
