#pragma once
#include "platform/core/Component.h"
#include "platform/core/Types.h"

#include <memory>

#include "platform/core/Bounds.h"

namespace Engine {

class RigidBody;
struct ColliderNative;


// The shape a collider stands for, in its object's local space, before scaling.
struct ColliderShape {
    enum class Type { Box, Sphere, Capsule } type = Type::Box;
    Vector3 center{0.f};
    Vector3 size{1.f};   // box
    float radius = 0.5f; // sphere, capsule
    float height = 2.f;  // capsule, end to end
    int direction = 1;   // capsule axis: 0 = x, 1 = y, 2 = z
};

// A collision volume. On an object with a RigidBody it is part of that body; without
// one it is static (and follows its transform if moved). A trigger never pushes: it only
// reports OnTriggerEnter. Switching the component off removes it from the world.
class Collider : public Component {
public:
    ~Collider() override;
    const char* TypeName() const override { return "Collider"; }
    unsigned WantedFrameHooks() const override { return 0; }

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    // World-space box around the collider as the physics world sees it.
    Bounds bounds() const;
    // The live rigid body on this collider's object, if any.
    RigidBody* attachedRigidbody() const;

    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    ColliderNative* native() const { return native_.get(); }

protected:
    Collider();
    // Size or centre changed: rebuild the shape if the collider is in the world.
    void ShapeChanged();

private:
    std::unique_ptr<ColliderNative> native_;
    bool isTrigger_ = false;
};

class BoxCollider final : public Collider {
public:
    const char* TypeName() const override { return "BoxCollider"; }
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c) { center_ = c; ShapeChanged(); }
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& s) { size_ = s; ShapeChanged(); }
    ColliderShape shape() const override;

private:
    Vector3 center_{0.f}, size_{1.f};
};

class SphereCollider final : public Collider {
public:
    const char* TypeName() const override { return "SphereCollider"; }
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c) { center_ = c; ShapeChanged(); }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; ShapeChanged(); }
    ColliderShape shape() const override;

private:
    Vector3 center_{0.f};
    float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
public:
    const char* TypeName() const override { return "CapsuleCollider"; }
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c) { center_ = c; ShapeChanged(); }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; ShapeChanged(); }
    float height() const { return height_; }
    void SetHeight(float h) { height_ = h; ShapeChanged(); }
    int direction() const { return direction_; }
    void SetDirection(int d) { direction_ = d < 0 || d > 2 ? 1 : d; ShapeChanged(); }
    ColliderShape shape() const override;

private:
    Vector3 center_{0.f};
    float radius_ = 0.5f, height_ = 2.f;
    int direction_ = 1;
};

}  // namespace Engine
