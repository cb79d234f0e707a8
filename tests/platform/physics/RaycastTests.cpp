/*
 * Casts rays through a known row of shapes and checks what is hit, in which order and how far
 * away. Two kinds of query are compared: Raycast and RaycastAll pick up transforms changed since
 * the last step, while RaycastAllAsStepped answers from the state the simulation holds. Tests of
 * the second kind therefore run Steps after placing objects by transform and before asking. SetUp
 * lays out the shared row, and tests remove or move parts of it where they need a clear path.
 */
#include "platform/physics/PhysicsFixture.h"

using namespace Engine;

namespace {
class Raycasts : public QuilloTest::PhysicsFixture {
protected:
    void SetUp() override {
        // The base SetUp comes first because the builders below need its world. No step is run
        // here, so the first casts also show that freshly made objects are found at once. The near
        // faces along the ray lie at 1.5, 4.5, 7.5 and 10.5.
        PhysicsFixture::SetUp();
        // Along +x: a trigger at 2, a box on layer 8 at 5, a body at 8, a static box at 11.
        StaticBox("Trigger", {2, 0, 0}, {1, 1, 1}, true);
        auto* far = StaticBox("Layer8", {5, 0, 0}, {1, 1, 1});
        far->SetLayer(8);
        // Kinematic, so the ball has a body to report but does not fall out of the row during
        // later steps.
        Sphere("Ball", {8, 0, 0}, 0.5f, 1.f, true);
        StaticBox("Wall", {11, 0, 0}, {1, 1, 1});
    }
    // Keeps the order of the hits, so comparing names also checks sorting.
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
    // A static collider has no body to report, whereas the ball further down must report one.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, hit.collider->transform());

    // Masks out layer 8, so the ray passes the box at 5 and reaches the ball at 8 - 0.5 = 7.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100.f, hit, ~(1 << 8), QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Ball");
    EXPECT_NE(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
}

TEST_F(Raycasts, AllHitsComeNearestFirstWithMasksAndTriggers) {
    struct Case { int mask; QueryTriggerInteraction q; float maxDist; std::vector<std::string> expected; };
    // The row with 7.4 stops just short of the ball's surface at 7.5. A mask of 0 selects no layer
    // and gives an empty list. UseGlobal finds the trigger here because the global switch is still
    // on.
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
        // Starting at 1 compares neighbours and skips empty and single-hit lists without computing
        // size() - 1, which would wrap around for an empty one.
        for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
    }
    // Switched off after the table, whose UseGlobal row needs it on. The cast below names no
    // trigger mode, so losing the trigger shows that the default follows this switch.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100.f)), (std::vector<std::string>{"Layer8", "Ball", "Wall"}));
}

TEST_F(Raycasts, BadRaysHitNothing) {
    RaycastHit hit;
    const float nan = std::nanf("");
    // A zero direction cannot be normalised; it has to count as a miss instead of turning into
    // NaN.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100.f, hit));
    EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, {1, 0, 0}, 100.f, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, nan, 0}, 100.f, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, -1.f, hit));
    // A long direction is normalised: distances stay in world units.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {10, 0, 0}, 100.f, hit, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    // Measured in multiples of the given direction, this would be 0.45.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(Raycasts, SeeObjectsMovedOrSwitchedSinceTheLastStep) {
    auto* wall = world->Find("Wall");
    // Puts the wall's near face at 0.5, in front of everything else. A query using the old place
    // would report Layer8 instead.
    wall->transform()->SetPosition({1, 0, 0});  // no step in between
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100.f, hit, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Wall");
    // The two nearest solid shapes go away by different routes, one through its object and one
    // through its collider, and the ray must skip both.
    wall->SetActive(false);
    world->Find("Layer8")->GetComponent<BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100.f, hit, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Ball");
}

TEST_F(Raycasts, HitTheRightColliderOfACompoundBody) {
    auto* go = world->CreateObject("Compound");
    go->transform()->SetPosition({0, 5, 0});
    // Two colliders share one body, two units apart, so a ray straight down at x = 1 or x = -1
    // meets just one of them. The hit has to name that collider, not merely the object.
    auto* a = go->AddComponent<BoxCollider>();
    a->SetCenter({-1, 0, 0});
    auto* b = go->AddComponent<SphereCollider>();
    b->SetCenter({1, 0, 0});
    b->SetRadius(0.25f);
    go->AddComponent<RigidBody>()->SetIsKinematic(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 10, 0}, {0, -1, 0}, 100.f, hit));
    EXPECT_EQ(hit.collider, b);
    // The ball's top is at 5 + 0.25.
    EXPECT_NEAR(hit.point.y, 5.25f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({-1, 10, 0}, {0, -1, 0}, 100.f, hit));
    EXPECT_EQ(hit.collider, a);
    EXPECT_NEAR(a->bounds().center.x, -1.f, 1e-3f);
    EXPECT_NEAR(a->bounds().extents.y, 0.5f, 0.05f);
}

// The queries of looks answer from exact ray-shape tests; they must agree with Bullet's
// cast, which the simulation's queries use: same colliders in the same order, no hit on a
// shape the ray starts inside, and points within the cast's tolerance (it stops up to 1 cm
// short of the surface, a squared distance of 1e-4, and its normal is rough near edges).
TEST_F(Raycasts, AsSteppedAgreeWithTheSimulationsQueriesOnEveryShape) {
    world->DestroyImmediate(world->Find("Trigger"));
    // The stepped queries below would not yet know the row without this.
    Steps(1);
    // Exact where the answer is known: the faces and the ball of the fixture.
    auto along = Physics::RaycastAllAsStepped({0, 0, 0}, {1, 0, 0}, 100.f, ~0, QueryTriggerInteraction::Ignore);
    ASSERT_EQ(Names(along), (std::vector<std::string>{"Layer8", "Ball", "Wall"}));
    EXPECT_NEAR(along[0].distance, 4.5f, 1e-5f);
    EXPECT_NEAR(along[1].distance, 7.5f, 1e-5f);
    EXPECT_NEAR(along[2].distance, 10.5f, 1e-5f);
    EXPECT_NEAR(along[0].normal.x, -1.f, 1e-6f);
    auto offAxis = Physics::RaycastAllAsStepped({8, 0.3f, -5}, {0, 0, 1}, 10.f, ~0, QueryTriggerInteraction::Ignore);
    ASSERT_EQ(Names(offAxis), std::vector<std::string>{"Ball"});
    // The ray passes 0.3 above the centre of a ball of radius 0.5, so it enters sqrt(0.25 - 0.09)
    // = 0.4 before the centre: 5 - 0.4 = 4.6. The normal there is (0, 0.3, -0.4) / 0.5 = (0, 0.6,
    // -0.8).
    EXPECT_NEAR(offAxis[0].distance, 4.6f, 1e-5f);
    EXPECT_NEAR(offAxis[0].normal.y, 0.6f, 1e-5f);
    EXPECT_NEAR(offAxis[0].normal.z, -0.8f, 1e-5f);

    std::vector<Vector3> targets;
    // Poses the object, notes its position as a point to aim at and hands the object back so that
    // a collider can be added in the same statement.
    auto place = [&](GameObject* go, Vector3 at, Vector3 euler) {
        go->transform()->SetPosition(at);
        go->transform()->SetEulerAngles(euler);
        targets.push_back(at);
        return go;
    };
    place(world->CreateObject("Tilted box"), {0, 3, 0}, {30, 45, 10})->AddComponent<BoxCollider>()->SetSize({2, 0.5f, 1});
    // One capsule for each of the three directions, at x = -3, 0 and 3, all tilted alike.
    for (int d = 0; d < 3; ++d) {
        auto* go = place(world->CreateObject("Capsule " + std::to_string(d)), {3.f * d - 3, -3, 2}, {20, 0, 35});
        auto* c = go->AddComponent<CapsuleCollider>();
        c->SetDirection(d);
        c->SetRadius(0.4f);
        c->SetHeight(2.f);
        c->SetCenter({0.3f, -0.2f, 0.1f});  // off-centre: a body of one child in a compound
        go->AddComponent<RigidBody>()->SetIsKinematic(true);
    }
    auto* two = place(world->CreateObject("Two parts"), {-4, 2, -3}, {0, 60, 0});
    two->AddComponent<BoxCollider>()->SetCenter({0, 0.8f, 0});
    two->AddComponent<SphereCollider>()->SetCenter({0, -0.6f, 0});
    two->AddComponent<RigidBody>()->SetIsKinematic(true);
    targets.push_back({8, 0, 0});  // the ball
    // Brings the new shapes into the simulation, so that both kinds of query see the same scene.
    Steps(1);

    int compared = 0, hitsSeen = 0;
    auto compare = [&](Vector3 from, Vector3 dir) {
        SCOPED_TRACE(testing::Message() << "from " << from.x << "," << from.y << "," << from.z << " along " << dir.x << ","
                                        << dir.y << "," << dir.z);
        const auto bullet = Physics::RaycastAll(from, dir, 40.f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore);
        const auto exact =
            Physics::RaycastAllAsStepped(from, dir, 40.f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore);
        ++compared;
        hitsSeen += static_cast<int>(bullet.size());
        // ASSERT leaves just this lambda on a mismatch, so the loop below does not index past the
        // shorter list and the remaining rays still run.
        ASSERT_EQ(Names(exact), Names(bullet));
        for (std::size_t i = 0; i < exact.size(); ++i) {
            // Names are not enough here: both colliders of "Two parts" carry the same one.
            EXPECT_EQ(exact[i].collider, bullet[i].collider);
            // Turns the difference along the ray into a distance at right angles to the surface. A
            // ray 60 degrees off the normal that stops 0.02 early is 0.02 * 0.5 = 0.01 short. The
            // direction is normalised first because callers pass it at any length.
            const float shortBy = (exact[i].distance - bullet[i].distance) * std::abs(glm::dot(glm::normalize(dir), exact[i].normal));
            EXPECT_GE(shortBy, -1e-3f);
            // The cast's 0.01 plus a little for rounding. The lower bound lets it go at most 0.001
            // too deep.
            EXPECT_LE(shortBy, 0.0101f);
            // 0.8 allows about 37 degrees between the two normals.
            EXPECT_GT(glm::dot(exact[i].normal, bullet[i].normal), 0.8f);
            EXPECT_EQ(exact[i].rigidbody, bullet[i].rigidbody);
        }
    };
    const Vector3 eyes[] = {{0, 12, 0.5f}, {10, 1, 3}, {-9, -2, -6}, {1, -11, 4}, {2, 4, -12}};
    // Five eyes, six targets and three nudges make 90 rays; the nudges move the aim off the
    // centres.
    for (const Vector3& eye : eyes)
        for (const Vector3& t : targets)
            for (const Vector3& nudge : {Vector3(0), Vector3(0.15f, -0.1f, 0.05f), Vector3(-0.1f, 0.2f, -0.15f)})
                compare(eye, t + nudge - eye);
    // From inside each shape, outwards: it does not hit the shape it starts in.
    for (const Vector3& t : targets)
        for (const Vector3& dir : {Vector3(1, 0.2f, 0), Vector3(0, -1, 0.1f), Vector3(-0.3f, 0.4f, 1)}) compare(t, dir);
    // Two empty lists agree as well, so without this the comparison could pass on rays that miss.
    // With the 18 rays from inside there are 108, and more than 54 hits are needed; a ray through
    // several shapes counts several times.
    EXPECT_GT(hitsSeen, compared / 2) << "most rays should hit something";
}

// Objects placed by hand take their new place in the broadphase at the right moment: at
// once for a ray cast that syncs, by the step for one that answers as stepped. Each comes
// into the ray's way from off it, where a box left behind would hide it.
TEST_F(Raycasts, FindObjectsWhereTheyWereLastPlaced) {
    // Leaves ball and wall as the only shapes on the ray, so the nearest hit tells where one of
    // them is.
    world->DestroyImmediate(world->Find("Trigger"));
    world->DestroyImmediate(world->Find("Layer8"));
    auto* ball = world->Find("Ball");
    auto* wall = world->Find("Wall");
    auto* rb = ball->GetComponent<RigidBody>();
    // Sums up the first hit as text in tenths of a unit: a distance of 10.5 becomes "at 105".
    // Rounding hides the small difference between the two queries. An empty list is handled first
    // because front() needs an element.
    auto nearest = [&](bool stepped) {
        auto hits = stepped ? Physics::RaycastAllAsStepped({0, 0, 0}, {1, 0, 0}, 100.f, ~0, QueryTriggerInteraction::Ignore)
                            : Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100.f, ~0, QueryTriggerInteraction::Ignore);
        if (hits.empty()) return std::string("nothing");
        return hits.front().collider->gameObject()->name() + " at " + std::to_string(std::lround(hits.front().distance * 10));
    };
    // Common start for the cases below: the ball is lifted off the ray and a step makes that its
    // known place. It expects the wall still at 11, so the case that moves the wall comes last.
    auto ballOffTheRay = [&] {
        ball->transform()->SetPosition({3, 5, 0});
        Steps(1);
        EXPECT_EQ(nearest(true), "Wall at 105");
    };

    ballOffTheRay();
    ball->transform()->SetPosition({3, 0, 0});
    EXPECT_EQ(nearest(false), "Ball at 25") << "kinematic body moved by its transform, before the step";
    Steps(1);
    EXPECT_EQ(nearest(true), "Ball at 25") << "and after it";

    ballOffTheRay();
    rb->MovePosition({6, 0, 0});
    // Unlike a changed transform, a requested move is not picked up by a syncing query.
    EXPECT_EQ(nearest(false), "Wall at 105") << "MovePosition waits for the step";
    Steps(1);
    EXPECT_EQ(nearest(true), "Ball at 55");

    ballOffTheRay();
    rb->SetPosition({2, 0, 0});
    // Asked as stepped with no step in between, so the place must have reached the simulation
    // directly; 2 - 0.5 = 1.5.
    EXPECT_EQ(nearest(true), "Ball at 15") << "SetPosition places the body at once";

    ballOffTheRay();
    // With the ball lifted too, the ray is empty once the step has run.
    wall->transform()->SetPosition({11, 5, 0});
    Steps(1);
    EXPECT_EQ(nearest(true), "nothing");
    wall->transform()->SetPosition({1, 0, 0});
    EXPECT_EQ(nearest(false), "Wall at 5") << "static collider moved by its transform, before the step";
    Steps(1);
    EXPECT_EQ(nearest(true), "Wall at 5") << "and after it";
}
