#pragma once
#include "game/interactables/TagType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"

#include <string>

namespace Engine {
class RigidBody;
class RopeLink;
class SphereCollider;
class Transform;
}  // namespace Engine

namespace Quillo::Scripts::Game::Interactables {
class ActiveObject;
class TagController;
}  // namespace Quillo::Scripts::Game::Interactables

namespace Quillo::Scripts::Game::Rope {

class RopeController;

// One end of a rope: flies straight, looks ahead each physics step, sticks to the first
// thing in its way and, once both ends are down, hinges itself to what it holds.
class EndOfRopeController : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "EndOfRopeController"; }
    unsigned WantedFrameHooks() const override { return 0; }

    // Flight speed, units per second.
    static constexpr float Force = 30.f;

    // Starts the flight along direction and turns the end to face it.
    void Shoot(const Engine::Vector3& direction);
    virtual void ActivateHitTarget(int damage, Interactables::TagType tagType);
    // True: trigger collider, kinematic body, immovable for the rope. False: all solid.
    void ActivatePhysic(bool isInActive);
    // Takes the owning rope away, if it is still there.
    void DestroyTarget();
    virtual void ShowHitVFX(const Engine::Vector3& position);

    Interactables::ActiveObject* ActiveObject() const;
    Interactables::TagController* TagObject() const;
    Engine::Transform* StaticObjectTransform() const;
    Engine::RigidBody* RigidBody() const;
    bool CanTriggered() const { return canTriggered; }

    void Awake() override;
    void OnDisable() override;

    static const Engine::FieldTable<EndOfRopeController>& Fields();

    // Editor fields.
    Engine::Ref<Engine::SphereCollider> sphereCollider;
    Engine::Ref<Engine::RigidBody> rigidBody;
    Engine::Ref<Engine::RopeLink> ropeBodyLink;

    bool IsActivated = false;

protected:
    friend class RopeController;
    Engine::Routine Flight(Engine::Vector3 direction);
    void CheckTrigger(float step, const Engine::Vector3& direction);
    Engine::Routine TellShooterNextFrame(std::string tag);

    Engine::Ref<RopeController> ropeController;
    Engine::RoutineHandle flightRoutine;
    bool canTriggered = false;
    Engine::Ref<Interactables::ActiveObject> activeObject;
    Engine::Ref<Interactables::TagController> tagObject;
    Engine::Ref<Engine::Transform> staticObjectTransform;
};

}  // namespace Quillo::Scripts::Game::Rope
