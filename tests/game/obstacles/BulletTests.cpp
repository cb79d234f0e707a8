// A machine-gun bullet against a robot: a woken robot it meets dies of it, one not yet
// woken is unharmed; the bullet is spent either way.
#include "game/enemy/EnemyFixture.h"

#include "game/GameComponents.h"
#include "game/obstacles/MiniGunController.h"

#include <gtest/gtest.h>

namespace QuilloTest {
namespace {
using Quillo::Scripts::Game::Obstacles::BulletController;

class Bullets : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        Quillo::Scripts::Game::RegisterGameComponents();
        Ground();
    }
};

TEST_F(Bullets, ABulletKillsTheWokenRobotItMeetsAndIsSpentEitherWay) {
    for (const bool woken : {true, false}) {
        SCOPED_TRACE(woken ? "woken" : "asleep");
        EnemyController* robot = Spawn("Prefabs/Enemy", {0, 0, 0});
        Steps(2);
        if (woken) {
            robot->isStaticEnemy = true;
            robot->ActivateEnemy(Character({0, 0, -6}, 0)->transform());
        }
        auto made = Engine::InstantiateResource("Prefabs/Bullet");
        ASSERT_TRUE(made.ok()) << made.error;
        Engine::Ref<Engine::GameObject> bullet = made.value;
        bullet->transform()->SetPosition({-4, 1.0f, 0});
        bullet->transform()->SetRotation(Engine::EulerDegrees({0, 90, 0}));  // along +x
        for (int i = 0; i < 40 && bullet && !robot->IsDead(); ++i) Steps(1);
        EXPECT_EQ(robot->IsDead(), woken);
        EXPECT_FALSE(bullet) << "a bullet that met the robot is spent, woken or not";
        if (bullet) world->DestroyImmediate(bullet.get());
        world->DestroyImmediate(robot->gameObject());
    }
}

}  // namespace
}  // namespace QuilloTest
