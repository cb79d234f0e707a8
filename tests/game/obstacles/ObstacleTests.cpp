// The gas bottle's flight and blast and the loose prop's removal, on their prefabs.
#include "game/builders/ContentFixture.h"
#include "game/obstacles/GasBottleController.h"
#include "game/obstacles/TrashController.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/rope/RopeLink.h"

#include <gtest/gtest.h>

namespace {
using Quillo::Scripts::Game::Interactables::TagType;
using Quillo::Scripts::Game::Obstacles::GasBottleController;
using Quillo::Scripts::Game::Obstacles::TrashController;

class Obstacles : public QuilloTest::ContentFixture {};

TEST_F(Obstacles, ALitBottleClimbsAlongItsAxisBlastsForOneFrameAndIsGone) {
    Engine::GameObject* go = Spawn("Prefabs/Gas Bottle", {1, 0, 2});
    ASSERT_NE(go, nullptr);
    auto* bottle = go->GetComponent<GasBottleController>();
    ASSERT_NE(bottle, nullptr);
    // Weak references, because the bottle destroys itself during the test and takes this child
    // with it.
    Engine::Ref<Engine::GameObject> blast = go->transform()->Find("Explosion Range")->gameObject();
    Engine::Ref<Engine::GameObject> alive = go;
    Frames(1);
    bottle->Activate(1, TagType::Enemy);
    // Two hits give a count of 2 but a single flight: the height checked below is that of one
    // launch.
    bottle->Activate(1, TagType::Enemy);  // a second rope only counts
    EXPECT_EQ(bottle->HitCount, 2);
    EXPECT_TRUE(bottle->IsActive);
    float top = 0;
    bool blastSeen = false;
    // The limit of 120 frames is 2 s, enough for the 1.5 s climb and the blast, and it keeps the
    // loop finite if the bottle stays.
    for (int i = 0; i < 120 && alive; ++i) {
        // The height is read before the frame runs, while go is known to be alive. After the frame
        // the raw pointer may no longer be used.
        top = std::max(top, go->transform()->position().y);
        Frames(1);
        // The blast is on for just one frame, so it has to be looked for after each one.
        if (alive && blast && blast->activeSelf()) blastSeen = true;
    }
    EXPECT_FALSE(alive) << "the bottle was not destroyed";
    EXPECT_TRUE(blastSeen) << "the blast volume never came on";
    EXPECT_NEAR(top, 10.5f, 0.3f) << "7 units a second for 1.5 s";
}

TEST_F(Obstacles, ATiltedBottleKeepsItsStartingCourse) {
    Engine::GameObject* go = Spawn("Prefabs/Gas Bottle");
    // Turning -90 degrees about z takes the bottle's up axis from +y to +x. This must happen
    // before Activate, since the course is fixed at launch.
    go->transform()->SetRotation(Engine::EulerDegrees({0, 0, -90}));  // lying, its top towards +x
    auto* bottle = go->GetComponent<GasBottleController>();
    Frames(1);
    bottle->Activate(1, TagType::Default);
    Advance(0.5);
    // At 7 units a second, a course that followed the axis would end near (3.5, 3.5). Keeping the
    // starting course gives x = 7 and y = 0 after the full second.
    go->transform()->SetRotation(Engine::EulerDegrees({0, 0, 0}));  // a rope swings it upright
    Advance(0.5);
    const Engine::Vector3 p = go->transform()->position();
    EXPECT_NEAR(p.x, 7.f, 0.4f);
    EXPECT_NEAR(p.y, 0.f, 0.2f);
}

TEST_F(Obstacles, ALoosePropDraggedEightUnitsAwayIsRemovedAndOnlyDistanceInThePlaneCounts) {
    struct Case {
        Engine::Vector3 moveBy;
        bool removed;
    };
    const Case cases[] = {
        {{8.5f, 0, 0}, true},
        {{6, 0, 6}, true},     // 8.49 along the ground
        {{0, 20, 0}, false},   // lifted high, not moved
        {{7.5f, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<float>{c.moveBy.x, c.moveBy.y, c.moveBy.z}));
        Engine::GameObject* go = Spawn("Prefabs/Crate Box", {0, 0.4f, 0});
        auto* crate = go->GetComponent<TrashController>();
        ASSERT_NE(crate, nullptr);
        Frames(1);
        crate->Activate(1, TagType::Enemy);
        auto* body = go->GetComponent<Engine::RigidBody>();
        // Activation frees the body for physics and lets the rope's particles pull on the link.
        EXPECT_FALSE(body->isKinematic());
        EXPECT_FALSE(go->GetComponent<Engine::RopeLink>()->kinematicForParticles());
        // There is no floor in this test. Without gravity the prop stays where it is put, so the
        // move alone decides the distance.
        body->SetUseGravity(false);
        body->SetPosition(go->transform()->position() + c.moveBy);
        Engine::Ref<Engine::GameObject> alive = go;
        Advance(1.05);
        EXPECT_EQ(!alive, c.removed);
        // A surviving prop is removed at once, so the next case does not spawn its own crate on
        // the same spot as a leftover one.
        if (alive) world->DestroyImmediate(go);
    }
}

TEST_F(Obstacles, APropsLinkTurnsImmovableForTheRopeWhenItsLastRopeGoes) {
    Engine::GameObject* go = Spawn("Prefabs/Crate Box");
    auto* crate = go->GetComponent<TrashController>();
    auto* link = go->GetComponent<Engine::RopeLink>();
    Frames(1);
    crate->Activate(1, TagType::Enemy);
    crate->Activate(1, TagType::Enemy);  // already active: nothing more
    EXPECT_FALSE(link->kinematicForParticles());
    // Two activations came before this, yet a single Deactivate sets the flag: attached ropes are
    // not counted here.
    crate->Deactivate();
    EXPECT_TRUE(link->kinematicForParticles()) << "the first rope that goes sets the flag";
    // Switching the object off must leave its body kinematic again, although Activate had freed
    // it.
    go->SetActive(false);
    EXPECT_TRUE(go->GetComponent<Engine::RigidBody>()->isKinematic());
}

}  // namespace
