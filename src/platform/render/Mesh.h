#pragma once
// Triangle meshes and the procedural shapes the game is built from. A mesh is plain CPU
// data; the renderer uploads it the first time it is drawn and again when its version
// changes.
#include "platform/core/Types.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Bounds.h"

namespace Engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};


enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Cone, Torus, Quad };

class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&&) noexcept;
    Mesh& operator=(Mesh&&) noexcept;
    ~Mesh() = default;

    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles; (b-a)x(c-a) points out of the surface

    // Call after editing vertices or indices: recomputes bounds and asks for a re-upload.
    void MarkChanged();
    const Bounds& bounds() const { return bounds_; }
    // Unique per mesh object (copies get a new one), so GPU caches never confuse two meshes.
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }
    std::size_t triangleCount() const { return indices.size() / 3; }

    // ---- procedural shapes, centred on the origin ----
    static Mesh Box(const Vector3& size = {1, 1, 1});
    static Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Along Y, caps included.
    static Mesh Cylinder(float radius = 0.5f, float height = 2.f, int segments = 24);
    // Along Y; height includes the two hemispheres.
    static Mesh Capsule(float radius = 0.5f, float height = 2.f, int segments = 24, int capRings = 8);
    // Along Y, base at -height/2, tip at +height/2.
    static Mesh Cone(float radius = 0.5f, float height = 1.f, int segments = 24);
    // In the XZ plane around Y.
    static Mesh Torus(float majorRadius = 0.5f, float minorRadius = 0.15f, int segments = 32, int sides = 12);
    // A flat toothed disc in the XY plane (spins about Z): teeth sawtooth-shaped on the rim.
    static Mesh SawDisc(int teeth = 16, float radius = 0.5f, float thickness = 0.05f, float toothDepth = 0.1f);
    // A unit quad in the XY plane facing -Z (towards a default camera).
    static Mesh Quad(float size = 1.f);

    // Shared unit shapes that live as long as the program, for renderers that do not own a mesh.
    static const Mesh* Builtin(PrimitiveType type);

    // Adds a triangle wound so that it faces the way its vertex normals point.
    void AddTriangleFacingNormals(std::uint32_t a, std::uint32_t b, std::uint32_t c);

private:
    Bounds bounds_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

}  // namespace Engine
