/*
 * Exercises the whole life of a rope: shooting each end, landing, activation of what was hit,
 * pulling, and removal by a miss, by distance or by a holder going away. The usual path is
 * MakeThing for targets, MakeRope, one Shoot for the first end and another for the second, then
 * Steps to let the flights and the rope logic run. One step is 0.02 s, which the step counts rely
 * on. Targets are often kinematic so that the rope cannot drag them and positions stay exact.
 * References to game objects are taken before a removal, since raw pointers cannot be checked
 * afterwards.
 */
#include "game/rope/RopeGameFixture.h"
#include "game/data/DailyTaskType.h"
#include "game/interactables/InteractableObject.h"
#include "game/tasks/DailyTasksManager.h"
#include "game/vfx/VfxComponents.h"
#include "game/vfx/VfxManager.h"
#include "platform/assets/Template.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/HingeJoint.h"
#include "platform/drawing/RopeDrawer.h"
#include "platform/rope/RopeCursor.h"

using namespace Engine;
using Quillo::Scripts::Game::Interactables::InteractableObject;
using Quillo::Scripts::Game::Interactables::TagType;
using Quillo::Scripts::Game::Tasks::DailyTaskType;
using Quillo::Scripts::Game::Tasks::DailyTasksManager;
using Quillo::Scripts::Game::Vfx::VfxManager;
using Vantor::Scripts::Systems::State::GameState;
using Vantor::Scripts::Systems::State::GameStateManager;

namespace {
class Ropes : public QuilloTest::RopeGameFixture {
protected:
    // Gravity would bend the flights' targets away; the rope logic does not need it.
    void SetUp() override {
        RopeGameFixture::SetUp();
        Physics::SetGravity({0, 0, 0});
    }
    void TearDown() override {
        // Gravity is global to the physics code, so it is put back for tests outside this fixture.
        Physics::SetGravity({0, -9.81f, 0});
        RopeGameFixture::TearDown();
    }
    // Solid and Inactive are not opposites: each needs all three switches to agree, so an end that
    // was only partly switched over fails both.
    static bool Solid(EndOfRopeController* e) {
        return !e->sphereCollider->isTrigger() && !e->rigidBody->isKinematic() && !e->ropeBodyLink->kinematicForParticles();
    }
    static bool Inactive(EndOfRopeController* e) {
        return e->sphereCollider->isTrigger() && e->rigidBody->isKinematic() && e->ropeBodyLink->kinematicForParticles();
    }
};
}  // namespace

TEST_F(Ropes, TemplateEndsStartInactiveWithTheEndTagAndTheRopeBetweenThem) {
    // Capturing starts before the rope is made, so errors logged while the template loads are
    // caught too.
    QuilloTest::LogCapture log;
    auto* rope = MakeRope({0, 1, 0});
    ASSERT_NE(rope, nullptr);
    for (auto* end : {rope->First(), rope->Second()}) {
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->gameObject()->tag(), "End Of Rope");
        EXPECT_TRUE(Inactive(end));
    }
    // The simulated rope has to hang on the same links that the ends carry, otherwise moving an
    // end would not move the rope.
    EXPECT_EQ(rope->simulatedRope->firstEnd(), rope->First()->ropeBodyLink.get());
    EXPECT_EQ(rope->simulatedRope->secondEnd(), rope->Second()->ropeBodyLink.get());
    EXPECT_EQ(rope->ShooCount(), 0);
    EXPECT_EQ(rope->HitCount(), 0);
    for (const auto& l : log.lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

TEST_F(Ropes, EndShotAtABoxLandsOnItsFaceAndSticks) {
    struct Case { const char* name; bool dynamic; bool active; };
    for (Case c : {Case{"static plain", false, false}, Case{"static active", false, true}, Case{"kinematic active", true, true}}) {
        // The test framework has already run SetUp once, so each case first tears that world down
        // and builds a new one. The framework's own TearDown deals with the last case.
        TearDown();
        SetUp();
        SCOPED_TRACE(c.name);
        auto box = MakeThing("Crate", {6, 1, 0}, {1, 1, 1}, c.dynamic, c.active);
        if (box.body) box.body->SetIsKinematic(true);
        auto* rope = MakeRope({0, 1, 0});
        rope->Shoot({1, 0, 0});
        EXPECT_EQ(rope->ShooCount(), 1);
        Steps(40);  // longer than a flight: a landed end is not taken for a miss
        auto* end = rope->First();
        ASSERT_NE(end, nullptr);
        EXPECT_FALSE(rope->IsDestroyed());
        EXPECT_FALSE(end->CanTriggered());
        EXPECT_EQ(rope->HitCount(), 1);
        // The box is centred at 6 and 1 wide, so its near face is at 5.5. The end's centre is
        // placed on the face itself, with no offset for its radius.
        EXPECT_NEAR(end->transform()->position().x, 5.5f, 1e-3f);
        EXPECT_EQ(end->transform()->parent(), box.go->transform());
        EXPECT_EQ(end->ActiveObject(), box.active);
        // An end records its holder in one of two ways: as an ActiveObject, or as a plain
        // transform when the target has none. The other one stays null.
        EXPECT_EQ(end->StaticObjectTransform(), c.active ? nullptr : box.go->transform());
        if (box.active) {
            EXPECT_EQ(box.active->EndOfRopeControllers().size(), 1u);
        }
        // One landed end is not a connection; that takes both.
        EXPECT_TRUE(connected.empty());
        // Landing is felt even outside play (only the shot itself is quiet there).
        EXPECT_EQ(haptics, std::vector<HapticType>{HapticType::LightImpact});

        // It moves with what it landed on.
        box.go->transform()->SetPosition({6, 3, 0});
        // The parent link carries the transform along, and the steps let the rigid body follow.
        // Both are checked because they could drift apart.
        Steps(2);
        EXPECT_NEAR(end->transform()->position().y, 3.f, 1e-3f);
        EXPECT_NEAR(end->rigidBody->position().y, 3.f, 1e-3f);
    }
}

TEST_F(Ropes, BothEndsLandedActivateEachObjectWithTheOtherEndsTagAndHingeOn) {
    auto box = MakeThing("Crate", {6, 1, 0}, {1, 1, 1}, true, true, TagType::Box, true);
    box.body->SetIsKinematic(true);
    auto post = MakeThing("Saw", {-6, 1, 0}, {1, 2, 1}, false, true, TagType::Saw, true);
    // Both count for the daily tasks once roped; the game's effects show each landing.
    box.go->AddComponent<InteractableObject>()->Initialize(TagType::Box);
    // Barrel differs on purpose from the Saw tag given above, so the test can tell which component
    // is used: the daily count follows InteractableObject, the activation tag follows
    // TagController.
    post.go->AddComponent<InteractableObject>()->Initialize(TagType::Barrel);
    // Counts are static, so they are cleared first to make the expected value of 1 exact.
    DailyTasksManager::ResetStatics();
    Quillo::Scripts::Game::Vfx::RegisterVfxComponents();
    ASSERT_TRUE(Engine::InstantiateResource("Prefabs/Vfx").ok());
    auto* rope = MakeRope({0, 1, 0});
    rope->damage = 3;
    rope->Shoot({1, 0, 0});
    Steps(15);
    EXPECT_TRUE(box.active->hits.empty());  // one end down is not enough
    EXPECT_NEAR(VfxManager::hitVfx->transform()->position().x, 5.5f, 1e-3f) << "the first landing's effect";
    rope->Shoot({-1, 0, 0});
    // Checked before any step: the second shot shortens the rope at once, and does not wait for
    // the end to land.
    EXPECT_FLOAT_EQ(rope->simulatedRope->restLength(), 1.f);
    Steps(15);
    ASSERT_EQ(rope->HitCount(), 2);
    ASSERT_EQ(box.active->hits.size(), 1u);
    EXPECT_EQ(box.active->hits[0].damage, 3);
    // The tags cross over: the box is told Saw, which is at the other end, and the post is told
    // Box.
    EXPECT_EQ(box.active->hits[0].tag, TagType::Saw);
    ASSERT_EQ(post.active->hits.size(), 1u);
    EXPECT_EQ(post.active->hits[0].damage, 3);
    EXPECT_EQ(post.active->hits[0].tag, TagType::Box);
    for (auto* end : {rope->First(), rope->Second()}) {
        EXPECT_TRUE(end->IsActivated);
        EXPECT_TRUE(Solid(end));
        // Until activation an end is a child of what it hit. Now it is a free body held by a hinge
        // instead, so that the rope's pull can reach the object.
        EXPECT_EQ(end->transform()->parent(), nullptr);
        ASSERT_NE(end->GetComponent<HingeJoint>(), nullptr);
    }
    EXPECT_EQ(rope->First()->GetComponent<HingeJoint>()->connectedBody(), box.body);
    EXPECT_EQ(rope->Second()->GetComponent<HingeJoint>()->connectedBody(), nullptr);  // a static post: the world
    EXPECT_EQ(connected, std::vector<RopeController*>{rope});
    EXPECT_EQ(DailyTasksManager::InteractsCount(DailyTaskType::InteractWithBox), 1);
    EXPECT_EQ(DailyTasksManager::InteractsCount(DailyTaskType::InteractWithBarrel), 1);
    EXPECT_NEAR(VfxManager::hitVfx->transform()->position().x, -5.5f, 1e-3f) << "the second landing's effect";
    // The fixture's TearDown does not reset these two managers, so the test that uses them does.
    DailyTasksManager::ResetStatics();
    VfxManager::ResetStatics();
}

namespace {
// Like armour: a rope hit breaks the shell and the rope with it, before it can pull.
class Shell : public Quillo::Scripts::Game::Interactables::ActiveObject {
public:
    // DeactivateRopes runs while the rope is still in the middle of activating its ends, so the
    // rope has to notice afterwards that it is gone before it adds hinges.
    void Activate(int, TagType) override {
        ++hits;
        DeactivateRopes();
    }
    int hits = 0;
};
}  // namespace

TEST_F(Ropes, AnObjectThatDropsTheRopeWhenHitLeavesNoHingeBehind) {
    auto* shellBody = Box("Shell", {4, 1, 0});
    shellBody->SetIsKinematic(true);
    auto* shell = shellBody->gameObject()->AddComponent<Shell>();
    auto other = MakeThing("Enemy", {-4, 1, 0}, {1, 1, 1}, true, true);
    other.body->SetIsKinematic(true);
    auto* rope = MakeRope({0, 1, 0});
    Ref<GameObject> root = rope->gameObject();
    // Held as references because the ends may be destroyed during the steps; they then read as
    // empty.
    Ref<EndOfRopeController> first = rope->First(), second = rope->Second();
    rope->Shoot({1, 0, 0});
    rope->Shoot({-1, 0, 0});
    Steps(10);
    // Exactly one hit: the broken rope must not activate the shell again on later steps.
    EXPECT_EQ(shell->hits, 1);
    EXPECT_TRUE(Gone(root));
    for (auto& end : {first, second}) {
        // An end may already be gone, which is fine. One that still exists must carry no hinge.
        if (end) {
            EXPECT_EQ(end->GetComponent<HingeJoint>(), nullptr);
        }
    }
    Steps(5);
    // Stricter than Gone above: after five more steps the object must really be destroyed, not
    // just marked.
    EXPECT_FALSE(root);
    EXPECT_TRUE(shell->EndOfRopeControllers().empty());
}

TEST_F(Ropes, TheTubeTakesTheEquippedRopeColour) {
    auto* plain = MakeRope({0, 1, 0});
    EXPECT_EQ(plain->GetComponent<RopeDrawer>()->color, Color::White());
    // The equipped skin (index 0) asks for a red rope.
    static Quillo::Scripts::Game::Data::HandsDataAsset red;
    red.ropeColor = Color(1, 0.2f, 0.1f, 1);
    // Hands keeps the address of the asset, which is static so that it still exists when TearDown
    // runs after the test body.
    Quillo::Scripts::Game::Managers::GameDataManager::Hands.emplace_back("Red", &red);
    auto* tinted = MakeRope({0, 1, 0});
    EXPECT_EQ(tinted->GetComponent<RopeDrawer>()->color, Color(1, 0.2f, 0.1f, 1));
}

TEST_F(Ropes, RopePullsADynamicBoxToAStaticPost) {
    // This test needs weight and friction, so it turns gravity back on. The crate is 1 high with
    // its centre at 0.5, so it starts out resting on the ground.
    Physics::SetGravity({0, -9.81f, 0});
    Ground();
    auto box = MakeThing("Crate", {6, 0.5f, 0}, {1, 1, 1}, true, true, TagType::Box, true);
    MakeThing("Post", {-6, 1, 0}, {1, 2, 1}, false, false);
    auto* rope = MakeRope({0, 0.5f, 0});
    rope->Shoot({1, 0, 0});
    Steps(15);
    rope->Shoot({-1, 0, 0});
    // Four seconds, enough for the crate to be dragged across to the post.
    Steps(200);
    ASSERT_FALSE(rope->IsDestroyed());
    // The post end never activates (a plain object) and stays put; the box comes.
    EXPECT_TRUE(Inactive(rope->Second()));
    EXPECT_NEAR(rope->Second()->transform()->position().x, -5.5f, 1e-3f);
    // The second shot sets the rest length to 1; the other 0.5 leaves room for stretch.
    EXPECT_LT(glm::length(rope->First()->transform()->position() - rope->Second()->transform()->position()), 1.5f);
    // Follows from the limit above: the post end is at -5.5, so the crate's end is at -4 at the
    // furthest, and the crate's centre is half a width beyond that, at -3.5.
    EXPECT_LT(box.body->transform()->position().x, -3.5f);
    EXPECT_EQ(connected.size(), 1u);
}

TEST_F(Ropes, BothEndsOnStaticObjectsConnectButNothingIsActivated) {
    MakeThing("Wall A", {6, 1, 0}, {1, 3, 3}, false, false);
    MakeThing("Wall B", {-6, 1, 0}, {1, 3, 3}, false, false);
    auto* rope = MakeRope({0, 1, 0});
    rope->Shoot({1, 0, 0});
    rope->Shoot({-1, 0, 0});
    Steps(30);
    // The connection is announced even though neither wall has an ActiveObject. Activation and
    // hinges depend on one, the event does not.
    EXPECT_EQ(connected, std::vector<RopeController*>{rope});
    for (auto* end : {rope->First(), rope->Second()}) {
        EXPECT_FALSE(end->IsActivated);
        EXPECT_TRUE(Inactive(end));
        EXPECT_EQ(end->GetComponent<HingeJoint>(), nullptr);
    }
}

TEST_F(Ropes, BothEndsOnOneObjectGiveItTwoEntriesAndTwoActivations) {
    auto box = MakeThing("Crate", {0, 1, 0}, {1, 1, 1}, true, true);
    box.body->SetIsKinematic(true);
    auto* rope = MakeRope({-4, 1, 0});
    rope->Shoot({1, 0, 0});
    Steps(10);
    // The unshot end is moved to the far side, so that its shot back along x meets the opposite
    // face of the same crate.
    rope->Second()->transform()->SetPosition({4, 1, 0});
    rope->Shoot({-1, 0, 0});
    Steps(15);
    // The list holds ends, not ropes, so one rope can appear in it twice, and each end brings its
    // own activation.
    EXPECT_EQ(box.active->EndOfRopeControllers().size(), 2u);
    EXPECT_EQ(box.active->hits.size(), 2u);
}

TEST_F(Ropes, AMissRemovesTheWholeRopeAndTellsTheShooterOnLessonLevels) {
    // Levels 1 and 2 report to the shooter, 3 and 5 do not. On level 2 the landing is recorded
    // first with the target's tag, and the miss adds a second entry.
    struct Case { const char* name; int level; bool firstLands; std::vector<std::string> shooter; };
    for (const Case& c : {Case{"miss, level 1", 1, false, {""}}, Case{"miss, level 3", 3, false, {}},
                          Case{"first lands, second misses, level 2", 2, true, {"Crate", ""}},
                          Case{"first lands, second misses, level 5", 5, true, {}}}) {
        TearDown();
        SetUp();
        SCOPED_TRACE(c.name);
        PlayLevel(c.level);
        auto box = MakeThing("Crate", {5, 1, 0}, {1, 1, 1}, false, true);
        box.go->SetTag("Crate");
        auto* rope = MakeRope({0, 1, 0});
        Ref<GameObject> root = rope->gameObject();
        // The ends are followed separately because a landed end becomes a child of the crate, so
        // destroying the rope's root would not by itself take it along.
        Ref<GameObject> first = rope->First()->gameObject(), second = rope->Second()->gameObject();
        // Straight up there is nothing to hit; along x the crate's face is at 4.5.
        rope->Shoot(c.firstLands ? Vector3(1, 0, 0) : Vector3(0, 1, 0));
        if (c.firstLands) {
            Steps(10);
            ASSERT_EQ(rope->HitCount(), 1);
            rope->Shoot({-1, 0, 0});
        }
        Steps(20);  // 0.4 s: still flying
        ASSERT_FALSE(Gone(root));
        // That makes 0.6 s since the last shot, so the flight limit lies between 0.4 s and 0.6 s.
        Steps(10);
        EXPECT_TRUE(Gone(root));
        EXPECT_TRUE(Gone(first));
        EXPECT_TRUE(Gone(second));
        EXPECT_TRUE(connected.empty());
        EXPECT_EQ(shooterHits, c.shooter);
        if (c.firstLands) {
            // Either the entry was removed or its reference has emptied. What must not remain is a
            // live end.
            EXPECT_TRUE(box.active->EndOfRopeControllers().empty() || !box.active->EndOfRopeControllers()[0]);
        }
    }
}

TEST_F(Ropes, EndsMoreThanTwentyApartRemoveTheRope) {
    struct Case { float moveTo; bool removed; };
    // The values are distances between the ends, one on each side of the limit of twenty.
    for (Case c : {Case{17.f, false}, Case{23.f, true}}) {
        TearDown();
        SetUp();
        SCOPED_TRACE(c.moveTo);
        auto a = MakeThing("A", {3, 1, 0}, {1, 1, 1}, true, true);
        auto b = MakeThing("B", {-3, 1, 0}, {1, 1, 1}, true, true);
        // Kinematic bodies ignore the rope's pull, so the distance is exactly what the test sets.
        a.body->SetIsKinematic(true);
        b.body->SetIsKinematic(true);
        auto* rope = MakeRope({0, 1, 0});
        Ref<GameObject> root = rope->gameObject();
        rope->Shoot({1, 0, 0});
        rope->Shoot({-1, 0, 0});
        Steps(10);
        ASSERT_EQ(rope->HitCount(), 2);
        // The ends sit on the facing sides, 5 apart; take A away along x.
        a.go->transform()->SetPosition({3 + c.moveTo - 5, 1, 0});
        Steps(30);
        EXPECT_EQ(Gone(root), c.removed);
        // A removed rope tells each holder once, while one that stays says nothing.
        EXPECT_EQ(a.active->deactivations, c.removed ? 1 : 0);
        EXPECT_EQ(b.active->deactivations, c.removed ? 1 : 0);
    }
}

TEST_F(Ropes, AHolderGoingAwayRemovesItsRopes) {
    // Between frames (a destroy there is flushed at once) and from inside a frame.
    enum class How { DestroyActive, DestroyActiveInFrame, DeactivateRopes, DestroyStatic };
    for (How how : {How::DestroyActive, How::DestroyActiveInFrame, How::DeactivateRopes, How::DestroyStatic}) {
        TearDown();
        SetUp();
        SCOPED_TRACE(static_cast<int>(how));
        // The static case uses a plain box without an ActiveObject, so the ends have to notice by
        // themselves that it is gone.
        const bool active = how != How::DestroyStatic;
        auto holder = MakeThing("Holder", {0, 1, 0}, {1, 1, 1}, active, active);
        if (holder.body) holder.body->SetIsKinematic(true);
        // Twelve wide, so it reaches from -6 to 6 and catches the far ends of both ropes at x = -4
        // and 4.
        auto other = MakeThing("Other", {0, 1, 8}, {12, 2, 1}, true, true);
        other.body->SetIsKinematic(true);
        std::vector<Ref<GameObject>> roots;
        for (float x : {-4.f, 4.f}) {
            auto* rope = MakeRope({x, 1, 4});
            roots.emplace_back(rope->gameObject());
            rope->Second()->transform()->SetPosition({x, 1, 0});
            // From (x, 1, 4) this points at the origin, where the holder stands at the same
            // height.
            rope->Shoot(glm::normalize(Vector3(-x, 0, -4)));  // at the holder
            rope->Shoot({0, 0, 1});                           // at the other
            Steps(1);
        }
        Steps(20);
        for (auto& r : roots) ASSERT_FALSE(Gone(r));
        switch (how) {
            case How::DestroyActive: world->Destroy(holder.go); break;
            // Invoke runs the destroy inside one of the steps below, where it is deferred. The
            // captured locals are still alive then.
            case How::DestroyActiveInFrame: shooter->Invoke([&] { world->Destroy(holder.go); }, 0.f); break;
            case How::DeactivateRopes: holder.active->DeactivateRopes(); break;
            case How::DestroyStatic: world->Destroy(holder.go); break;
        }
        Steps(3);
        for (auto& r : roots) EXPECT_TRUE(Gone(r));
        EXPECT_EQ(other.active->deactivations, 2);  // each rope's far end let go of it
        // In the other cases the holder itself has been destroyed, so its list can be read only
        // here.
        if (how == How::DeactivateRopes) {
            EXPECT_TRUE(holder.active->EndOfRopeControllers().empty());
        }
        Steps(5);  // nothing left dangling
    }
}

TEST_F(Ropes, TheFifthEndOnAnObjectRemovesTheRopeOfTheOldest) {
    auto target = MakeThing("Barrel", {0, 1, 0}, {1, 1, 1}, false, true);
    std::vector<RopeController*> ropes;
    std::vector<Ref<GameObject>> roots;
    for (int i = 0; i < 5; ++i) {
        // The starts run from -0.4 to 0.4 along z, all within the barrel's half width of 0.5, so
        // each shot hits at its own spot. Each end lands before the next is shot, which fixes the
        // order of age.
        auto* rope = MakeRope({-4.f, 1.f, -0.4f + 0.2f * static_cast<float>(i)});
        ropes.push_back(rope);
        roots.emplace_back(rope->gameObject());
        rope->Shoot({1, 0, 0});
        Steps(12);
    }
    EXPECT_TRUE(Gone(roots[0]));
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(Gone(roots[static_cast<std::size_t>(i)])) << i;
    EXPECT_EQ(target.active->EndOfRopeControllers().size(), 4u);
    // With the oldest entry dropped the others move up, so the second rope's end is now first.
    EXPECT_EQ(target.active->EndOfRopeControllers()[0].get(), ropes[1]->First());
}

TEST_F(Ropes, AnEndFliesThroughAnotherRopesEndsAndLandsBehind) {
    MakeThing("Crate", {6, 1, 0}, {1, 1, 1}, false, false);
    auto* blocker = MakeRope({3, 1, 0});  // its unshot ends sit right in the path
    auto* rope = MakeRope({0, 1, 0});
    rope->Shoot({1, 0, 0});
    // The crate's face is 5.5 away and the other rope's ends are at 3, so a landing on them would
    // leave x well short.
    Steps(15);
    EXPECT_EQ(rope->HitCount(), 1);
    EXPECT_NEAR(rope->First()->transform()->position().x, 5.5f, 1e-3f);
    EXPECT_EQ(blocker->HitCount(), 0);
}

TEST_F(Ropes, AFastEndDoesNotPassThroughAThinBlade) {
    struct Case { float x; bool kinematicBody; };
    // The uneven distances put the blade at different points within a step. To cover 12.49 in the
    // 30 steps below, an end must average over 0.4 a step, some twenty times the blade's
    // thickness, so comparing positions only at the end of each step would miss it.
    for (Case c : {Case{1.01f, false}, Case{3.33f, false}, Case{7.77f, true}, Case{12.5f, true}}) {
        TearDown();
        SetUp();
        SCOPED_TRACE(c.x);
        Engine::GameObject* blade;
        if (c.kinematicBody) {
            auto* rb = Box("Blade", {c.x, 1, 0}, {0.02f, 2, 2});
            rb->SetIsKinematic(true);
            blade = rb->gameObject();
        } else {
            blade = StaticBox("Blade", {c.x, 1, 0}, {0.02f, 2, 2});
        }
        auto* rope = MakeRope({0, 1, 0});
        rope->Shoot({1, 0, 0});
        Steps(30);
        EXPECT_EQ(rope->HitCount(), 1);
        EXPECT_EQ(rope->First()->transform()->parent(), blade->transform());
        // The blade is 0.02 thick, so its near face is 0.01 before its centre.
        EXPECT_NEAR(rope->First()->transform()->position().x, c.x - 0.01f, 1e-3f);
    }
}

TEST_F(Ropes, ShootingPaysOutOnlyAfterTheFirstShotAndIsQuietOutsidePlay) {
    struct Case { GameState state; bool felt; };
    for (Case c : {Case{GameState::Menu, false}, Case{GameState::Game, true}}) {
        TearDown();
        SetUp();
        GameStateManager::SetCurrentState(c.state);
        auto* rope = MakeRope({0, 1, 0});
        const float start = rope->simulatedRope->restLength();
        rope->Shoot({0, 1, 0});  // into the open
        // Counted before any step, so this is the shot's own haptic and not one from a landing.
        EXPECT_EQ(haptics.size(), c.felt ? 1u : 0u);
        EXPECT_TRUE(rope->CanExtended());
        Steps(10);  // 0.2 s
        // The rope grows at RopeExtendedSpeed while paying out. The tolerance allows for a step or
        // so of difference in when it starts.
        EXPECT_NEAR(rope->simulatedRope->restLength(), start + 0.2f * RopeController::RopeExtendedSpeed, 0.45f);
    }
    // The pay-out stops after a second of real time, even with the first end down.
    StaticBox("Wall", {0, 1, 10}, {4, 4, 1});
    auto* rope = MakeRope({0, 1, 0});
    const float start = rope->simulatedRope->restLength();
    rope->Shoot({0, 0, 1});
    // 1.1 s, just past the one second of pay-out. The wall's face is 9.5 away, so the end has
    // landed long before that.
    Steps(55);
    ASSERT_EQ(rope->HitCount(), 1);
    EXPECT_FALSE(rope->CanExtended());
    const float paidOut = rope->simulatedRope->restLength();
    EXPECT_NEAR(paidOut, start + RopeController::RopeExtendedSpeed, 0.5f);
    Steps(5);
    EXPECT_FLOAT_EQ(rope->simulatedRope->restLength(), paidOut);
    rope->Shoot({0, 0, -1});
    // The second shot drops the length straight to the minimum, whatever had been paid out.
    EXPECT_FLOAT_EQ(rope->simulatedRope->restLength(), RopeController::RopeMinLength);
}

TEST_F(Ropes, TheUnshotEndStaysInTheHand) {
    auto* hand = world->CreateObject("Hand")->transform();
    hand->SetPosition({0, 2, 0});
    auto* rope = MakeRope({0, 1, 0});
    rope->SetSpawnTarget(hand);
    rope->Shoot({0, 0, 1});
    // Moved after the shot, so an end that merely kept its position from the moment of shooting
    // would fail.
    hand->SetPosition({1, 2, -1});
    Steps(5);
    // The body is checked rather than the transform, since it is the body that takes part in the
    // physics.
    EXPECT_LT(glm::length(rope->Second()->rigidBody->position() - Vector3(1, 2, -1)), 1e-3f);
}

TEST_F(Ropes, DeactivateSwitchesEverythingOffAndTellsTheHolders) {
    auto a = MakeThing("A", {3, 1, 0}, {1, 1, 1}, true, true);
    auto b = MakeThing("B", {-3, 1, 0}, {1, 1, 1}, true, true);
    a.body->SetIsKinematic(true);
    b.body->SetIsKinematic(true);
    auto* rope = MakeRope({0, 1, 0});
    rope->Shoot({1, 0, 0});
    rope->Shoot({-1, 0, 0});
    Steps(10);
    rope->Deactivate();
    EXPECT_FALSE(rope->gameObject()->activeSelf());
    EXPECT_FALSE(rope->First()->gameObject()->activeSelf());
    EXPECT_FALSE(rope->Second()->gameObject()->activeSelf());
    EXPECT_TRUE(Inactive(rope->First()));
    EXPECT_EQ(a.active->deactivations, 1);
    EXPECT_EQ(b.active->deactivations, 1);
    // Switching off is not destroying: the rope object is kept, and DestroyRope can still be
    // called on it.
    EXPECT_FALSE(rope->IsDestroyed());
    // Inside a frame, as the game calls it: a second call does nothing.
    Ref<GameObject> root = rope->gameObject();
    // Inside a frame the destroy is deferred, so the second call still reaches a living object and
    // has to be ignored.
    shooter->Invoke([rope] {
        rope->DestroyRope();
        rope->DestroyRope();
    }, 0.f);
    Steps(1);
    EXPECT_FALSE(root);
    EXPECT_EQ(a.active->deactivations, 1);  // switched-off ends do not tell twice
}
