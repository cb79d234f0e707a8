// A robot, a saw and the props on a port platform under the port sky, drawn on a real GL
// stack; the picture is kept for people to look at and checked region by region.
#include "game_rendered/GlSceneFixture.h"

#include "game/builders/RobotSkin.h"

using namespace Engine;
using namespace Quillo::Scripts::Game::Builders;

namespace {

using ContentRenderTest = QuilloTest::GlSceneTest;

TEST_F(ContentRenderTest, RobotSawAndPropsOnAPlatformUnderTheSky) {
    UsePortLook();

    Camera* cam = Camera::main();
    cam->farClipPlane = 200;
    cam->transform()->SetPosition({0, 3.2f, -5.5f});
    cam->transform()->LookAt({0, 1.0f, 1.5f});
    Sun();

    Spawn("Prefabs/Platform", {0, 0, 2});
    // Turned to face the camera, which looks along +Z.
    GameObject* robot = Spawn("Prefabs/Robot", {-0.7f, 0, 0.5f}, 180);
    GameObject* saw = Spawn("Prefabs/Saw", {1.1f, 1.2f, 1.2f});
    Spawn("Prefabs/Robot Boss", {-1.6f, 0, 4.5f}, 160);
    Spawn("Prefabs/Crate Box", {1.9f, 0.4f, 3.2f}, 20);
    Spawn("Prefabs/Barrel", {-2.3f, 0.5f, 2.4f});
    Spawn("Prefabs/Gas Bottle", {0.4f, 0, 3.4f});
    Spawn("Prefabs/Bollard", {2.6f, 0, -1.2f});
    Spawn("Prefabs/Lamp Post", {2.6f, 0, 5.4f});
    // A destroyed robot: burnt skin, lying on its back.
    GameObject* wreck = Spawn("Prefabs/Robot", {1.0f, 0.16f, -0.9f});
    wreck->transform()->SetRotation(EulerDegrees({-90, 240, 0}));
    wreck->GetComponent<RobotSkin>()->ShowDead();
    Frames(3);

    const std::string path = std::string(QUILLO_BINARY_DIR) + "/screenshots/content.png";
    std::string error;
    ASSERT_TRUE(gl.renderer->SaveScreenshot(path, &error)) << error;
    Image img;
    ASSERT_TRUE(gl.renderer->ReadPixels(img, error)) << error;

    Camera* c = Camera::main();
    ASSERT_NE(c, nullptr);
    // The eyes glow cyan on the head; the body shows the port livery's orange.
    const Vector3 eyes = c->WorldToScreenPoint(robot->transform()->Find("Main Root/Pelvis/Spine/Head/Eye L")->position());
    EXPECT_GT(Count(img, eyes, 12, [](const std::uint8_t* p) { return p[2] > 200 && p[1] > 190 && p[0] < 170; }), 10)
        << "no glowing eyes where the head is";
    const Vector3 chest = c->WorldToScreenPoint(robot->transform()->Find("Main Root/Pelvis/Spine")->position() + Vector3(0, 0.25f, 0));
    EXPECT_GT(Count(img, chest, 20, [](const std::uint8_t* p) { return p[0] > 150 && p[1] > 60 && p[1] < 150 && p[2] < 90; }), 200)
        << "torso is not orange";
    // The blade: bright steel with its red warning ring, not a flat disc.
    const Vector3 blade = c->WorldToScreenPoint(saw->transform()->position());
    EXPECT_GT(Spread(img, blade, 30), 15);
    EXPECT_GT(Count(img, blade, 60, [](const std::uint8_t* p) { return p[0] > 150 && p[1] < 80 && p[2] < 80; }), 20);
    // Sky blue above, planks below.
    EXPECT_GT(Count(img, {360, 1240, 0}, 30, [](const std::uint8_t* p) { return p[2] > p[0] + 40; }), 3000);
    // The wreck lies low and dark.
    const Vector3 wreckAt = c->WorldToScreenPoint(wreck->transform()->Find("Main Root/Pelvis/Spine")->position());
    EXPECT_LT(wreck->transform()->Find("Main Root/Pelvis/Spine/Head")->position().y, 0.7f);
    EXPECT_GT(Count(img, wreckAt, 25, [](const std::uint8_t* p) { return p[0] < 90 && p[1] < 80 && p[2] < 80; }), 150)
        << "the wreck does not show its burnt skin";
    const Vector3 deck = c->WorldToScreenPoint({0.6f, 0, -0.6f});
    EXPECT_GT(Spread(img, deck, 25), 8) << "the platform lost its texture";
}

}  // namespace
