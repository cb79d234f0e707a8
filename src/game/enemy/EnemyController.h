#pragma once
// One robot enemy. It has two skeletons of one shape: the animated one under targetRoot
// and the physical one under mainRoot, which copies the animated pose while the robot
// stands and is left to the physics engine once it is knocked down.
#include "framework/state/GameState.h"
#include "game/FrameworkNames.h"
#include "game/builders/TextureRef.h"
#include "game/interactables/TagType.h"
#include "platform/assets/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine {
class Animator;
class CharacterJoint;
class Image;
class ParticleSystem;
class RigidBody;
class RopeLink;
class Transform;
}  // namespace Engine

namespace Quillo::Scripts::Game::Builders {
class RobotSkin;
}
namespace Quillo::Scripts::Game::Interactables {
class InteractableObject;
}
namespace Quillo::Scripts::Game::Events {
class UseEnemySkinsEvent;
}

namespace Quillo::Scripts::Game::Enemy {

class EnemyController : public Engine::Behaviour {
public:
    using TagType = Interactables::TagType;

    const char* TypeName() const override { return "EnemyController"; }
    unsigned WantedFrameHooks() const override { return kUpdate; }

    // Set in the template; what is left empty is found by name ("Main Root",
    // "Target Root", the animator under the target root, the robot's skin, the pelvis).
    Builders::TextureRef deadTexture;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Builders::RobotSkin> skinRenderer;
    Engine::Ref<Engine::RigidBody> mainBody;
    // The robot's own flames, frost and sparks; found by name ("Fire Vfx", "Ice Vfx",
    // "Electricity Vfx") when the template leaves them empty, and optional.
    Engine::Ref<Engine::ParticleSystem> fireVfx;
    Engine::Ref<Engine::ParticleSystem> iceVfx;
    Engine::Ref<Engine::ParticleSystem> electricityVfx;
    Engine::Ref<Engine::Transform> mainRoot;
    Engine::Ref<Engine::Transform> targetRoot;
    int groundLayerMask = ~0;
    bool isStaticEnemy = false;
    bool isBoss = false;

    static constexpr float MaxDistance = 7.0f;
    static constexpr int MaxHitCount = 4;
    static constexpr int MaxHitCountForBoss = 4;
    static constexpr float MoveSpeed = 0.5f;
    static constexpr int MaxHealthPoints = 5;

    // Animator parameter ids, hashed once.
    static const int Idle;
    static const std::array<int, 3> Walks;
    static const std::array<int, 2> Attacks;
    static const int IdleAndWalkOffset;
    static const int AttackOffset;
    static const int GetUpFront;
    static const int GetUpBack;
    static const int Speed;

    Engine::Action<> RemoveRopesAction;
    Engine::Action<EnemyController*> EnemyDieAction;
    // A boss's health share (0..1) after each hit and at its death; the heads-up screen's
    // health panel listens.
    static inline Engine::Event<float> OnBossHealthChanged;

    bool IsDead() const { return isDead_; }
    bool IsActive() const { return isActive_; }
    bool PhysicIsActive() const { return physicIsActive_; }
    bool IsHit() const { return isHit_; }
    bool IsBoss() const { return isBoss; }
    bool IsUp() const { return isUp; }
    bool IsGettingUp() const { return static_cast<bool>(getUpRoutine); }
    bool IsMove() const { return isMove; }
    int HitCount() const { return hitCount; }
    int HealthPoints() const { return healthPoints; }
    Engine::RigidBody* MainRigidBody() const;
    // The bodies (and below, the joints) still there, in part order.
    std::vector<Engine::RigidBody*> RigidBodies() const;
    const Engine::Image* CurrentDeadTexture() const { return currentDeadTexture; }
    Engine::Transform* Target() const { return target.get(); }

    void ActivateEnemy(Engine::Transform* target);
    void Activate(int damage, TagType tagType);
    void Hit(TagType tagType);
    void ActivatePhysic();
    void Interact();

    // Effects the special ropes and the level's hazards put on the robot.
    // A fire rope's end landed: it burns and dies 2 s later (a boss only shows the flames).
    void ActivateFire();
    // An ice rope's end landed: frozen into one heavy block that shatters when it dies.
    void ActivateIce();
    // An electric rope's end landed: it flickers, walks on at half pace and dies 2 s later.
    void ActivateElectric();
    // A body part entered a shock area: stunned for 1.5 s, then slowed; two shocks kill.
    void ActivateShock();
    // A body part touched a trampoline: launched along direction, dies 0.5 s later.
    void ConnectWithTrampoline(const Engine::Vector3& direction);
    // A body part touched an electrified object (or an electric rope joined two robots).
    void ConnectWithElectricity(TagType tagType);
    // The fire or electric rope went away before the robot died.
    void DeactivateTimerForDieFromFireOrElectric();

    bool IsShoking() const { return isShoking; }
    bool IsIceActivated() const { return isIceActivated; }
    bool IsConnectedWithTrampolineOrElectricity() const { return isConnectedWithTrampolineOrElectricity; }
    float CurrentMoveSpeed() const { return currentMoveSpeed; }
    bool HasDieTimer() const { return static_cast<bool>(timerForDieFromFireOrElectricRoutine); }
    std::vector<Engine::CharacterJoint*> CharacterJoints() const;
    Engine::ParticleSystem* FireVfx() const;
    Engine::ParticleSystem* IceVfx() const;
    Engine::ParticleSystem* ElectricityVfx() const;

    void ActivateSpecialEnemySkin();
    void UseEnemySkinFromCheat(const Events::UseEnemySkinsEvent& data);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    static const Engine::FieldTable<EnemyController>& Fields();

private:
    void FindParts();
    void MatchBones();
    bool WayIsClear() const;
    void ActivateTarget();
    void DeactivateTarget();
    void Die(TagType tagType);
    void DestroyEnemy();
    void Shatter();
    void Revive();
    void GameStateChange(Systems::State::GameState gameState);
    void StartDeathWatch();
    void StopDeathWatch();
    Engine::Routine PathWatch();
    Engine::Routine CheckPossibilityForDie();
    // Where a lying boss would stand: the first ground within 2 units below its pelvis,
    // not counting robots (its own parts or others').
    bool GroundBelow(Engine::Vector3& point) const;
    Engine::Routine GetUp(Engine::Vector3 groundPoint);
    void StopGetUp();
    Engine::Routine Shock();
    Engine::Routine TimerForDieFromFireOrElectric();
    Engine::Routine RemoveRopesAndTimerForDie(TagType tagType);
    Engine::Routine RemoveRopes();
    void StopRemoveRopesAndTimerForDie();
    void ActivateElectricity();
    void DeactivateElectricity();
    void ActivateTrampolineEffect(const Engine::Vector3& direction);
    void ActivateElectricityEffect();
    // Fire and ice grey the skin over half a second.
    void FadeSkinToGrey();
    // Half pace, for the rest of its walk.
    void SlowDown();
    void KillSkinTweens();
    void SetSkin(const Engine::Image* live, const Engine::Image* dead);

    const Engine::Image* currentDeadTexture = nullptr;
    std::vector<Engine::Ref<Engine::RigidBody>> rigidBodies;
    std::vector<Engine::Ref<Engine::RopeLink>> ropeBodyLinks;
    std::vector<Engine::Ref<Engine::CharacterJoint>> characterJoints;
    std::vector<Engine::Ref<Engine::Transform>> bonesFromRigidBody;
    std::vector<Engine::Ref<Engine::Transform>> mainBones, targetBones;
    // Per bone pair: their parents are the same object or another pair, so copying the
    // local pose gives the same world pose without walking up the hierarchy.
    std::vector<bool> localCopy;
    int hitCount = 0;
    Engine::Ref<Engine::Transform> target;
    float currentMoveSpeed = MoveSpeed;
    float defaultAnimationMoveSpeed = 1.0f;
    int healthPoints = MaxHealthPoints;
    bool isMove = false;
    bool isUp = true;
    bool _isConnectedWithBalloon = false;
    bool isShoking = false;
    bool isIceActivated = false;
    bool isConnectedWithTrampolineOrElectricity = false;
    float groundPositionY = 0;
    // Stands for the whole robot in the daily tasks' interaction count.
    Engine::Ref<Interactables::InteractableObject> _interactableObject;

    bool isDead_ = false;
    bool isActive_ = false;
    bool physicIsActive_ = false;
    bool isHit_ = false;
    bool listening_ = false;

    Engine::RoutineHandle pathWatchRoutine{};
    Engine::RoutineHandle checkPossibilityForDieRoutine{};
    Engine::RoutineHandle getUpRoutine{};
    Engine::RoutineHandle removeRopesAndTimerForHitRoutine{};
    Engine::RoutineHandle timerForDieFromFireOrElectricRoutine{};
    Engine::RoutineHandle shockRoutine{};
};

}  // namespace Quillo::Scripts::Game::Enemy
