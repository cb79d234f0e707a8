/*
 * Checks the mesh builders as plain vertex and index data, without a renderer. A table of shapes
 * and expected sizes feeds one loop that tests index ranges, unit normals, bounds and triangle
 * winding; a second test counts the teeth of the saw disc. The last test covers identity: a copy
 * gets its own id, a move carries the id along, and the version grows once an edit is announced.
 */
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace {

struct Shape {
    const char* name;
    Mesh mesh;
    // Tells whether all faces must point away from the centre. The inner side of a torus faces its
    // centre, so that check cannot hold there.
    bool convex;
    Vector3 size;  // expected bounds
};

// The torus spans 2 * (0.5 + 0.15) = 1.3 across and 2 * 0.15 = 0.3 in height; the capsule's height
// of 2 includes its round ends.
std::vector<Shape> Shapes() {
    return {
        {"box", Mesh::Box({1, 2, 3}), true, {1, 2, 3}},
        {"sphere", Mesh::Sphere(0.5f), true, {1, 1, 1}},
        {"cylinder", Mesh::Cylinder(0.5f, 2), true, {1, 2, 1}},
        {"capsule", Mesh::Capsule(0.5f, 2), true, {1, 2, 1}},
        {"cone", Mesh::Cone(0.5f, 1), true, {1, 1, 1}},
        {"torus", Mesh::Torus(0.5f, 0.15f), false, {1.3f, 0.3f, 1.3f}},
        {"saw", Mesh::SawDisc(12, 0.5f, 0.05f, 0.1f), false, {1, 1, 0.05f}},
        {"quad", Mesh::Quad(1), true, {1, 1, 0}},
    };
}

TEST(MeshBuilders, ProduceClosedWellWoundShapesOfTheAskedSize) {
    for (Shape& s : Shapes()) {
        const Mesh& m = s.mesh;
        SCOPED_TRACE(s.name);
        ASSERT_FALSE(m.vertices.empty());
        // These are ASSERTs because the winding loop below reads indices in threes and uses them
        // unchecked.
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
        for (const auto& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
        // Extents within a tessellation step of the asked size.
        const Vector3 size = m.bounds().size();
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(size[k], s.size[k], 0.02f) << "axis " << k;
        EXPECT_NEAR(glm::length(m.bounds().center), 0.f, 0.02f);
        // Every triangle faces where its normals point, and out of a convex shape: a wrong
        // winding shows up as a shape culled inside out.
        int wrong = 0, outward = 0, faces = 0;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const auto& a = m.vertices[m.indices[t]];
            const auto& b = m.vertices[m.indices[t + 1]];
            const auto& c = m.vertices[m.indices[t + 2]];
            const Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
            // The cross product's length is twice the triangle's area; with almost no area there
            // is no usable direction, so slivers stay out of all three counts.
            if (glm::length(face) < 1e-9f) continue;  // pole slivers
            ++faces;
            if (glm::dot(face, a.normal + b.normal + c.normal) <= 0) ++wrong;
            const Vector3 centroid = (a.position + b.position + c.position) / 3.f;
            // The shapes are centred on the origin, so the centroid doubles as the outward
            // direction.
            if (glm::dot(face, centroid) > 0) ++outward;
        }
        EXPECT_EQ(wrong, 0);
        // The quad's plane passes through the origin, so its dot product is 0 and no face would
        // count as outward.
        if (s.convex && std::string(s.name) != "quad") { EXPECT_EQ(outward, faces); }
    }
}

TEST(MeshBuilders, SawDiscHasTheAskedNumberOfTeeth) {
    for (int teeth : {3, 8, 24}) {
        const Mesh m = Mesh::SawDisc(teeth, 0.5f, 0.05f, 0.1f);
        // Tips are the rim vertices of the front face at the full radius.
        int tips = 0;
        // The normal test skips side wall vertices at the same spot, which would count a tip
        // twice, and the radius test skips the roots between teeth.
        for (const auto& v : m.vertices)
            if (v.normal.z > 0.99f && v.position.z > 0 && std::abs(glm::length(Vector2(v.position)) - 0.5f) < 1e-4f) ++tips;
        EXPECT_EQ(tips, teeth);
    }
}

TEST(MeshIdentity, CopiesAreDistinctMeshesAndEditsBumpTheVersion) {
    Mesh a = Mesh::Box();
    Mesh b = a;
    EXPECT_NE(a.id(), b.id());  // a GPU cache must not share buffers between them
    const auto v = b.version();
    b.vertices[0].position.x = 5;
    // Writing to vertices directly tells the mesh nothing; this call moves the version on after an
    // edit.
    b.MarkChanged();
    EXPECT_GT(b.version(), v);
    EXPECT_NEAR(b.bounds().max().x, 5, 1e-6f);
    const auto id = a.id();
    Mesh moved = std::move(a);
    EXPECT_EQ(moved.id(), id);
    // The emptied source takes a new id, so reusing it cannot clash with buffers cached for the
    // moved mesh.
    EXPECT_NE(a.id(), id);
    EXPECT_EQ(Mesh::Builtin(PrimitiveType::Sphere), Mesh::Builtin(PrimitiveType::Sphere));
}

}  // namespace
