#pragma once
// A half-line in world space. Shared by cameras (screen point to ray) and physics (ray casts),
// which do not depend on each other.
#include "platform/core/Types.h"

namespace Engine {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};  // unit length
    Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(glm::normalize(d)) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
