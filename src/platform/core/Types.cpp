/*
 * Converts between Euler angles in degrees and quaternions, with both directions built on the same
 * Y * X * Z product.
 */
#include "platform/core/Types.h"

#include <cmath>

namespace Engine {

Quaternion EulerDegrees(const Vector3& e) {
    const Vector3 r = glm::radians(e);
    return glm::angleAxis(r.y, Vector3(0, 1, 0)) * glm::angleAxis(r.x, Vector3(1, 0, 0)) *
           glm::angleAxis(r.z, Vector3(0, 0, 1));
}

Vector3 ToEulerDegrees(const Quaternion& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // For that product m[2][1] is -sin(x); the clamp keeps rounding from handing asin a value
    // outside its domain.
    float sx = glm::clamp(-m[2][1], -1.f, 1.f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis, so z becomes 0 and y
        // takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    // Brings an angle into 0 to 360: -90 becomes 270.
    auto wrap = [](float deg) { deg = std::fmod(deg, 360.f); return deg < 0 ? deg + 360.f : deg; };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

}  // namespace Engine
