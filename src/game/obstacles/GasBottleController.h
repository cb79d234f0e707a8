#pragma once
// The gas bottle: once a rope on it connects it lights, rockets along its own up axis and
// blows up, its blast volume killing the robots near it.
#include "game/interactables/ActiveObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"

namespace Engine {
class GameObject;
class ParticleSystem;
class RigidBody;
class RopeLink;
}  // namespace Engine

namespace Quillo::Scripts::Game::Obstacles {

class GasBottleController : public Interactables::ActiveObject {
public:
    const char* TypeName() const override { return "GasBottleController"; }
    unsigned WantedFrameHooks() const override { return 0; }

    static constexpr float FlightSpeed = 7.0f;
    static constexpr float FlightTime = 1.5f;

    void Activate(int damage, Interactables::TagType tagType) override;
    void Deactivate() override;

    void Awake() override;
    void OnDisable() override;

    bool IsFlying() const { return static_cast<bool>(flightRoutine); }

    static const Engine::FieldTable<GasBottleController>& Fields();

    // Editor fields. Left empty: the body and link on this object, the builder's
    // "Explosion Range" child.
    Engine::Ref<Engine::RigidBody> rigidBody;
    Engine::Ref<Engine::RopeLink> ropeBodyLink;
    Engine::Ref<Engine::ParticleSystem> fireVfx;
    Engine::Ref<Engine::GameObject> explosionRange;

private:
    void FindParts();
    Engine::Routine Flight();
    void Explode();

    Engine::RoutineHandle flightRoutine;
};

}  // namespace Quillo::Scripts::Game::Obstacles
