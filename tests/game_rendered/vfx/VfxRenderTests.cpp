// The effects drawn through the game's camera angle: the pictures are kept in the build
// folder for people to look at, and checked where the effect should be.
#include "game_rendered/GlSceneFixture.h"
#include "game/vfx/VfxManager.h"

using namespace Engine;
using Quillo::Scripts::Game::Vfx::VfxManager;

namespace {

class VfxRenderTest : public QuilloTest::GameCameraTest {
protected:
    void TearDown() override {
        VfxManager::ResetStatics();
        GameCameraTest::TearDown();
    }
};

TEST_F(VfxRenderTest, ARobotExplodesInFireAndSmokeWhereItStood) {
    GameObject* robot = Spawn("Prefabs/Robot", {0, 0, 3}, 180);
    Spawn("Prefabs/Vfx", {0, 0, 0});
    Frames(2);
    const Image before = Pixels();
    const Vector3 chest = robot->transform()->Find("Main Root/Pelvis/Spine")->position() + Vector3(0, 0.2f, 0);
    VfxManager::Explosion(chest);
    Frames(7);  // about 0.12 s: the fireball at its fullest, the flash just gone
    const Image img = Shot("vfx_explosion");
    const Vector3 at = OnScreen(chest);
    // Orange-yellow fire over the robot, and sparks flung well outside its body.
    EXPECT_GT(Count(img, at, 60, [](const std::uint8_t* p) { return p[0] > 230 && p[1] > 120 && p[2] < 150; }), 1500)
        << "no fireball at the robot";
    EXPECT_GT(Changed(before, img, at + Vector3(0, 170, 0), 60) + Changed(before, img, at + Vector3(170, 0, 0), 60), 10)
        << "nothing reaches beyond the fireball";
    // Far from the blast the picture is as it was.
    EXPECT_LT(Changed(before, img, {100, 1150, 0}, 40), 10);
}

TEST_F(VfxRenderTest, EveryEffectShowsAtItsPoint) {
    Spawn("Prefabs/Vfx", {0, 0, 0});
    Frames(2);
    const Image before = Pixels();
    const Vector3 point(0, 1.2f, 3);
    struct Case {
        const char* name;
        std::function<void()> play;
        int frames;
    };
    const Case cases[] = {
        {"hit", [&] { VfxManager::Hit(point); }, 5},
        {"hit_fire", [&] { VfxManager::HitFire(point); }, 6},
        {"hit_ice", [&] { VfxManager::HitIce(point); }, 6},
        {"hit_electric", [&] { VfxManager::HitElectric(point); }, 4},
        {"explosion_fire", [&] { VfxManager::ExplosionFire(point); }, 8},
        {"explosion_electric", [&] { VfxManager::ExplosionElectric(point); }, 6},
        {"armor_explosion", [&] { VfxManager::ArmorExplosion(point); }, 5},
        {"body_ice", [&] { for (float dx : {-0.4f, 0.f, 0.4f}) VfxManager::BodyIce(point + Vector3(dx, 0, 0)); }, 6},
    };
    const Vector3 at = OnScreen(point);
    for (const Case& c : cases) {
        c.play();
        Frames(c.frames);
        const Image img = Shot(std::string("vfx_") + c.name);
        EXPECT_GT(Changed(before, img, at, 70), 150) << c.name << " does not show at its point";
        Idle(120);  // let it die out before the next one
        Frames(1);
        EXPECT_LT(Changed(before, Pixels(), at, 70), 20) << c.name << " left something behind";
    }
}

}  // namespace
