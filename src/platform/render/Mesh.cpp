/*
 * Builds triangle meshes for simple shapes and tracks their identity and changes. A shape function
 * writes vertices with outward normals, directly or through Grid and Disc, then adds triangles
 * whose winding is worked out from those normals, so vertices must come first. It ends with
 * MarkChanged, which refreshes the bounds and raises the version. Ids come from one shared
 * counter: a copy-constructed mesh takes a new id, while assignment keeps the target's id and
 * raises its version.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

namespace Engine {

namespace {

// Atomic, so meshes made on different threads get different ids. Counting starts at 1, which
// leaves 0 unused.
std::atomic<std::uint64_t> g_nextMeshId{1};
constexpr float kPi = 3.14159265358979323846f;

std::uint32_t Add(Mesh& m, const Vector3& p, const Vector3& n, const Vector2& uv) {
    m.vertices.push_back({p, n, uv});
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// A grid of (cols+1) x (rows+1) vertices from a parametric surface, stitched into quads.
template <class F>
void Grid(Mesh& m, int cols, int rows, F&& at) {
    // Starting from the current vertex count lets a shape append a grid to what it already holds.
    // The last column repeats the first one's position on a closed surface but has u = 1 instead
    // of 0, so the texture does not run backwards across the seam. Both cols and rows must be at
    // least 1.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            const float u = static_cast<float>(c) / static_cast<float>(cols);
            const float v = static_cast<float>(r) / static_cast<float>(rows);
            Vector3 p, n;
            at(u, v, p, n);
            Add(m, p, n, {u, v});
        }
    const auto stride = static_cast<std::uint32_t>(cols + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // With cols = 4 the stride is 5, so the quad at r = 0, c = 1 has corners 1, 2, 6 and 7
            // and gives triangles 1, 2, 7 and 1, 7, 6, before any winding swap.
            const std::uint32_t i0 = base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
            const std::uint32_t i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
            m.AddTriangleFacingNormals(i0, i1, i3);
            m.AddTriangleFacingNormals(i0, i3, i2);
        }
}

// A flat fan closing a ring of points at height y (a cap of a cylinder or cone).
void Disc(Mesh& m, float radius, float y, bool up, int segments) {
    // The cap has its own vertices even where they coincide with the side's, because its normals
    // point straight up or down and sharing them would round off the hard edge.
    const Vector3 n(0, up ? 1.f : -1.f, 0);
    const std::uint32_t centre = Add(m, {0, y, 0}, n, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        Add(m, {std::cos(a) * radius, y, std::sin(a) * radius}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int i = 0; i < segments; ++i)
        m.AddTriangleFacingNormals(centre, first + static_cast<std::uint32_t>(i), first + static_cast<std::uint32_t>(i) + 1);
}

}  // namespace

Mesh::Mesh() : id_(g_nextMeshId++) {}
// The copy can be edited separately from its source, so it gets a new id and does not take over
// the version.
Mesh::Mesh(const Mesh& o) : name(o.name), vertices(o.vertices), indices(o.indices), bounds_(o.bounds_), id_(g_nextMeshId++) {}
// The target stays the same mesh with new contents: its id is kept and its version goes up.
// Self-assignment changes nothing, not even the version.
Mesh& Mesh::operator=(const Mesh& o) {
    if (this != &o) {
        name = o.name;
        vertices = o.vertices;
        indices = o.indices;
        bounds_ = o.bounds_;
        ++version_;
    }
    return *this;
}
// Id and version travel with the data, so a mesh returned from a shape function and moved into
// Builtin's cache is still the same mesh.
Mesh::Mesh(Mesh&& o) noexcept
    : name(std::move(o.name)), vertices(std::move(o.vertices)), indices(std::move(o.indices)), bounds_(o.bounds_), id_(o.id_), version_(o.version_) {
    o.id_ = g_nextMeshId++;  // the emptied source is a different mesh from now on
}
Mesh& Mesh::operator=(Mesh&& o) noexcept {
    if (this != &o) {
        name = std::move(o.name);
        vertices = std::move(o.vertices);
        indices = std::move(o.indices);
        bounds_ = o.bounds_;
        ++version_;
        // A moved-from vector has unspecified contents, so both are cleared explicitly. The source
        // keeps its id here, so its version must rise to show that its data is gone.
        o.vertices.clear();
        o.indices.clear();
        ++o.version_;
    }
    return *this;
}

// Call this after editing vertices or indices directly; until then the bounds and version describe
// the old data.
void Mesh::MarkChanged() {
    if (vertices.empty()) bounds_ = {};
    else {
        // Starts at a real vertex, not at zero, which would pull the origin into the box: points
        // with x from 2 to 5 must give 2 to 5, not 0 to 5.
        Vector3 lo = vertices.front().position, hi = lo;
        for (const auto& v : vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        bounds_ = Bounds::FromMinMax(lo, hi);
    }
    ++version_;
}

// Makes the cross product of the edges agree with the summed vertex normals, swapping two corners
// if it does not. In a Quad of size 1, corners 0, 1, 2 give a cross product of (0, 0, 1) against
// normals summing to (0, 0, -3); the dot product is -3, so 0, 2, 1 is stored. A triangle without
// area gives 0 and keeps its order.
void Mesh::AddTriangleFacingNormals(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3& pa = vertices[a].position;
    const Vector3 face = glm::cross(vertices[b].position - pa, vertices[c].position - pa);
    const Vector3 n = vertices[a].normal + vertices[b].normal + vertices[c].normal;
    if (glm::dot(face, n) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

Mesh Mesh::Box(const Vector3& size) {
    Mesh m;
    m.name = "Box";
    const Vector3 h = size * 0.5f;
    // One face per axis direction, four vertices each so every face has its own normal.
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // The tangent must not be parallel to the normal, or the cross product would be zero, so
        // the Y faces use X instead.
        const Vector3 t = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 s = glm::cross(n, t);
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        // For size (2, 4, 6), h is (1, 2, 3); the +X face has t = +Y and s = +Z, so its first
        // corner is (1, -2, -3).
        for (int i = 0; i < 4; ++i) Add(m, (n + s * signs[i][0] + t * signs[i][1]) * h, n, uvs[i]);
        m.AddTriangleFacingNormals(base, base + 1, base + 2);
        m.AddTriangleFacingNormals(base, base + 2, base + 3);
    }
    m.MarkChanged();
    return m;
}

Mesh Mesh::Sphere(float radius, int segments, int rings) {
    Mesh m;
    m.name = "Sphere";
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    // At each pole a whole grid row falls on one point, so one triangle of every quad there has
    // practically no area.
    Grid(m, segments, rings, [&](float u, float v, Vector3& p, Vector3& n) {
        const float theta = u * 2 * kPi, phi = v * kPi;  // phi from the south pole up
        n = {std::cos(theta) * std::sin(phi), -std::cos(phi), std::sin(theta) * std::sin(phi)};
        p = n * radius;
    });
    m.MarkChanged();
    return m;
}

Mesh Mesh::Cylinder(float radius, float height, int segments) {
    Mesh m;
    m.name = "Cylinder";
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    Grid(m, segments, 1, [&](float u, float v, Vector3& p, Vector3& n) {
        const float a = u * 2 * kPi;
        n = {std::cos(a), 0, std::sin(a)};
        p = {n.x * radius, -h + v * height, n.z * radius};
    });
    Disc(m, radius, h, true, segments);
    Disc(m, radius, -h, false, segments);
    m.MarkChanged();
    return m;
}

Mesh Mesh::Capsule(float radius, float height, int segments, int capRings) {
    Mesh m;
    m.name = "Capsule";
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // Half the length of the straight part: radius 0.5 and height 2 give 0.5, so the poles lie at
    // -1 and 1. A height below twice the radius gives 0, and the result is a sphere taller than
    // asked for.
    const float straight = std::max(height - 2 * radius, 0.f) * 0.5f;
    // One grid from pole to pole: the lower hemisphere, the straight band, the upper one.
    const int rows = capRings * 2 + 1;
    Grid(m, segments, rows, [&](float u, float v, Vector3& p, Vector3& n) {
        const float theta = u * 2 * kPi;
        // Grid passes only v, so the row number is recovered by rounding, which absorbs the float
        // error of the division. With capRings = 4 there are 9 rows of quads: vertex rows 0 to 4
        // form the lower half and 5 to 9 the upper. Rows 4 and 5 both sit at the equator angle but
        // at opposite offsets, and the quads between them are the straight band.
        const int row = static_cast<int>(std::lround(v * static_cast<float>(rows)));
        float phi, yOffset;
        if (row <= capRings) {
            phi = kPi * 0.5f * static_cast<float>(row) / static_cast<float>(capRings);
            yOffset = -straight;
        } else {
            phi = kPi * 0.5f + kPi * 0.5f * static_cast<float>(row - capRings - 1) / static_cast<float>(capRings);
            yOffset = straight;
        }
        n = {std::cos(theta) * std::sin(phi), -std::cos(phi), std::sin(theta) * std::sin(phi)};
        p = n * radius + Vector3(0, yOffset, 0);
    });
    m.MarkChanged();
    return m;
}

Mesh Mesh::Cone(float radius, float height, int segments) {
    Mesh m;
    m.name = "Cone";
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    // For radius 1 and height 2 the side runs (-1, 2) in radius and y, and the normal (1, 0.5) is
    // perpendicular to it. The height must not be zero.
    const float slope = radius / height;  // normal tilts up by the side's slope
    // Side: a ring of base vertices and a ring of tip vertices (each with its own normal).
    Grid(m, segments, 1, [&](float u, float v, Vector3& p, Vector3& n) {
        const float a = u * 2 * kPi;
        n = glm::normalize(Vector3(std::cos(a), slope, std::sin(a)));
        const float r = radius * (1 - v);
        p = {std::cos(a) * r, -h + v * height, std::sin(a) * r};
    });
    Disc(m, radius, -h, false, segments);
    m.MarkChanged();
    return m;
}

Mesh Mesh::Torus(float majorRadius, float minorRadius, int segments, int sides) {
    Mesh m;
    m.name = "Torus";
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    // Here u goes round the ring and v round the tube. With radii 1 and 0.25, b = 0 lies 1.25 from
    // the axis and b = pi lies 0.75 from it.
    Grid(m, segments, sides, [&](float u, float v, Vector3& p, Vector3& n) {
        const float a = u * 2 * kPi, b = v * 2 * kPi;
        const Vector3 ringDir(std::cos(a), 0, std::sin(a));
        n = ringDir * std::cos(b) + Vector3(0, std::sin(b), 0);
        p = ringDir * majorRadius + n * minorRadius;
    });
    m.MarkChanged();
    return m;
}

Mesh Mesh::SawDisc(int teeth, float radius, float thickness, float toothDepth) {
    Mesh m;
    m.name = "SawDisc";
    teeth = std::max(teeth, 3);
    // Keeps the roots at a tenth of the radius or further out, so the outline never collapses onto
    // the centre.
    toothDepth = std::clamp(toothDepth, 0.f, radius * 0.9f);
    const float hz = thickness * 0.5f;
    // Rim outline: per tooth a root point then the tip, swept forward so the teeth lean.
    std::vector<Vector2> rim;
    for (int i = 0; i < teeth; ++i) {
        const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(teeth);
        // With 4 teeth a root is at 0 degrees, its tip at 72 and the next root at 90: a long rise,
        // then a steep drop.
        const float a1 = 2 * kPi * (static_cast<float>(i) + 0.8f) / static_cast<float>(teeth);
        const float inner = radius - toothDepth;
        rim.push_back({std::cos(a0) * inner, std::sin(a0) * inner});
        rim.push_back({std::cos(a1) * radius, std::sin(a1) * radius});
    }
    for (float side : {1.f, -1.f}) {
        const Vector3 n(0, 0, side);
        const std::uint32_t centre = Add(m, {0, 0, hz * side}, n, {0.5f, 0.5f});
        const auto first = static_cast<std::uint32_t>(m.vertices.size());
        for (const Vector2& q : rim) Add(m, {q.x, q.y, hz * side}, n, {0.5f + 0.5f * q.x / radius, 0.5f + 0.5f * q.y / radius});
        const auto count = static_cast<std::uint32_t>(rim.size());
        // The modulo joins the last outline point to the first. No repeated seam point is needed,
        // as the texture coordinates come from position, not angle.
        for (std::uint32_t i = 0; i < count; ++i) m.AddTriangleFacingNormals(centre, first + i, first + (i + 1) % count);
    }
    // The rim's edge: a flat quad per outline segment with its outward normal.
    for (std::size_t i = 0; i < rim.size(); ++i) {
        const Vector2 a = rim[i], b = rim[(i + 1) % rim.size()];
        const Vector2 d = b - a;
        // Turning the segment clockwise by a quarter points it outward: from (1, 0) to (0, 1), d
        // is (-1, 1) and the normal lies along (1, 1).
        const Vector3 n = glm::normalize(Vector3(d.y, -d.x, 0));  // outline runs counter-clockwise
        const std::uint32_t i0 = Add(m, {a.x, a.y, hz}, n, {0, 1});
        const std::uint32_t i1 = Add(m, {b.x, b.y, hz}, n, {1, 1});
        const std::uint32_t i2 = Add(m, {b.x, b.y, -hz}, n, {1, 0});
        const std::uint32_t i3 = Add(m, {a.x, a.y, -hz}, n, {0, 0});
        m.AddTriangleFacingNormals(i0, i1, i2);
        m.AddTriangleFacingNormals(i0, i2, i3);
    }
    m.MarkChanged();
    return m;
}

Mesh Mesh::Quad(float size) {
    Mesh m;
    m.name = "Quad";
    const float h = size * 0.5f;
    // The quad faces -Z and has no triangles for the other side.
    const Vector3 n(0, 0, -1);
    Add(m, {-h, -h, 0}, n, {0, 0});
    Add(m, {h, -h, 0}, n, {1, 0});
    Add(m, {h, h, 0}, n, {1, 1});
    Add(m, {-h, h, 0}, n, {0, 1});
    m.AddTriangleFacingNormals(0, 1, 2);
    m.AddTriangleFacingNormals(0, 2, 3);
    m.MarkChanged();
    return m;
}

const Mesh* Mesh::Builtin(PrimitiveType type) {
    // Built on first use and kept for the program's life: renderers point at them freely.
    static std::unique_ptr<Mesh> cache[7];
    // The enum value is the cache index, so a new primitive needs both a larger array and its own
    // case; without the case the slot stays null and null is returned.
    auto& slot = cache[static_cast<int>(type)];
    if (!slot) {
        switch (type) {
            case PrimitiveType::Box: slot = std::make_unique<Mesh>(Box()); break;
            case PrimitiveType::Sphere: slot = std::make_unique<Mesh>(Sphere()); break;
            case PrimitiveType::Cylinder: slot = std::make_unique<Mesh>(Cylinder()); break;
            case PrimitiveType::Capsule: slot = std::make_unique<Mesh>(Capsule()); break;
            case PrimitiveType::Cone: slot = std::make_unique<Mesh>(Cone()); break;
            case PrimitiveType::Torus: slot = std::make_unique<Mesh>(Torus()); break;
            case PrimitiveType::Quad: slot = std::make_unique<Mesh>(Quad()); break;
        }
    }
    return slot.get();
}

}  // namespace Engine
