/*
 * Places this object on the character every frame and turns it towards the character's heading
 * with a spring. Position is copied without smoothing; the forward vector goes through SmoothDamp,
 * which keeps its speed in currentVelocity from one frame to the next.
 */
#include "game/player/PlayerLookController.h"
#include "platform/assets/FieldReaders.h"
#include "platform/assets/Fields.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Quillo::Scripts::Game::Player {
namespace {

// Critically damped spring towards target (the usual SmoothDamp), per component.
Engine::Vector3 SmoothDamp(const Engine::Vector3& current, const Engine::Vector3& target, Engine::Vector3& velocity,
                           float smoothTime, float dt) {
    // Guards the division below: no smoothing time snaps to the target, while a frame of zero
    // length stays where it is.
    if (smoothTime <= 0.f || dt <= 0.f) {
        velocity = Engine::Vector3(0.f);
        return smoothTime <= 0.f ? target : current;
    }
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) cheaply. With smoothTime 0.4 and dt 0.02, omega is 5, x is 0.1 and e is
    // about 0.905.
    const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Engine::Vector3 change = current - target;
    const Engine::Vector3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    Engine::Vector3 out = target + (change + temp) * e;
    // No overshoot past the target.
    if (glm::dot(target - current, out - target) > 0.f) {
        out = target;
        // Leftover speed would push past the target again on the next frame.
        velocity = Engine::Vector3(0.f);
    }
    return out;
}

}  // namespace

const Engine::FieldTable<PlayerLookController>& PlayerLookController::Fields() {
    static const Engine::FieldTable<PlayerLookController> t{
        {"playerMoveControllerTransform", &PlayerLookController::playerMoveControllerTransform},
        {"smoothTime", &PlayerLookController::smoothTime}};
    return t;
}

void PlayerLookController::Awake() {
    if (playerMoveControllerTransform) lookDirection = playerMoveControllerTransform->forward();
}

void PlayerLookController::Update() {
    if (!playerMoveControllerTransform) return;
    lookDirection = playerMoveControllerTransform->forward();
    transform()->SetPosition(playerMoveControllerTransform->position());
    const Engine::Vector3 f = SmoothDamp(transform()->forward(), lookDirection, currentVelocity, smoothTime, Engine::Time::deltaTime());
    // Smoothing by component does not keep the length at 1, and in a half turn the vector can pass
    // close to zero. It is normalized for that reason, and a vanishing one leaves the rotation as
    // it was.
    if (glm::dot(f, f) > 1e-8f) transform()->SetRotation(glm::quatLookAtLH(glm::normalize(f), Engine::Vector3(0, 1, 0)));
}

}  // namespace Quillo::Scripts::Game::Player
