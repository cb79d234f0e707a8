// The shattering crate on its prefab: a living robot thrown into it bursts it into pieces
// that fly apart and vanish after a second; a dead robot's parts leave it whole.
#include "game/enemy/EnemyFixture.h"

#include "game/GameComponents.h"
#include "game/obstacles/DestructibleObstacleController.h"
#include "platform/rope/RopeLink.h"

#include <gtest/gtest.h>

namespace QuilloTest {
namespace {
using Quillo::Scripts::Game::Obstacles::DestructibleObstacleController;

// Puts the real crate prefab on solid ground. The game components are registered in SetUp, before
// any test instantiates a prefab that needs them.
class DestructibleCrate : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        Quillo::Scripts::Game::RegisterGameComponents();
        Ground();
    }
    // A prefab that fails to load is recorded as a failure and gives null, so check the result
    // before using it.
    DestructibleObstacleController* Crate(const Engine::Vector3& at) {
        auto made = Engine::InstantiateResource("Prefabs/Destructible Crate");
        EXPECT_TRUE(made.ok()) << made.error;
        if (!made.value) return nullptr;
        made.value->transform()->SetPosition(at);
        return made.value->GetComponent<DestructibleObstacleController>();
    }
    // The robot goes limp and every part flies at the crate.
    void Throw(EnemyController* robot, bool dead) {
        // The robot is woken first, then either killed by the saw or made limp while still alive.
        // Velocities come last, once the parts are loose, and point along +z, where the crate
        // stands.
        robot->ActivateEnemy(Character({0, 0, -6}, 0)->transform());
        if (dead) robot->Hit(TagType::Saw);
        else robot->ActivatePhysic();
        for (auto* body : robot->RigidBodies()) body->SetVelocity({0, 1, 8});
    }
};

TEST_F(DestructibleCrate, ALivingRobotBurstsItAndADeadOneDoesNot) {
    for (const bool dead : {false, true}) {
        SCOPED_TRACE(dead ? "dead robot" : "living robot");
        DestructibleObstacleController* crate = Crate({0, 0.45f, 1.6f});
        ASSERT_NE(crate, nullptr);
        // Half a second or so of settling shows that the free crate rests at its height instead of
        // sinking or tipping.
        Steps(30);
        ASSERT_FALSE(crate->GetComponent<Engine::RigidBody>()->isKinematic()) << "a resting crate is a body of its own";
        EXPECT_NEAR(crate->transform()->position().y, 0.45f, 0.05f) << "it stands on the ground";
        EnemyController* robot = Spawn("Prefabs/Enemy");
        Steps(2);
        Throw(robot, dead);
        // Stopping at the burst lets the pieces be examined while they still fly; with a dead
        // robot all 40 steps run and the crate must stay whole.
        for (int i = 0; i < 40 && !crate->IsDestroyed(); ++i) Steps(1);
        EXPECT_EQ(crate->IsDestroyed(), !dead);
        if (!dead) {
            EXPECT_FALSE(crate->transform()->Find("Intact")->gameObject()->activeSelf());
            EXPECT_FALSE(crate->GetComponent<Engine::Collider>()->enabled());
            ASSERT_EQ(crate->Parts().size(), 8u);
            for (const auto& piece : crate->Parts()) {
                EXPECT_TRUE(piece->gameObject()->activeInHierarchy());
                const Engine::Vector3 away = piece->transform()->position() - crate->transform()->position();
                // A positive dot product means the velocity points away from the crate's centre.
                EXPECT_GT(glm::dot(piece->velocity(), away), 0.f) << "pieces fly outwards";
            }
            // Long enough for the pieces' one second and their shrinking.
            Advance(1.6);
            for (const auto& piece : crate->Parts()) EXPECT_FALSE(piece->gameObject()->activeSelf()) << "shrunk and gone";
        }
        // Both objects go at once, so the next case starts on empty ground.
        world->DestroyImmediate(crate->gameObject());
        world->DestroyImmediate(robot->gameObject());
    }
}

TEST_F(DestructibleCrate, ARopeFreesItForTheRopeAndItsFirstRopeGoingHoldsItAgain) {
    DestructibleObstacleController* crate = Crate({0, 0.45f, 0});
    auto* link = crate->GetComponent<Engine::RopeLink>();
    Steps(2);
    EXPECT_TRUE(link->kinematicForParticles());
    crate->Activate(1, TagType::Enemy);
    // Two ropes take hold but a single Deactivate is enough to hold the crate again: activations
    // are not counted in pairs.
    crate->Activate(1, TagType::Enemy);
    EXPECT_FALSE(link->kinematicForParticles());
    EXPECT_EQ(crate->HitCount, 0) << "activation does not count";
    crate->Deactivate();
    EXPECT_TRUE(link->kinematicForParticles());
    crate->gameObject()->SetActive(false);
    EXPECT_TRUE(crate->GetComponent<Engine::RigidBody>()->isKinematic());
}

}  // namespace
}  // namespace QuilloTest
