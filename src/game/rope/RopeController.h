#pragma once
#include "game/interactables/TagType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"

#include <string>

namespace Engine {
class Rope;
class RopeCursor;
class Transform;
}  // namespace Engine

namespace Quillo::Scripts::Game::Interactables {
class ActiveObject;
}

namespace Quillo::Scripts::Game::Rope {

class EndOfRopeController;

// One rope: two ends shot one after the other. When both have landed they activate what
// they hold and the shortened rope yanks the two together.
class RopeController : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "RopeController"; }
    unsigned WantedFrameHooks() const override { return kUpdate; }

    static constexpr float MaxDistance = 20.f;
    static constexpr float RopeExtendedSpeed = 20.f;
    static constexpr float RopeMinLength = 1.f;

    // Restarts the distance watch.
    void Initialize();
    // First call: the first end flies; later calls: the second.
    void Shoot(const Engine::Vector3& direction);
    // An end landed, on activeObject or on something plain (null).
    virtual void CheckIfCanActivateEndsOfRope(Interactables::ActiveObject* activeObject);
    // The kind of thing at the other end of the rope from endOfRopeController.
    Interactables::TagType GetConnectionObjectType(const EndOfRopeController* endOfRopeController) const;
    // Switches the rope and both ends off without destroying them.
    void Deactivate();
    // Removes the rope and its ends; later calls do nothing.
    void DestroyRope();

    int ShooCount() const { return shooCount; }
    int HitCount() const { return hitCount; }
    bool IsDestroyed() const { return isDestroyed; }
    bool CanExtended() const { return canExtended; }
    Engine::Transform* SpawnTarget() const;
    void SetSpawnTarget(Engine::Transform* t);

    // Raised once both ends have landed and activated what they hold (the player's ropes
    // queue keeps count of connected ropes through it).
    Engine::Event<RopeController*> OnConnected;
    // On the first two levels: an end landed on something with this tag, or flew its
    // whole way and missed (an empty tag). The shooter's two-tap lesson listens.
    Engine::Event<const std::string&> OnLessonLanding;
    EndOfRopeController* First() const;
    EndOfRopeController* Second() const;

    void Awake() override;
    void Update() override;

    static const Engine::FieldTable<RopeController>& Fields();

    // Editor fields.
    Engine::Ref<EndOfRopeController> endOfRopeControllerFirst;
    Engine::Ref<EndOfRopeController> endOfRopeControllerSecond;
    Engine::Ref<Engine::Rope> simulatedRope;
    Engine::Ref<Engine::RopeCursor> ropeCursor;
    int damage = 1;

protected:
    Engine::Routine CheckDistance();

    bool canExtended = false;
    int hitCount = 0;
    Engine::RoutineHandle checkDistance;
    bool isDestroyed = false;
    int shooCount = 0;
    Engine::Ref<Engine::Transform> spawnTarget;
};

}  // namespace Quillo::Scripts::Game::Rope
