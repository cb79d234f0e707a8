/*
 * Fills shape descriptions for the three kinds of collider and turns a description into a
 * component on an object. The builders set only the fields their kind uses and leave the rest at
 * their defaults; AddCollider reads just those same fields.
 */
#include "platform/physics/ColliderShapes.h"
#include "platform/core/GameObject.h"

namespace Engine {

ColliderShape BoxShape(const Vector3& size, const Vector3& center) {
    ColliderShape s;
    s.type = ColliderShape::Type::Box;
    s.size = size;
    s.center = center;
    return s;
}

ColliderShape SphereShape(float radius, const Vector3& center) {
    ColliderShape s;
    s.type = ColliderShape::Type::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}

ColliderShape CapsuleShape(float radius, float height, int direction, const Vector3& center) {
    ColliderShape s;
    s.type = ColliderShape::Type::Capsule;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    s.center = center;
    return s;
}

// Lengths and the centre are scaled together so the shape keeps its proportions: a box of size 2
// centred at 1 with scale 0.5 becomes size 1 centred at 0.5. A capsule's direction is an axis
// index and stays unscaled.
Collider* AddCollider(GameObject* go, const ColliderShape& shape, float scale) {
    switch (shape.type) {
        case ColliderShape::Type::Box: {
            auto* c = go->AddComponent<BoxCollider>();
            c->SetSize(shape.size * scale);
            c->SetCenter(shape.center * scale);
            return c;
        }
        case ColliderShape::Type::Sphere: {
            auto* c = go->AddComponent<SphereCollider>();
            c->SetRadius(shape.radius * scale);
            c->SetCenter(shape.center * scale);
            return c;
        }
        case ColliderShape::Type::Capsule: {
            auto* c = go->AddComponent<CapsuleCollider>();
            c->SetRadius(shape.radius * scale);
            c->SetHeight(shape.height * scale);
            c->SetDirection(shape.direction);
            c->SetCenter(shape.center * scale);
            return c;
        }
    }
    return nullptr;
}

}  // namespace Engine
