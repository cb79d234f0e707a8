// A real rope shot at the real barrel: its landing counts the barrel for the daily tasks,
// and the rope frees the barrel to be pulled.
#include "game/GameComponents.h"
#include "game/rope/RopeGameFixture.h"
#include "game/tasks/DailyTasksManager.h"
#include "platform/physics/RigidBody.h"

#include <gtest/gtest.h>

namespace {
using Quillo::Scripts::Game::Tasks::DailyTasksManager;
using Quillo::Scripts::Game::Tasks::DailyTaskType;

class BarrelRope : public QuilloTest::RopeGameFixture {
protected:
    void SetUp() override {
        RopeGameFixture::SetUp();
        // The builders and the interaction marker's route from the rope end.
        Quillo::Scripts::Game::RegisterGameComponents();
        DailyTasksManager::ResetStatics();
        Engine::Physics::SetGravity({0, 0, 0});
    }
    void TearDown() override {
        Engine::Physics::SetGravity({0, -9.81f, 0});
        DailyTasksManager::ResetStatics();
        RopeGameFixture::TearDown();
    }
};

TEST_F(BarrelRope, ARopeBetweenTheBarrelAndAPostCountsTheBarrelAndFreesIt) {
    auto made = Engine::InstantiateResource("Prefabs/Barrel");
    ASSERT_TRUE(made.ok()) << made.error;
    Engine::GameObject* barrel = made.value;
    barrel->transform()->SetPosition({5, 1, 0});
    StaticBox("Post", {0, 1, 5}, {1, 1, 1});
    Steps(1);

    auto* rope = MakeRope({0, 1, 0});
    ASSERT_NE(rope, nullptr);
    rope->Shoot({1, 0, 0});
    Steps(30);
    ASSERT_EQ(rope->HitCount(), 1) << "the first end did not land on the barrel";
    EXPECT_EQ(DailyTasksManager::InteractsCount(DailyTaskType::InteractWithBarrel), 0) << "only a connected rope counts";
    rope->Shoot({0, 0, 1});
    Steps(30);
    ASSERT_EQ(rope->HitCount(), 2);
    EXPECT_EQ(DailyTasksManager::InteractsCount(DailyTaskType::InteractWithBarrel), 1);
    EXPECT_FALSE(barrel->GetComponent<Engine::RigidBody>()->isKinematic()) << "the rope can pull the barrel";
    EXPECT_EQ(connected.size(), 1u);
}

}  // namespace
