#pragma once
// A rolling hazard: woken with its platform's robots, it rolls at the character and fails
// the level when it gets there. A rope on it knocks it out: it drops as a harmless body.
#include "framework/state/GameState.h"
#include "game/interactables/ActiveObject.h"
#include "platform/assets/Fields.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"

#include <vector>

namespace Engine {
class Collider;
class RigidBody;
class Transform;
}  // namespace Engine

namespace Quillo::Scripts::Game::Obstacles {

class DangerousObstacleController : public Interactables::ActiveObject {
public:
    const char* TypeName() const override { return "DangerousObstacleController"; }

    // Rolling speed, units a second.
    static constexpr float MoveSpeed = 1.0f;
    // Speed of the throw up and back on a revive.
    static constexpr float ReviveThrowSpeed = 10.0f;

    // Starts the roll at one unit in front of target (the character).
    void ActivateObstacle(Engine::Transform* target);
    void Activate(int damage, Interactables::TagType tagType) override;

    bool IsNotDangerous() const { return isNotDangerous; }
    bool IsRolling() const { return rolling; }

    // Raised once, when the obstacle is knocked out.
    Engine::Action<DangerousObstacleController*> obstacleDeactivatedAction;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    static const Engine::FieldTable<DangerousObstacleController>& Fields();

    // Editor fields. Left empty: the body on this object and the "Model" child.
    Engine::Ref<Engine::RigidBody> rigidBody;
    Engine::Ref<Engine::Transform> model;
    // Turns of the model per unit travelled.
    float rotationSpeed = 0.5f;

private:
    void ActivatePhysics();
    void Arrive();
    void Revive();
    void GameStateChange(Vantor::Scripts::Systems::State::GameState gameState);
    void KillTweens();
    void RemoveListeners();
    Engine::Routine CountActivations();

    std::vector<Engine::Ref<Engine::Collider>> colliders;
    int numberOfActivations = 0;
    Engine::RoutineHandle activationRoutine;
    bool isNotDangerous = false;
    bool rolling = false;
    bool listening = false;
};

}  // namespace Quillo::Scripts::Game::Obstacles
