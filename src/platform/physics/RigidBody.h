#pragma once
#include "platform/core/Component.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <memory>

namespace Engine {

struct RigidBodyNative;

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A simulated body made of the colliders on its own object. A kinematic body follows
// its transform (or MovePosition); a dynamic body drives its transform after each step.
class RigidBody final : public Component {
public:
    RigidBody();
    ~RigidBody() override;
    const char* TypeName() const override { return "RigidBody"; }
    unsigned WantedFrameHooks() const override { return 0; }

    float mass() const { return mass_; }
    void SetMass(float m);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    CollisionDetectionMode collisionDetectionMode() const { return ccdMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    // Bodies of one articulated figure (a robot, a ragdoll) share a non-zero id and never
    // collide with each other: their joints already hold them together, and the contacts
    // between neighbouring limbs would cost more than they add. 0 (the default) collides.
    std::uint64_t articulation() const { return articulation_; }
    void SetArticulation(std::uint64_t id);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    // Radians per second.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // The body's pose as the physics world has it.
    Vector3 position() const;
    Quaternion rotation() const;
    // Teleport: moves body and transform now, keeps the velocity.
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    // Where the body should be at the next step. A kinematic body travels there (and
    // pushes what is in the way); a dynamic one is placed there.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    void AddForce(const Vector3& f, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& f, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    RigidBodyNative* native() const { return native_.get(); }

private:
    friend struct RigidBodyNative;
    std::unique_ptr<RigidBodyNative> native_;
    float mass_ = 1.f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.f, angularDrag_ = 0.05f;
    CollisionDetectionMode ccdMode_ = CollisionDetectionMode::Discrete;
    std::uint64_t articulation_ = 0;
};

}  // namespace Engine
