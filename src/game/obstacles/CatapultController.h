#pragma once
// The catapult: while its platform is on, a new shot sits in its cup every 4 s and is
// flung 3 s after it appears. CoreController is the shot: it grows in, waits, flies
// straight ahead for 1.5 s at 15 units a second and is gone; ropes can land on it.
#include "game/interactables/ActiveObject.h"
#include "game/locations/IActivable.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Engine {
class ParticleSystem;
class RigidBody;
}  // namespace Engine

namespace Quillo::Scripts::Game::Obstacles {

class CatapultController : public Engine::Behaviour, public Locations::IActivable {
public:
    const char* TypeName() const override { return "CatapultController"; }
    unsigned WantedFrameHooks() const override { return 0; }

    static constexpr float ShotInterval = 4.0f;
    static constexpr float LaunchDelay = 3.0f;

    void Activate(bool isActive) override;
    void Awake() override;
    void OnDisable() override;

    bool IsShooting() const { return static_cast<bool>(shootRoutine); }

    static const Engine::FieldTable<CatapultController>& Fields();

    // Editor fields. spawnTarget left empty: the "Spawn Target" child; the arm, when there
    // is an "Arm" child, throws at each launch.
    Engine::AssetRef<Engine::Template> coreTemplate;
    Engine::Ref<Engine::Transform> spawnTarget;
    Engine::Ref<Engine::ParticleSystem> vfx;

private:
    Engine::Routine Shooting();
    void Launch();

    Engine::Ref<Engine::Transform> arm;
    Engine::RoutineHandle shootRoutine;
    bool reported = false;
};

class CoreController : public Interactables::ActiveObject {
public:
    const char* TypeName() const override { return "CoreController"; }
    unsigned WantedFrameHooks() const override { return kFixedUpdate; }

    static constexpr float MoveSpeed = 15.0f;
    static constexpr float WaitTime = 3.0f;
    static constexpr float FlightTime = 1.5f;

    void Awake() override;
    void FixedUpdate() override;

    bool CanMove() const { return canMove; }

    static const Engine::FieldTable<CoreController>& Fields();

    // Editor field; left empty, the body on this object.
    Engine::Ref<Engine::RigidBody> rigidBody;

private:
    bool canMove = false;
};

}  // namespace Quillo::Scripts::Game::Obstacles
