#include "platform/physics/PhysicsFixture.h"

using namespace Engine;

namespace {
class Raycasts : public QuilloTest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // Along +x: a trigger at 2, a box on layer 8 at 5, a body at 8, a static box at 11.
        StaticBox("Trigger", {2, 0, 0}, {1, 1, 1}, true);
        auto* far = StaticBox("Layer8", {5, 0, 0}, {1, 1, 1});
        far->SetLayer(8);
        Sphere("Ball", {8, 0, 0}, 0.5f, 1.f, true);
        StaticBox("Wall", {11, 0, 0}, {1, 1, 1});
    }
    std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.collider->gameObject()->name());
        return out;
    }
};
}  // namespace

TEST_F(Raycasts, ClosestHitReportsPointNormalDistanceAndOwner) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100.f, hit, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Layer8");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, hit.collider->transform());

    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100.f, hit, ~(1 << 8), QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Ball");
    EXPECT_NE(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
}

TEST_F(Raycasts, AllHitsComeNearestFirstWithMasksAndTriggers) {
    struct Case { int mask; QueryTriggerInteraction q; float maxDist; std::vector<std::string> expected; };
    const std::vector<Case> cases = {
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide, 100, {"Trigger", "Layer8", "Ball", "Wall"}},
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, 100, {"Layer8", "Ball", "Wall"}},
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, 100, {"Trigger", "Layer8", "Ball", "Wall"}},
        {1 << 8, QueryTriggerInteraction::Collide, 100, {"Layer8"}},
        {~(1 << 8), QueryTriggerInteraction::Ignore, 100, {"Ball", "Wall"}},
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide, 7.4f, {"Trigger", "Layer8"}},
        {0, QueryTriggerInteraction::Collide, 100, {}},
    };
    for (const auto& c : cases) {
        auto hits = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, c.maxDist, c.mask, c.q);
        EXPECT_EQ(Names(hits), c.expected) << "mask " << c.mask << " max " << c.maxDist;
        for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
    }
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100.f)), (std::vector<std::string>{"Layer8", "Ball", "Wall"}));
}

TEST_F(Raycasts, BadRaysHitNothing) {
    RaycastHit hit;
    const float nan = std::nanf("");
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100.f, hit));
    EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, {1, 0, 0}, 100.f, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, nan, 0}, 100.f, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, -1.f, hit));
    // A long direction is normalised: distances stay in world units.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {10, 0, 0}, 100.f, hit, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(Raycasts, SeeObjectsMovedOrSwitchedSinceTheLastStep) {
    auto* wall = world->Find("Wall");
    wall->transform()->SetPosition({1, 0, 0});  // no step in between
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100.f, hit, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Wall");
    wall->SetActive(false);
    world->Find("Layer8")->GetComponent<BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100.f, hit, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Ball");
}

TEST_F(Raycasts, HitTheRightColliderOfACompoundBody) {
    auto* go = world->CreateObject("Compound");
    go->transform()->SetPosition({0, 5, 0});
    auto* a = go->AddComponent<BoxCollider>();
    a->SetCenter({-1, 0, 0});
    auto* b = go->AddComponent<SphereCollider>();
    b->SetCenter({1, 0, 0});
    b->SetRadius(0.25f);
    go->AddComponent<RigidBody>()->SetIsKinematic(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 10, 0}, {0, -1, 0}, 100.f, hit));
    EXPECT_EQ(hit.collider, b);
    EXPECT_NEAR(hit.point.y, 5.25f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({-1, 10, 0}, {0, -1, 0}, 100.f, hit));
    EXPECT_EQ(hit.collider, a);
    EXPECT_NEAR(a->bounds().center.x, -1.f, 1e-3f);
    EXPECT_NEAR(a->bounds().extents.y, 0.5f, 0.05f);
}
