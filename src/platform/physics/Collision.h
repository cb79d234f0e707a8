#pragma once
#include "platform/core/Types.h"

#include <vector>

namespace Engine {

class Collider;
class RigidBody;
class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point{0.f};
    Vector3 normal{0.f};     // points away from the other collider, towards this one
    float separation = 0;    // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a component hears when a contact begins. Everything is seen from the receiving
// object: `collider` is the other one. Pointers are valid during the call only; keep a
// Ref<> to hold on to anything.
struct Collision {
    Collider* collider = nullptr;       // the other collider
    RigidBody* rigidbody = nullptr;     // the other collider's rigid body, or null when static
    GameObject* gameObject = nullptr;   // the other collider's object
    Transform* transform = nullptr;
    Collider* thisCollider = nullptr;
    // Other's velocity minus this one's, taken just before the step that made the contact.
    Vector3 relativeVelocity{0.f};
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    ContactPoint GetContact(int i) const { return contacts.at(static_cast<std::size_t>(i)); }
};

}  // namespace Engine
