// The rope's tube: round about a smooth line through every particle, wound outwards, no
// twist carried along it, nothing drawn from chains too short to be a rope, and no tube made
// in frames nothing draws.
#include "platform/drawing/RopeDrawer.h"
#include "platform/drawing/RopeMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Mesh.h"
#include "platform/rope/Rope.h"
#include "platform/rope/RopeLink.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace Engine;

namespace {

constexpr float kRadius = 0.05f;
constexpr int kSides = 8;

float TurnDegrees(const Vector3& a, const Vector3& b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.f, 1.f)));
}

struct Chain {
    std::string name;
    std::vector<Vector3> points;
};

std::vector<Vector3> Sagging() {  // a rope hanging between two posts, as the chain rests
    std::vector<Vector3> p;
    for (int i = 0; i < 16; ++i) {
        const float x = i / 15.f * 4 - 2;
        p.push_back({x, 1 + 0.3f * (x * x - 4), 0.1f * x});
    }
    return p;
}

const Chain kChains[] = {
    {"Straight", {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}},
    {"RightAngle", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}}},
    {"ZigZag", {{0, 0, 0}, {0.5f, 0.5f, 0}, {1, 0, 0}, {1.5f, 0.5f, 0.2f}, {2, 0, 0}}},
    // A slack rope bunches its particles: some sit on top of each other.
    {"Bunched", {{0, 0, 0}, {0, 0, 0}, {0.3f, 0, 0}, {0.3f, 0, 0}, {1, 0, 0}, {1.5f, 0.2f, 0.5f}}},
    {"Sagging", Sagging()},
};

class RopeTube : public ::testing::TestWithParam<Chain> {};

TEST_P(RopeTube, IsRoundAboutASmoothLineThroughEveryParticleAndWoundOutwards) {
    const auto& points = GetParam().points;
    const std::vector<Vector3> line = RopeMesh::Centreline(points, 4);
    ASSERT_GE(line.size(), 2u);
    // Through every particle (interpolating, not an approximation that cuts corners).
    for (const Vector3& p : points) {
        float nearest = std::numeric_limits<float>::max();
        for (const Vector3& q : line) nearest = std::min(nearest, glm::distance(p, q));
        EXPECT_LT(nearest, 1e-4f);
    }
    // No kink: the line's direction is continuous, so twice the steps halve the sharpest
    // turn between two steps; a polyline's corner would stay as sharp however fine.
    auto worstTurn = [](const std::vector<Vector3>& l) {
        float worst = 0;
        for (std::size_t i = 1; i + 1 < l.size(); ++i) worst = std::max(worst, TurnDegrees(l[i] - l[i - 1], l[i + 1] - l[i]));
        return worst;
    };
    const float coarse = worstTurn(line), fine = worstTurn(RopeMesh::Centreline(points, 8));
    if (coarse > 2.f) {
        EXPECT_LT(fine, coarse * 0.65f) << "a corner stays sharp when the line is refined";
    }

    Mesh m;
    RopeMeshOptions o;
    o.radius = kRadius;
    o.sides = kSides;
    o.subdivisions = 4;
    const Vector3 origin = points.front();
    RopeMesh::Build(points, o, m, origin);
    const std::size_t ring = kSides + 1, tubeVertices = line.size() * ring;
    ASSERT_GT(m.vertices.size(), tubeVertices);
    for (std::size_t k = 0; k < tubeVertices; ++k) {
        const Vector3 centre = line[k / ring] - origin;
        const MeshVertex& v = m.vertices[k];
        EXPECT_NEAR(glm::distance(v.position, centre), kRadius, 1e-4f) << "vertex " << k;
        EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
        EXPECT_GT(glm::dot(v.normal, glm::normalize(v.position - centre)), 0.999f) << "vertex " << k;
    }
    // Every triangle, domes included, faces the way its vertices' normals point.
    ASSERT_EQ(m.indices.size() % 3, 0u);
    int inward = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const MeshVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &c = m.vertices[m.indices[t + 2]];
        for (std::uint32_t i : {m.indices[t], m.indices[t + 1], m.indices[t + 2]}) ASSERT_LT(i, m.vertices.size());
        const Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(face, face) < 1e-14f) continue;  // a sliver at the dome's tip
        if (glm::dot(face, a.normal + b.normal + c.normal) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0);
    // Ends closed: the dome reaches a radius beyond the last particle.
    float reach = 0;
    for (const MeshVertex& v : m.vertices) reach = std::max(reach, glm::distance(v.position + origin, points.back()));
    EXPECT_GE(reach, kRadius * 0.99f);
}

INSTANTIATE_TEST_SUITE_P(Chains, RopeTube, ::testing::ValuesIn(kChains), [](const auto& tp) { return tp.param.name; });

TEST(RopeTubeFrames, CarryNoTwistAlongTheRope) {
    // Along a straight rope every ring starts at the same angle; along a bend a ring's
    // first vertex turns no more than the line itself does between them.
    for (const auto& chain : {kChains[0], kChains[1], kChains[4]}) {
        SCOPED_TRACE(chain.name);
        Mesh m;
        RopeMeshOptions o;
        o.radius = kRadius;
        o.sides = kSides;
        RopeMesh::Build(chain.points, o, m);
        const std::vector<Vector3> line = RopeMesh::Centreline(chain.points, o.subdivisions);
        const std::size_t ring = kSides + 1;
        for (std::size_t i = 1; i < line.size(); ++i) {
            const Vector3 r0 = m.vertices[(i - 1) * ring].normal, r1 = m.vertices[i * ring].normal;
            const Vector3 t0 = line[std::min(i, line.size() - 1)] - line[i - 1];
            const Vector3 t1 = line[std::min(i + 1, line.size() - 1)] - line[i > 1 ? i - 2 : 0];
            EXPECT_LE(TurnDegrees(r0, r1), TurnDegrees(t0, t1) + 1.f) << "ring " << i;
        }
    }
}

TEST(RopeTubeFrames, ChainsTooShortOrBrokenDrawNothingOrSkipTheBadPoint) {
    Mesh m;
    m.vertices.resize(3);
    m.indices = {0, 1, 2};
    RopeMesh::Build({}, {}, m);
    EXPECT_TRUE(m.vertices.empty());
    EXPECT_TRUE(m.indices.empty());
    RopeMesh::Build({{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, {}, m);
    EXPECT_TRUE(m.indices.empty()) << "all particles in one place";

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Vector3> line = RopeMesh::Centreline({{0, 0, 0}, {nan, 0, 0}, {1, 0, 0}}, 2);
    ASSERT_EQ(line.size(), 3u);
    for (const Vector3& p : line) EXPECT_TRUE(std::isfinite(p.x + p.y + p.z));
    EXPECT_NEAR(line[1].x, 0.5f, 1e-4f);
}

}  // namespace

// Headless nothing draws the tube, so none is made; the first frame a renderer draws makes
// it from the chain as it is then.
class RopeDrawerFrames : public QuilloTest::WorldFixture {};

TEST_F(RopeDrawerFrames, MakeTheTubeOnlyInFramesTheWorldDraws) {
    auto body = [&](const char* name, Vector3 at, bool kinematic) {
        GameObject* go = world->CreateObject(name);
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>();
        go->AddComponent<RigidBody>()->SetIsKinematic(kinematic);
        return go;
    };
    GameObject* post = body("Post", {2, 2, 0}, true);
    GameObject* crate = body("Crate", {-2, 2, 0}, false);
    GameObject* ropeGo = world->CreateObject("Rope");
    auto* rope = ropeGo->AddComponent<Rope>();
    rope->SetEnds(post->AddComponent<RopeLink>(), crate->AddComponent<RopeLink>());
    auto* drawer = ropeGo->AddComponent<RopeDrawer>();

    world->SetRendering(false);
    Frames(10);
    ASSERT_FALSE(rope->Particles().empty());
    EXPECT_TRUE(drawer->mesh().indices.empty());
    EXPECT_FALSE(drawer->tube()->enabled());

    world->SetRendering(true);
    Frames(1);
    EXPECT_FALSE(drawer->mesh().indices.empty());
    EXPECT_TRUE(drawer->tube()->enabled());
    EXPECT_EQ(drawer->tube()->transform()->position(), rope->Particles().front());
}
