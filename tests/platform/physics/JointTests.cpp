#include "platform/physics/PhysicsFixture.h"

using namespace Engine;

namespace {
class Joints : public QuilloTest::PhysicsFixture {
protected:
    // Angle in degrees between a body's local axis and the same axis of a reference rotation.
    static float AxisAngle(const Quaternion& q, const Quaternion& ref, const Vector3& axis) {
        const float c = glm::clamp(glm::dot(q * axis, ref * axis), -1.f, 1.f);
        return glm::degrees(std::acos(c));
    }
};
}  // namespace

TEST_F(Joints, HingeAddedAtRunTimeHoldsTwoMovingBodiesWithoutASnap) {
    auto* a = Box("A", {0, 10, 0}, {0.5f, 0.5f, 0.5f});
    auto* b = Box("B", {1.2f, 10.3f, 0.1f}, {0.5f, 0.5f, 0.5f});
    b->SetVelocity({0, 0, 2});
    b->SetAngularVelocity({0, 3, 0});
    Steps(10);
    const Vector3 offsetBefore = b->transform()->position() - a->transform()->position();
    auto* hinge = a->gameObject()->AddComponent<HingeJoint>();
    hinge->SetAnchor({0.6f, 0.15f, 0.05f});  // between the two, off both centres
    hinge->SetAxis({0, 0, 1});
    hinge->SetConnectedBody(b);
    Steps(1);
    EXPECT_TRUE(hinge->isActive());
    const Vector3 offsetAfter = b->transform()->position() - a->transform()->position();
    // B moves by its own velocity only; the joint does not yank it into a new place.
    EXPECT_LT(glm::length(offsetAfter - offsetBefore), 0.08f);
    const float centreDistance = glm::length(offsetBefore);
    float worstGap = 0, worstDrift = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        worstGap = std::max(worstGap, glm::length(hinge->worldAnchor() - hinge->connectedWorldAnchor()));
        worstDrift = std::max(worstDrift, std::abs(glm::length(b->transform()->position() - a->transform()->position()) - centreDistance));
    }
    EXPECT_LT(worstGap, 0.02f);
    EXPECT_LT(worstDrift, 0.03f);
}

TEST_F(Joints, HingeTurnsAboutItsAxisOnlyAndAWorldHingeStaysPinned) {
    auto* bar = Box("Bar", {1, 5, 0}, {2, 0.2f, 0.2f});
    auto* hinge = bar->gameObject()->AddComponent<HingeJoint>();
    hinge->SetAnchor({-1, 0, 0});  // no connected body: hinged to the world at x = 0
    hinge->SetAxis({0, 0, 1});
    bar->SetAngularVelocity({2, 0, 0});  // a push about the wrong axis is refused
    float lowest = 10;
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        lowest = std::min(lowest, bar->transform()->position().y);
    }
    const Vector3 pin = hinge->worldAnchor();
    EXPECT_NEAR(pin.x, 0.f, 0.02f);
    EXPECT_NEAR(pin.y, 5.f, 0.02f);
    EXPECT_NEAR(bar->transform()->position().z, 0.f, 0.02f);
    EXPECT_LT(lowest, 4.1f);  // it swung down under gravity
    EXPECT_GT(std::abs(hinge->angle()), 30.f);
}

TEST_F(Joints, CharacterJointWithZeroSwingOnlyTwists) {
    struct Case { float swing; bool swingsFreely; };
    for (Case c : {Case{0.f, false}, Case{40.f, true}}) {
        TearDown();
        SetUp();
        auto* parent = Box("Parent", {0, 5, 0}, {0.4f, 0.4f, 0.4f}, 1.f, true);
        auto* child = Box("Child", {0, 4.4f, 0}, {0.2f, 0.8f, 0.2f});
        child->SetUseGravity(false);
        auto* j = child->gameObject()->AddComponent<CharacterJoint>();
        j->SetAnchor({0, 0.4f, 0});
        j->SetAxis({0, 1, 0});
        j->SetSwingAxis({1, 0, 0});
        j->SetLowTwistLimit({-60, 0, 0});
        j->SetHighTwistLimit({60, 0, 0});
        j->SetSwing1Limit({c.swing, 0, 0});
        j->SetSwing2Limit({c.swing, 0, 0});
        j->SetConnectedBody(parent);
        child->SetAngularVelocity({4, 2, 4});  // swing about x and z, twist about y
        float worstSwing = 0;
        for (int i = 0; i < 20; ++i) {
            Steps(1);
            worstSwing = std::max(worstSwing, AxisAngle(child->rotation(), parent->rotation(), {0, 1, 0}));
        }
        const Quaternion rel = glm::inverse(parent->rotation()) * child->rotation();
        const float twist = glm::degrees(2.f * std::atan2(rel.y, rel.w));
        if (c.swingsFreely) {
            EXPECT_GT(worstSwing, 10.f);
        } else {
            EXPECT_LT(worstSwing, 3.f);
            EXPECT_GT(std::abs(twist), 5.f);  // the twist stayed free
            EXPECT_LT(std::abs(twist), 62.f);
        }
        EXPECT_LT(glm::length(j->worldAnchor() - j->connectedWorldAnchor()), 0.02f);
    }
}

// Uneven twist limits hold on the side they were given for: spun one way the child stops
// near the low limit, spun the other way near the high one (a twist-only joint is built
// as a hinge, the general one as a six-axis joint: both must agree on the sides).
TEST_F(Joints, UnevenTwistLimitsHoldOnTheirOwnSides) {
    for (float spin : {-6.f, 6.f}) {
        TearDown();
        SetUp();
        auto* parent = Box("Parent", {0, 5, 0}, {0.4f, 0.4f, 0.4f}, 1.f, true);
        auto* child = Box("Child", {0, 4.4f, 0}, {0.2f, 0.8f, 0.2f});
        child->SetUseGravity(false);
        auto* j = child->gameObject()->AddComponent<CharacterJoint>();
        j->SetAnchor({0, 0.4f, 0});
        j->SetAxis({0, 1, 0});
        j->SetSwingAxis({1, 0, 0});
        j->SetLowTwistLimit({-15, 0, 0});
        j->SetHighTwistLimit({50, 0, 0});
        j->SetSwing1Limit({0, 0, 0});
        j->SetSwing2Limit({0, 0, 0});
        j->SetConnectedBody(parent);
        float lowest = 0, highest = 0;
        for (int i = 0; i < 60; ++i) {
            child->SetAngularVelocity({0, spin, 0});
            Steps(1);
            const Quaternion rel = glm::inverse(parent->rotation()) * child->rotation();
            const float twist = glm::degrees(2.f * std::atan2(rel.y, rel.w));
            lowest = std::min(lowest, twist);
            highest = std::max(highest, twist);
        }
        // Driven into the stop every step, so a few degrees either side of it.
        if (spin > 0) {
            EXPECT_NEAR(highest, 50.f, 8.f) << "spun " << spin;
        } else {
            EXPECT_NEAR(lowest, -15.f, 8.f) << "spun " << spin;
        }
    }
}

TEST_F(Joints, DestroyingABodyOrAJointMidStepLeavesNothingStale) {
    Ground();
    auto* a = Box("A", {0, 3, 0});
    auto* b = Box("B", {1.5f, 3, 0});
    auto* hinge = a->gameObject()->AddComponent<HingeJoint>();
    hinge->SetAnchor({0.75f, 0, 0});
    hinge->SetConnectedBody(b);
    Steps(5);
    ASSERT_TRUE(hinge->isActive());
    world->Destroy(b->gameObject());
    Steps(5);
    EXPECT_FALSE(hinge->isActive());  // its other body is gone: it holds nothing
    EXPECT_FALSE(hinge->connectedBody());

    // A joint removed while both bodies live lets them part.
    auto* c = Box("C", {5, 6, 0}, {1, 1, 1}, 1.f, true);
    auto* d = Box("D", {5, 4.9f, 0});
    auto* j = c->gameObject()->AddComponent<HingeJoint>();
    j->SetAnchor({0, -0.55f, 0});
    j->SetConnectedBody(d);
    Steps(2);
    world->Destroy(j);
    Steps(50);
    EXPECT_NEAR(c->transform()->position().y, 6.f, 1e-4f);
    EXPECT_LT(d->transform()->position().y, 1.f);
}

TEST_F(Joints, JointSurvivesItsBodyTurningKinematicAndBack) {
    auto* a = Box("A", {0, 5, 0}, {0.5f, 0.5f, 0.5f}, 1.f, true);
    auto* b = Box("B", {1, 5, 0}, {0.5f, 0.5f, 0.5f});
    auto* hinge = b->gameObject()->AddComponent<HingeJoint>();
    hinge->SetAnchor({-0.5f, 0, 0});
    hinge->SetAxis({0, 0, 1});
    hinge->SetConnectedBody(a);
    Steps(30);
    a->SetIsKinematic(false);
    b->SetIsKinematic(true);
    Steps(30);
    b->SetIsKinematic(false);
    a->SetIsKinematic(true);
    Steps(30);
    EXPECT_TRUE(hinge->isActive());
    EXPECT_LT(glm::length(hinge->worldAnchor() - hinge->connectedWorldAnchor()), 0.02f);
}

TEST_F(Joints, RagdollFallsAndStaysInOnePiece) {
    Ground();
    RagdollDesc desc;
    // Tipped forward: with swing locked its joints only twist about the bones, so upright
    // it would stand like a statue.
    auto r = BuildRagdoll(desc, {0, 0.2f, 0}, EulerDegrees({25, 0, 0}));
    ASSERT_EQ(r.bodies.size(), 11u);
    ASSERT_EQ(r.joints.size(), 10u);
    float worst = 0;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        worst = std::max(worst, WorstJointGap(r.joints));
    }
    EXPECT_TRUE(AllFinite(r));
    EXPECT_LT(worst, 0.05f);
    EXPECT_LT(r.pelvis()->transform()->position().y, 0.5f);  // collapsed onto the floor
    for (auto* b : r.bodies) EXPECT_GT(b->transform()->position().y, -0.05f) << b->gameObject()->name();
}
