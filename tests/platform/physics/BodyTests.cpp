/*
 * Drops, pushes, reshapes and removes rigid bodies in a small world and compares where they end up
 * with positions worked out by hand. The tests build a scene with the fixture's helpers, change
 * something through a transform, body or collider, advance time with Steps and then read the
 * result. The expected numbers rest on a fixed step of 0.02 seconds, so 50 steps are one second.
 */
#include "platform/physics/PhysicsFixture.h"

using namespace Engine;

namespace {
class Bodies : public QuilloTest::PhysicsFixture {};
}

TEST_F(Bodies, DynamicDrivesItsTransformKinematicFollowsIt) {
    auto* falling = Box("Falling", {0, 10, 0});
    auto* carried = Box("Carried", {5, 10, 0}, {1, 1, 1}, 1.f, true);
    Steps(25);  // half a second
    // Half a second of free fall is 0.5 * 9.81 * 0.25 = 1.23, so about 8.77. Summed step by step
    // it can come to 9.81 * 0.0004 * 325 = 1.28, which the tolerance of 0.1 covers.
    EXPECT_NEAR(falling->transform()->position().y, 10 - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_NEAR(carried->transform()->position().y, 10.f, 1e-5f);
    carried->transform()->SetPosition({5, 3, 0});
    Steps(1);
    // Read from the body, not the transform, to show that the step carried the hand-set place over
    // to the physics side.
    EXPECT_NEAR(carried->position().y, 3.f, 1e-5f);
    // A dynamic body placed by hand jumps there and keeps falling from it.
    falling->transform()->SetPosition({0, 20, 0});
    Steps(1);
    // After 26 steps it falls at about 5 units per second, or 0.1 per step, so 0.2 leaves room for
    // the speed it keeps.
    EXPECT_NEAR(falling->transform()->position().y, 20.f, 0.2f);
}

TEST_F(Bodies, KinematicToDynamicFallsAndBackStaysPut) {
    auto* rb = Box("Body", {0, 5, 0}, {1, 1, 1}, 1.f, true);
    Steps(20);
    EXPECT_NEAR(rb->transform()->position().y, 5.f, 1e-5f);
    rb->SetIsKinematic(false);
    Steps(20);
    const float fell = 5.f - rb->transform()->position().y;
    EXPECT_GT(fell, 0.5f);
    rb->SetIsKinematic(true);
    const Vector3 held = rb->transform()->position();
    Steps(30);
    EXPECT_NEAR(glm::length(rb->transform()->position() - held), 0.f, 1e-5f);
    EXPECT_NEAR(glm::length(rb->velocity()), 0.f, 1e-4f);
    // And dynamic once more: it starts from rest where it was held.
    rb->SetIsKinematic(false);
    Steps(1);
    EXPECT_LT(rb->transform()->position().y, held.y);
    // From rest one step drops 9.81 * 0.02 * 0.02 = 0.004. Speed left from the first fall, about
    // 3.9, would drop it 0.08 and fail here.
    EXPECT_GT(rb->transform()->position().y, held.y - 0.05f);
}

TEST_F(Bodies, KinematicMovePositionPushesDynamicBodies) {
    Ground();
    auto* pusher = Box("Pusher", {-2, 0.5f, 0}, {1, 1, 1}, 1.f, true);
    auto* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1.f);
    Steps(10);
    // The pusher advances 0.05 per step and ends at -2 + 50 * 0.05 = 0.5, with its front face at
    // 1. A crate pushed ahead of it then has its centre near 1.5; the check below allows some
    // overlap.
    for (int i = 1; i <= 50; ++i) {
        pusher->MovePosition({-2 + i * 0.05f, 0.5f, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 0.5f, 1e-4f);
    EXPECT_GT(crate->transform()->position().x, 1.2f);
}

TEST_F(Bodies, SettingsAppliedBeforeTheBodyExistsAreKept) {
    // Created inactive, so gravity and velocity are set before SetActive brings the body into the
    // simulation. One second at 3 units per second then ends at x = 3.
    auto* go = world->CreateObject("Late", nullptr, false);
    go->transform()->SetPosition({0, 0, 0});
    go->AddComponent<SphereCollider>();
    auto* rb = go->AddComponent<RigidBody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({3, 0, 0});
    go->SetActive(true);
    Steps(50);
    EXPECT_NEAR(rb->transform()->position().x, 3.f, 0.05f);
    EXPECT_NEAR(rb->transform()->position().y, 0.f, 1e-4f);
}

TEST_F(Bodies, BadNumbersAreRefusedWithAMessage) {
    QuilloTest::LogCapture log;
    auto* rb = Box("Body", {0, 5, 0});
    rb->SetVelocity({std::nanf(""), 0, 0});
    rb->SetMass(-1);
    rb->MovePosition({INFINITY, 0, 0});
    Steps(5);
    EXPECT_TRUE(QuilloTest::Finite(rb->transform()->position()));
    EXPECT_FLOAT_EQ(rb->mass(), 1.f);
    EXPECT_TRUE(log.Contains("velocity"));
    EXPECT_TRUE(log.Contains("mass"));
}

TEST_F(Bodies, CollidersAddedRemovedOrResizedReshapeTheBody) {
    Ground();
    auto* go = world->CreateObject("Body");
    go->transform()->SetPosition({0, 3, 0});
    auto* rb = go->AddComponent<RigidBody>();  // no collider yet: falls through everything
    Steps(5);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize({1, 2, 1});
    // Put back at the start height at rest, because the bare body has been falling for five steps.
    rb->SetPosition({0, 3, 0});
    rb->SetVelocity({0, 0, 0});
    Steps(100);
    EXPECT_NEAR(rb->transform()->position().y, 1.f, 0.05f);
    // The box grows about its centre, so its lower end is suddenly one unit inside the ground and
    // the body has to be lifted from 1 to 2.
    box->SetSize({1, 4, 1});
    Steps(100);
    EXPECT_NEAR(rb->transform()->position().y, 2.f, 0.05f);
    box->SetEnabled(false);
    Steps(60);
    EXPECT_LT(rb->transform()->position().y, 0.f);
}

TEST_F(Bodies, RemovingTheBodyLeavesItsCollidersAsStaticOnes) {
    auto* rb = Box("Block", {0, 0, 0});
    // Destroys the component, not the object: the box collider stays and holds the ball at 0.5 +
    // 0.25 = 0.75.
    world->Destroy(rb);
    auto* ball = Sphere("Ball", {0, 2, 0}, 0.25f);
    Steps(60);
    EXPECT_NEAR(ball->transform()->position().y, 0.75f, 0.05f);
    EXPECT_NEAR(world->Find("Block")->transform()->position().y, 0.f, 1e-5f);
}

TEST_F(Bodies, FastBodyWithContinuousDetectionStopsAtAThinBlade) {
    // A rope end (6 cm ball) at 30 units per second against a 6 cm blade, at many phases
    // of the step, without gravity so the path is the same each time.
    StaticBox("Blade", {0, 0, 0}, {0.06f, 3, 3});
    int passedWithCcd = 0, passedWithout = 0;
    for (int k = 0; k < 10; ++k) {
        for (bool ccd : {true, false}) {
            // At 30 units per second a step covers 0.6, and ten starts 0.06 apart spread over
            // exactly that. Ball and blade overlap along only 0.12 + 0.06 = 0.18 of it, so most
            // starts step over the blade without continuous detection.
            auto* end = Sphere("End", {-3.f - 0.06f * k, 0, 0}, 0.06f, 0.05f);
            end->SetUseGravity(false);
            end->SetCollisionDetectionMode(ccd ? CollisionDetectionMode::ContinuousDynamic : CollisionDetectionMode::Discrete);
            end->SetVelocity({30, 0, 0});
            float maxX = -10;
            for (int i = 0; i < 20; ++i) {
                Steps(1);
                maxX = std::max(maxX, end->transform()->position().x);
            }
            const bool passed = maxX > 0.03f;
            (ccd ? passedWithCcd : passedWithout) += passed;
            // The whole object goes: destroying just the body would leave a static ball in the
            // path of later runs.
            world->Destroy(end->gameObject());
            Steps(1);
        }
    }
    EXPECT_EQ(passedWithCcd, 0);
    EXPECT_GT(passedWithout, 0);  // the blade really is thin enough to miss without it
}

// A static collider moved by hand is met where it now is, and bodies asleep on it stay
// asleep until something comes.
TEST_F(Bodies, StaticCollidersMovedByHandAreMetThereAndSleepersStayAsleep) {
    auto* floor = Ground(-50.f);
    auto* ledge = StaticBox("Ledge", {20, 0, 0}, {2, 1, 2});
    auto* crate = Box("Crate", {0, 2, 0});
    // Lets the ledge enter the simulation at its old place first, so that the move is a real one.
    Steps(1);
    ledge->transform()->SetPosition({0, 0, 0});  // under the falling crate, far from where it was
    Steps(100);
    EXPECT_NEAR(crate->transform()->position().y, 1.f, 0.05f);
    Steps(150);
    ASSERT_TRUE(crate->IsSleeping()) << "at rest on the ledge for three seconds";
    // The ball's underside starts 2.2 above the crate's top, about 33 steps of falling: still
    // clear after 5 steps, landed well before 65.
    auto* knock = Sphere("Knock", {0, 4, 0}, 0.3f, 2.f);
    const Vector3 rest = crate->transform()->position();
    Steps(5);
    EXPECT_TRUE(crate->IsSleeping()) << "nothing has reached it yet";
    Steps(60);
    EXPECT_GT(glm::length(crate->transform()->position() - rest), 1e-3f) << "the ball woke it";
    EXPECT_LT(knock->transform()->position().y, 4.f);
    EXPECT_GT(floor->transform()->position().y, -51.f);
}
