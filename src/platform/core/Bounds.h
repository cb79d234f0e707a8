#pragma once
#include "platform/core/Types.h"

namespace Engine {

// An axis-aligned box: a centre and half its size. Shared by meshes, renderers and colliders.
struct Bounds {
    Vector3 center{0.f};
    Vector3 extents{0.f};

    static Bounds FromMinMax(const Vector3& min, const Vector3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.f; }
    bool Contains(const Vector3& p) const {
        const Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool operator==(const Bounds&) const = default;
};

}  // namespace Engine
