#pragma once
// Colliders from shape descriptions, for builders (the ragdoll, the game's robots): the
// shape's constructors and the one place that turns a shape into its collider.
#include "platform/core/Types.h"
#include "platform/physics/Collider.h"

namespace Engine {

class GameObject;

ColliderShape BoxShape(const Vector3& size, const Vector3& center = Vector3(0.f));
ColliderShape SphereShape(float radius, const Vector3& center = Vector3(0.f));
// direction: the capsule's axis, 0 = x, 1 = y, 2 = z.
ColliderShape CapsuleShape(float radius, float height, int direction, const Vector3& center = Vector3(0.f));

// Adds the collider the shape describes to go, its sizes and centre multiplied by scale.
Collider* AddCollider(GameObject* go, const ColliderShape& shape, float scale = 1.f);

}  // namespace Engine
