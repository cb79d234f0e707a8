/*
 * Moves the hazard towards the character with tweens and ends the roll in one of several ways.
 * Arrive fails the level, a rope's activation turns the hazard into a loose physics body, and a
 * failed level stops the roll where it is. After a failure, a revive throws the hazard away if it
 * had not arrived. The rolling and isNotDangerous flags keep a roll from starting twice or after
 * the hazard is spent, and the tweens must be killed before physics takes over.
 */
#include "game/obstacles/DangerousObstacleController.h"
#include "platform/assets/FieldReaders.h"
#include "framework/state/GameStateManager.h"
#include "game/session/GameManager.h"
#include "game/vfx/VfxManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/Tweens.h"

#include <glm/geometric.hpp>

namespace Quillo::Scripts::Game::Obstacles {
namespace {
using Vantor::Scripts::Systems::State::GameState;
using Vantor::Scripts::Systems::State::GameStateManager;
}  // namespace

const Engine::FieldTable<DangerousObstacleController>& DangerousObstacleController::Fields() {
    using C = DangerousObstacleController;
    static const Engine::FieldTable<C> t{{"rigidBody", &C::rigidBody}, {"model", &C::model}, {"rotationSpeed", &C::rotationSpeed}};
    return t;
}

void DangerousObstacleController::Awake() {
    if (!rigidBody) rigidBody = gameObject()->GetComponent<Engine::RigidBody>();
    if (!model) model = transform()->Find("Model");
    if (!model) Engine::Log::Error("DangerousObstacleController on \"" + gameObject()->Path() + "\": model is not set and there is no \"Model\" child");
    // While it rolls the hazard passes through everything.
    for (Engine::Collider* c : gameObject()->GetComponentsInChildren<Engine::Collider>(true)) {
        c->SetIsTrigger(true);
        // Kept so that ActivatePhysics can make the same colliders solid again.
        colliders.push_back(c);
    }
}

void DangerousObstacleController::ActivateObstacle(Engine::Transform* target) {
    if (!target || rolling || isNotDangerous) return;
    // Listeners are added at the first roll only. The flag stops a later roll, possible after a
    // failed level, from adding them again.
    if (!listening) {
        listening = true;
        GameStateManager::OnGameStateChange.Add(this, &DangerousObstacleController::GameStateChange);
        Session::GameManager::ReviveAction.Add(this, &DangerousObstacleController::Revive);
    }
    rolling = true;
    // The goal is fixed when the roll starts, so a target that moves afterwards is not followed.
    const Engine::Vector3 goal = target->position() + target->forward();
    // With MoveSpeed at 1, a goal 4 units away takes 4 seconds, and at the default rotationSpeed
    // of 0.5 the model turns 4 * 0.5 * 360 = 720 degrees, or two turns.
    const float t = glm::distance(transform()->position(), goal) / MoveSpeed;
    // Steady speed: the model's spin matches the ground it covers.
    if (model)
        Engine::Tweens::LocalRotate(model.get(), Engine::Vector3(t * rotationSpeed * 360.f, 0, 0), t, Engine::RotateMode::LocalAxisAdd)
            .SetEase(Engine::Ease::Linear);
    Engine::Tweens::LookAt(transform(), goal, 0.5f, true);
    Engine::Tweens::Move(transform(), goal, t).SetEase(Engine::Ease::Linear).OnComplete([this] { Arrive(); });
}

void DangerousObstacleController::Arrive() {
    rolling = false;
    isNotDangerous = true;
    // The model's position is read first, so the explosion appears where the hazard was last seen.
    const Engine::Vector3 at = model ? model->position() : transform()->position();
    gameObject()->SetActive(false);
    DeactivateRopes();
    // The level may already have failed by other means; the state is then not set a second time.
    if (GameStateManager::CurrentState() != GameState::LevelFailed) GameStateManager::SetCurrentState(GameState::LevelFailed);
    Vfx::VfxManager::Explosion(at);
    // A hazard that has arrived is spent, so a later revive must not throw it. The listening flag
    // stays set, so RemoveListeners still takes off the state listener.
    Session::GameManager::ReviveAction.Remove(this, &DangerousObstacleController::Revive);
}

// Only counts the call and restarts the one-frame wait; CountActivations decides once all of the
// frame's calls are in.
void DangerousObstacleController::Activate(int, Interactables::TagType) {
    if (IsActive) return;
    ++numberOfActivations;
    if (activationRoutine) StopCoroutine(activationRoutine);
    activationRoutine = StartCoroutine(CountActivations());
}

Engine::Routine DangerousObstacleController::CountActivations() {
    co_await Engine::NextFrame{};
    activationRoutine = {};
    // Both ends of one rope on this obstacle activate it twice in the same frame: that
    // rope holds nothing else, so it does not knock it out.
    if (numberOfActivations > 1) {
        // Two calls in one frame are discarded together, so the count starts from zero and a later
        // single rope still knocks the hazard out.
        numberOfActivations = 0;
        co_return;
    }
    ActivatePhysics();
}

// The roll and the turn run on the root while the spin runs on the model, so both targets have to
// be cleared.
void DangerousObstacleController::KillTweens() {
    Engine::Tweens::Kill(transform());
    if (model) Engine::Tweens::Kill(model.get());
}

void DangerousObstacleController::ActivatePhysics() {
    IsActive = true;
    isNotDangerous = true;
    rolling = false;
    // The tweens have to go before the body becomes dynamic, or they would keep writing the
    // position that physics now controls.
    KillTweens();
    if (rigidBody) {
        rigidBody->SetIsKinematic(false);
        rigidBody->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousDynamic);
    }
    for (const auto& c : colliders)
        if (c) c->SetIsTrigger(false);
    obstacleDeactivatedAction.Invoke(this);
}

// The body must be made dynamic first, since a kinematic one does not respond to a velocity. Up
// minus forward points up and back; normalized and scaled by 10, it gives about 7.07 units a
// second along each of the two axes.
void DangerousObstacleController::Revive() {
    ActivatePhysics();
    const Engine::Vector3 away = transform()->up() - transform()->forward();
    if (rigidBody) rigidBody->SetVelocity(glm::normalize(away) * ReviveThrowSpeed);
}

// Stops every hazard still rolling when the level fails, whatever caused it. isNotDangerous is
// left alone, so the hazard can be sent rolling again.
void DangerousObstacleController::GameStateChange(GameState gameState) {
    if (gameState != GameState::LevelFailed) return;
    KillTweens();
    rolling = false;
}

void DangerousObstacleController::OnDisable() {
    if (!rigidBody) return;
    rigidBody->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousSpeculative);
    rigidBody->SetIsKinematic(true);
}

void DangerousObstacleController::RemoveListeners() {
    if (!listening) return;
    listening = false;
    GameStateManager::OnGameStateChange.Remove(this, &DangerousObstacleController::GameStateChange);
    Session::GameManager::ReviveAction.Remove(this, &DangerousObstacleController::Revive);
}

void DangerousObstacleController::OnDestroy() {
    RemoveListeners();
    ActiveObject::OnDestroy();
}

}  // namespace Quillo::Scripts::Game::Obstacles
