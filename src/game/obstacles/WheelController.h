#pragma once
// A wheel that hops back and forth along its own axis while its platform is on, turning
// back where the floor ends; a rope knocks it out and it drops as a plain body.
#include "game/interactables/ActiveObject.h"
#include "game/locations/IActivable.h"
#include "platform/assets/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"

#include <vector>

namespace Engine {
class Collider;
class RigidBody;
}  // namespace Engine

namespace Quillo::Scripts::Game::Obstacles {

class WheelController : public Interactables::ActiveObject, public Locations::IActivable {
public:
    const char* TypeName() const override { return "WheelController"; }

    static constexpr float HopInterval = 1.5f;
    static constexpr float HopHeight = 2.0f;
    static constexpr float HopTime = 0.5f;

    // The platform switches the hopping on and off.
    void Activate(bool isActive) override;
    // A rope knocks the wheel out.
    void Activate(int damage, Interactables::TagType tagType) override;

    void Awake() override;
    void OnDisable() override;

    float Direction() const { return direction; }
    bool IsHopping() const { return static_cast<bool>(hopRoutine); }
    // Where the next hop lands (and turns direction when the floor ends).
    Engine::Vector3 LandingPoint();

    static const Engine::FieldTable<WheelController>& Fields();

    // Editor fields. Left empty: the body on this object; every layer counts as floor.
    Engine::Ref<Engine::RigidBody> rigidBody;
    int layer = ~0;

private:
    Engine::Routine Hopping();
    void Hop();
    bool FindFloor(Engine::Vector3& point) const;

    float direction = 1.f;
    std::vector<Engine::Ref<Engine::Collider>> colliders;
    Engine::RoutineHandle hopRoutine;
};

}  // namespace Quillo::Scripts::Game::Obstacles
