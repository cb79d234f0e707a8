#pragma once
// A loose prop (the crate): a rope frees it to be dragged about, and once it has been
// dragged far enough from where it stood it is gone.
#include "game/interactables/ActiveObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"

namespace Engine {
class RigidBody;
class RopeLink;
}  // namespace Engine

namespace Quillo::Scripts::Game::Obstacles {

class TrashController : public Interactables::ActiveObject {
public:
    const char* TypeName() const override { return "TrashController"; }
    unsigned WantedFrameHooks() const override { return 0; }

    // Horizontal distance from the start beyond which the prop is removed.
    static constexpr float MaxDistance = 8.0f;
    static constexpr float CheckInterval = 1.0f;

    void Activate(int damage, Interactables::TagType tagType) override;
    void Deactivate() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Engine::Vector3 StartPosition() const { return startPosition; }

    static const Engine::FieldTable<TrashController>& Fields();

    // Editor fields; left empty, the body and link on this object.
    Engine::Ref<Engine::RigidBody> rigidBody;
    Engine::Ref<Engine::RopeLink> ropeBodyLink;

private:
    Engine::Routine DistanceWatch();

    Engine::Vector3 startPosition{0};
    Engine::RoutineHandle watchRoutine;
};

}  // namespace Quillo::Scripts::Game::Obstacles
