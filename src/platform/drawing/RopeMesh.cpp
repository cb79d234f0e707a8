#include "platform/drawing/RopeMesh.h"

#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Knot spacing of the centripetal spline: the square root of the chord length.
float Knot(const Vector3& a, const Vector3& b) { return std::sqrt(std::max(glm::length(b - a), 1e-6f)); }

// A point on the centripetal Catmull-Rom segment from p1 to p2 (Barry-Goldman's form).
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u) {
    const float t0 = 0, t1 = t0 + Knot(p0, p1), t2 = t1 + Knot(p1, p2), t3 = t2 + Knot(p2, p3);
    const float t = t1 + (t2 - t1) * u;
    auto lerp = [](const Vector3& a, const Vector3& b, float ta, float tb, float x) {
        return a * ((tb - x) / (tb - ta)) + b * ((x - ta) / (tb - ta));
    };
    const Vector3 a1 = lerp(p0, p1, t0, t1, t), a2 = lerp(p1, p2, t1, t2, t), a3 = lerp(p2, p3, t2, t3, t);
    const Vector3 b1 = lerp(a1, a2, t0, t2, t), b2 = lerp(a2, a3, t1, t3, t);
    return lerp(b1, b2, t1, t2, t);
}

Vector3 AnyPerpendicular(const Vector3& t) {
    const Vector3 axis = std::abs(t.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    return glm::normalize(glm::cross(axis, t));
}

}  // namespace

std::vector<Vector3> RopeMesh::Centreline(const std::vector<Vector3>& points, int subdivisions) {
    std::vector<Vector3> p;
    p.reserve(points.size());
    for (const Vector3& q : points) {
        if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z)) continue;
        if (p.empty() || glm::distance(p.back(), q) > 1e-4f) p.push_back(q);
    }
    if (p.size() < 2) return {};
    const int steps = std::max(subdivisions, 1);
    const std::size_t n = p.size();
    std::vector<Vector3> line;
    line.reserve((n - 1) * static_cast<std::size_t>(steps) + 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // Past the ends the curve is continued straight, so it leaves each end along the rope.
        const Vector3 p0 = i > 0 ? p[i - 1] : p[0] * 2.f - p[1];
        const Vector3 p3 = i + 2 < n ? p[i + 2] : p[n - 1] * 2.f - p[n - 2];
        for (int s = 0; s < steps; ++s) line.push_back(CatmullRom(p0, p[i], p[i + 1], p3, static_cast<float>(s) / steps));
    }
    line.push_back(p[n - 1]);
    return line;
}

void RopeMesh::Build(const std::vector<Vector3>& points, const RopeMeshOptions& o, Mesh& out, const Vector3& origin) {
    out.vertices.clear();
    out.indices.clear();
    const std::vector<Vector3> line = Centreline(points, o.subdivisions);
    if (line.size() < 2) {
        out.MarkChanged();
        return;
    }
    const int sides = std::max(o.sides, 3);
    const float r = std::max(o.radius, 1e-4f);
    const std::size_t rings = line.size();

    // Tangents by central differences; then rotation-minimising frames by double
    // reflection (Wang et al.), which carries the first frame along without twist.
    std::vector<Vector3> tangent(rings);
    for (std::size_t i = 0; i < rings; ++i) {
        const Vector3 d = line[std::min(i + 1, rings - 1)] - line[i > 0 ? i - 1 : 0];
        tangent[i] = glm::dot(d, d) > 1e-12f ? glm::normalize(d) : (i > 0 ? tangent[i - 1] : Vector3(0, 0, 1));
    }
    std::vector<Vector3> normal(rings);
    normal[0] = AnyPerpendicular(tangent[0]);
    for (std::size_t i = 0; i + 1 < rings; ++i) {
        const Vector3 v1 = line[i + 1] - line[i];
        const float c1 = glm::dot(v1, v1);
        Vector3 n = normal[i], t = tangent[i];
        if (c1 > 1e-12f) {
            n -= (2.f / c1) * glm::dot(v1, n) * v1;
            t -= (2.f / c1) * glm::dot(v1, t) * v1;
        }
        const Vector3 v2 = tangent[i + 1] - t;
        const float c2 = glm::dot(v2, v2);
        if (c2 > 1e-12f) n -= (2.f / c2) * glm::dot(v2, n) * v2;
        // Keep it exactly perpendicular and unit despite rounding.
        n -= glm::dot(n, tangent[i + 1]) * tangent[i + 1];
        normal[i + 1] = glm::dot(n, n) > 1e-12f ? glm::normalize(n) : AnyPerpendicular(tangent[i + 1]);
    }

    // Texture u goes around the tube, v is the length along it.
    const auto ring = static_cast<std::uint32_t>(sides + 1);  // the seam vertex is doubled for the texture
    out.vertices.reserve(rings * ring + 2 * (ring + 1));
    float along = 0;
    for (std::size_t i = 0; i < rings; ++i) {
        if (i > 0) along += glm::distance(line[i], line[i - 1]);
        const Vector3 b = glm::cross(tangent[i], normal[i]);
        for (int s = 0; s <= sides; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / sides;
            const Vector3 radial = normal[i] * std::cos(a) + b * std::sin(a);
            out.vertices.push_back({line[i] + radial * r - origin, radial,
                                    {static_cast<float>(s) / sides, along}});
        }
    }
    for (std::uint32_t i = 0; i + 1 < rings; ++i)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(sides); ++s) {
            const std::uint32_t a = i * ring + s, bb = a + 1, c = a + ring, d = c + 1;
            // (b - a) runs around the tube, (c - a) along it: their cross product points out.
            out.indices.insert(out.indices.end(), {a, bb, c, bb, d, c});
        }

    // Domes: one ring at 45 degrees and a tip, half a radius beyond each end.
    auto dome = [&](std::size_t at, float outward) {
        const Vector3 t = tangent[at] * outward, n = normal[at], b = glm::cross(tangent[at], n);
        const float k = std::sqrt(0.5f);
        const auto first = static_cast<std::uint32_t>(out.vertices.size());
        for (int s = 0; s <= sides; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / sides;
            const Vector3 radial = n * std::cos(a) + b * std::sin(a);
            const Vector3 nn = glm::normalize(radial + t);
            out.vertices.push_back({line[at] + (radial * k + t * k) * r - origin, nn, {static_cast<float>(s) / sides, 0}});
        }
        const auto tip = static_cast<std::uint32_t>(out.vertices.size());
        out.vertices.push_back({line[at] + t * r - origin, t, {0.5f, 0}});
        const std::uint32_t base = static_cast<std::uint32_t>(at) * ring;
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(sides); ++s) {
            // At the far end the dome continues the tube's winding; at the near end it is mirrored.
            if (outward > 0) {
                out.indices.insert(out.indices.end(), {base + s, base + s + 1, first + s, base + s + 1, first + s + 1, first + s});
                out.indices.insert(out.indices.end(), {first + s, first + s + 1, tip});
            } else {
                out.indices.insert(out.indices.end(), {first + s, first + s + 1, base + s, first + s + 1, base + s + 1, base + s});
                out.indices.insert(out.indices.end(), {tip, first + s + 1, first + s});
            }
        }
    };
    dome(rings - 1, 1.f);
    dome(0, -1.f);
    out.MarkChanged();
}

}  // namespace Engine
