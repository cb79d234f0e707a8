#pragma once
// A prop (a crate) ropes can swing about; the first living robot that runs into it
// shatters it. The pieces fly apart, shrink after a second and go; its ropes go too.
#include "game/interactables/ActiveObject.h"
#include "platform/assets/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <vector>

namespace Engine {
class Collider;
class GameObject;
class RigidBody;
class RopeLink;
}  // namespace Engine

namespace Quillo::Scripts::Game::Obstacles {

class DestructibleObstacleController : public Interactables::ActiveObject {
public:
    const char* TypeName() const override { return "DestructibleObstacleController"; }

    static constexpr float PieceSpeedMin = 5.f, PieceSpeedMax = 15.f;
    static constexpr float PiecesLinger = 1.f;
    static constexpr float ShrinkMin = 0.2f, ShrinkMax = 0.4f;

    void Activate(int damage, Interactables::TagType tagType) override;
    void Deactivate() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

    bool IsDestroyed() const { return isDestroyed; }
    const std::vector<Engine::Ref<Engine::RigidBody>>& Parts() const { return partsRigidBodies; }

    static const Engine::FieldTable<DestructibleObstacleController>& Fields();

    // Editor fields. Left empty: the body, collider and link on this object, the "Intact"
    // and "Pieces" children. A body's colliders sit on its own object, so the intact model
    // is a child of its own, switched off with the collider at the burst.
    Engine::Ref<Engine::RigidBody> mainRigidBody;
    Engine::Ref<Engine::Collider> mainCollider;
    Engine::Ref<Engine::GameObject> intactModel;
    Engine::Ref<Engine::RopeLink> mainRopeBodyLink;
    Engine::Ref<Engine::GameObject> parentForParts;

private:
    void Shatter();
    Engine::Routine RemoveRopesNextFrame();

    std::vector<Engine::Ref<Engine::RigidBody>> partsRigidBodies;
    bool isDestroyed = false;
    bool ready = false;
};

}  // namespace Quillo::Scripts::Game::Obstacles
