#include "platform/physics/PhysicsFixture.h"

using namespace Engine;
using QuilloTest::ContactRecorder;

namespace {
class Contacts : public QuilloTest::PhysicsFixture {};

// Destroys or switches off whatever it touches, from inside the contact callback.
class Wrecker : public Behaviour {
public:
    enum class Mode { DestroyOther, DisableOther, DisableSelf } mode = Mode::DestroyOther;
    int calls = 0;
    unsigned WantedFrameHooks() const override { return 0; }
    void OnCollisionEnter(const Collision& c) override {
        ++calls;
        if (mode == Mode::DestroyOther) World::Current().Destroy(c.gameObject);
        else if (mode == Mode::DisableOther) c.gameObject->SetActive(false);
        else gameObject()->SetActive(false);
    }
};

// Counts into a place that outlives it.
class Counter : public Behaviour {
public:
    int* count = nullptr;
    unsigned WantedFrameHooks() const override { return 0; }
    void OnCollisionEnter(const Collision&) override { ++*count; }
};

class Thrower : public Behaviour {
public:
    unsigned WantedFrameHooks() const override { return 0; }
    void OnCollisionEnter(const Collision&) override { throw std::runtime_error("boom"); }
};
}  // namespace

TEST_F(Contacts, OneBeginPerLandingNoneWhileRestingAnotherAfterSeparating) {
    auto* ground = Ground();
    auto* box = Box("Box", {0, 1.0f, 0}, {1, 1, 1});
    auto* onBox = Record(box);
    auto* onGround = Record(ground);
    Steps(150);  // falls, lands, rests (and may fall asleep)
    EXPECT_EQ(onBox->CollisionsWith("Ground"), 1);
    EXPECT_EQ(onGround->CollisionsWith("Box"), 1);
    ASSERT_EQ(onBox->collisions.size(), 1u);
    // Seen from the box, the ground comes up at it; the box has a body, the ground not.
    EXPECT_GT(onBox->collisions[0].relativeVelocity.y, 0.5f);
    EXPECT_LT(onGround->collisions[0].relativeVelocity.y, -0.5f);
    EXPECT_TRUE(onGround->collisions[0].otherHasBody);
    EXPECT_FALSE(onBox->collisions[0].otherHasBody);
    EXPECT_GE(onBox->collisions[0].contacts, 1);

    box->SetVelocity({0, 6, 0});  // up and away for most of a second, then back
    Steps(150);
    EXPECT_EQ(onBox->CollisionsWith("Ground"), 2);
    EXPECT_EQ(onGround->CollisionsWith("Box"), 2);
}

TEST_F(Contacts, ContactsAreDeliveredToEveryComponentOfBothObjects) {
    auto* ground = Ground();
    auto* ball = Sphere("Ball", {0, 0.6f, 0});
    auto* first = Record(ball);
    auto* second = Record(ball);
    auto* onGround = Record(ground);
    Steps(30);
    EXPECT_EQ(first->CollisionsWith("Ground"), 1);
    EXPECT_EQ(second->CollisionsWith("Ground"), 1);
    EXPECT_EQ(onGround->CollisionsWith("Ball"), 1);
}

TEST_F(Contacts, TriggersReportEnterOnceAndNeverPush) {
    Ground();
    auto* zone = StaticBox("Zone", {0, 2, 0}, {2, 2, 2}, true);
    auto* ball = Sphere("Ball", {0, 6, 0}, 0.25f);
    auto* onBall = Record(ball);
    auto* onZone = Record(zone);
    // A kinematic body walking into a trigger is seen too (a standing robot entering a shock area).
    auto* walker = Box("Walker", {-5, 2, 0}, {0.5f, 0.5f, 0.5f}, 1.f, true);
    auto* onWalker = Record(walker);
    for (int i = 0; i < 60; ++i) {
        walker->MovePosition({-5 + i * 0.1f, 2, 0});
        Steps(1);
    }
    EXPECT_EQ(onZone->triggers, (std::vector<std::string>{"Ball", "Walker"}));
    EXPECT_EQ(onBall->triggers, (std::vector<std::string>{"Zone"}));
    EXPECT_EQ(onWalker->triggers, (std::vector<std::string>{"Zone"}));
    EXPECT_TRUE(onZone->collisions.empty());
    EXPECT_LT(ball->transform()->position().y, 0.5f);  // fell straight through to the floor
    // A static collider and a trigger that overlap from the start tell nobody.
    EXPECT_TRUE(onBall->collisions.size() == 1 && onBall->collisions[0].other == "Ground");
}

TEST_F(Contacts, LayersSetToIgnoreEachOtherPassThrough) {
    Physics::IgnoreLayerCollision(3, 4);
    auto* ground = Ground();
    ground->SetLayer(3);
    auto* ghost = Box("Ghost", {0, 1, 0});
    ghost->gameObject()->SetLayer(4);
    auto* solid = Box("Solid", {3, 1, 0});
    auto* onGhost = Record(ghost);
    Steps(40);
    EXPECT_LT(ghost->transform()->position().y, -1.f);
    EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.05f);
    EXPECT_TRUE(onGhost->collisions.empty());
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 3));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 3));
}

// Two boxes dropped onto each other: the bodies of one articulated figure pass through
// each other (their joints hold them, contacts would only cost); different figures and
// bodies of none collide. Setting the id on bodies already in the world takes effect too.
TEST_F(Contacts, BodiesOfOneArticulationNeverCollide) {
    struct Case { std::uint64_t lower, upper; bool setAfterAdding; bool collide; };
    const Case cases[] = {{7, 7, false, false}, {7, 7, true, false}, {7, 8, false, true}, {0, 0, false, true}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Ground();
        auto* lower = Box("Lower", {0, 0.5f, 0});
        auto* upper = Box("Upper", {0, 2.f, 0});
        if (!c.setAfterAdding) {
            lower->SetArticulation(c.lower);
            upper->SetArticulation(c.upper);
        }
        Steps(1);
        if (c.setAfterAdding) {
            lower->SetArticulation(c.lower);
            upper->SetArticulation(c.upper);
        }
        auto* onUpper = Record(upper);
        Steps(60);
        bool hitLower = false;
        for (const auto& h : onUpper->collisions) hitLower = hitLower || h.other == "Lower";
        EXPECT_EQ(hitLower, c.collide) << c.lower << " " << c.upper;
        // Resting on the lower box, or through it on the ground.
        EXPECT_NEAR(upper->transform()->position().y, c.collide ? 1.5f : 0.5f, 0.1f) << c.lower << " " << c.upper;
    }
}

TEST_F(Contacts, HandlersMayDestroyOrSwitchOffObjectsMidStep) {
    using Mode = Wrecker::Mode;
    for (Mode mode : {Mode::DestroyOther, Mode::DisableOther, Mode::DisableSelf}) {
        TearDown();  // a fresh world per mode
        SetUp();
        auto* ground = Ground();
        auto* wrecker = Record<Wrecker>(ground);
        wrecker->mode = mode;
        std::vector<RigidBody*> balls;
        for (int i = 0; i < 5; ++i) balls.push_back(Sphere("Ball " + std::to_string(i), {i * 1.5f, 0.6f + 0.1f * i, 0}, 0.5f));
        int heardByBall = 0;
        Record<Counter>(balls[0])->count = &heardByBall;
        Steps(60);
        if (mode == Mode::DisableSelf) {
            // The ground went away after its first contact: later balls fall through.
            EXPECT_EQ(wrecker->calls, 1);
            EXPECT_LT(balls[4]->transform()->position().y, -1.f);
        } else {
            EXPECT_EQ(wrecker->calls, 5);
            EXPECT_EQ(physics().bodyCount(), 0);
        }
        // The receiving side that went away in the same event hears nothing of it.
        if (mode != Mode::DisableSelf) {
            EXPECT_EQ(heardByBall, 0);
        }
        EXPECT_EQ(physics().contactPairCount(), 0);  // nothing stale is left behind
    }
}

TEST_F(Contacts, AThrowingHandlerIsLoggedAndOthersStillHear) {
    QuilloTest::LogCapture log;
    auto* ground = Ground();
    auto* ball = Sphere("Ball", {0, 0.6f, 0});
    Record<Thrower>(ball);
    auto* after = Record(ball);
    Steps(20);
    EXPECT_TRUE(log.Contains("OnCollisionEnter"));
    EXPECT_EQ(after->CollisionsWith("Ground"), 1);
    (void)ground;
}

TEST_F(Contacts, ColliderSwitchedOffAndOnBeginsAgain) {
    auto* ground = Ground();
    auto* box = Box("Box", {0, 0.55f, 0});
    auto* onBox = Record(box);
    Steps(20);
    ASSERT_EQ(onBox->CollisionsWith("Ground"), 1);
    auto* floor = ground->GetComponent<BoxCollider>();
    floor->SetEnabled(false);
    Steps(3);
    floor->SetEnabled(true);
    box->SetPosition({0, 0.55f, 0});
    Steps(20);
    EXPECT_EQ(onBox->CollisionsWith("Ground"), 2);
    EXPECT_EQ(physics().contactPairCount(), 1);
}
