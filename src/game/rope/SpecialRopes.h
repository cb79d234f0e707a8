#pragma once
// The element ropes: ordinary ropes whose classes react when their first end lands and
// when both have, and whose ends put the robot they hold under the element.
//   fire: the first robot burns; two ends meeting over a living robot blow up.
//   electric: the first robot is shocked; a robot tied to a tesla coil gets a discharge
//     there, two robots tied together are both electrified.
//   ice: every robot an end holds freezes into one heavy block.
//   dart: a plain rope that lights a gas bottle as soon as it lands on one.
#include "game/enemy/EnemyController.h"
#include "game/rope/EndOfRopeController.h"
#include "game/rope/RopeController.h"
#include "platform/assets/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Engine {
class GameObject;
}
namespace Quillo::Scripts::Game::Enemy {
class EnemyController;
}

namespace Quillo::Scripts::Game::Rope {

// The fire and electric ropes' shared part: the robot they set the element on at the
// first landing, watched until it dies, and the explosion object they set off.
class ElementRope : public RopeController {
public:
    void CheckIfCanActivateEndsOfRope(Interactables::ActiveObject* activeObject) override;
    void OnDestroy() override;

    Enemy::EnemyController* WatchedEnemy() const { return enemyController.get(); }
    bool TimerActivated() const { return timerActivated; }
    bool Exploded() const { return exploded; }

    // Editor field: switched on for two physics steps to make an explosion. Left empty,
    // the "Explosion" child.
    Engine::Ref<Engine::GameObject> explosion;

protected:
    virtual void FirstLanding(Interactables::ActiveObject* activeObject) = 0;
    virtual void Connected() = 0;
    // Puts the element on the robot of the part and watches it.
    void Watch(Enemy::EnemyController* enemy);
    void EnemyDie(Enemy::EnemyController* enemy);
    Engine::Routine RemoveRope();
    // The explosion at a point, with its effect; at most once per rope.
    Engine::Routine Explode(Engine::Vector3 position, bool electric);
    void FindExplosion();

    Engine::Ref<Enemy::EnemyController> enemyController;
    bool timerActivated = false;
    bool exploded = false;
};

class SpecialRopeFire : public ElementRope {
public:
    const char* TypeName() const override { return "SpecialRopeFire"; }
    // Ends closer than this over a living robot blow up.
    static constexpr float BigExplosionDistance = 0.7f;
    static const Engine::FieldTable<SpecialRopeFire>& Fields();

protected:
    void FirstLanding(Interactables::ActiveObject* activeObject) override;
    void Connected() override;
    Engine::Routine CheckDistanceForBigExplosion();
};

class SpecialRopeElectric : public ElementRope {
public:
    const char* TypeName() const override { return "SpecialRopeElectric"; }
    static const Engine::FieldTable<SpecialRopeElectric>& Fields();

protected:
    void FirstLanding(Interactables::ActiveObject* activeObject) override;
    void Connected() override;
};

class SpecialRopeIce : public RopeController {
public:
    const char* TypeName() const override { return "SpecialRopeIce"; }
    void CheckIfCanActivateEndsOfRope(Interactables::ActiveObject* activeObject) override;
};

class SpecialRopeDart : public RopeController {
public:
    const char* TypeName() const override { return "SpecialRopeDart"; }
    void CheckIfCanActivateEndsOfRope(Interactables::ActiveObject* activeObject) override;
};

class EndOfSpecialRopeFire : public EndOfRopeController {
public:
    const char* TypeName() const override { return "EndOfSpecialRopeFire"; }
    void ActivateHitTarget(int damage, Interactables::TagType tagType) override;
    void ShowHitVFX(const Engine::Vector3& position) override;
};

class EndOfSpecialRopeElectric : public EndOfRopeController {
public:
    const char* TypeName() const override { return "EndOfSpecialRopeElectric"; }
    void ActivateHitTarget(int damage, Interactables::TagType tagType) override;
    void ShowHitVFX(const Engine::Vector3& position) override;
};

class EndOfSpecialRopeIce : public EndOfRopeController {
public:
    const char* TypeName() const override { return "EndOfSpecialRopeIce"; }
    void ActivateHitTarget(int damage, Interactables::TagType tagType) override;
    void ShowHitVFX(const Engine::Vector3& position) override;
};

class EndOfSpecialRopeDart : public EndOfRopeController {
public:
    const char* TypeName() const override { return "EndOfSpecialRopeDart"; }
};

// Registers the special ropes and their ends for templates (once per process).
void RegisterSpecialRopeComponents();

}  // namespace Quillo::Scripts::Game::Rope
