// A robot, a saw and the props on a port platform under the port sky, drawn on a real GL
// stack; the picture is kept for people to look at and checked region by region.
#include "game/builders/ContentBuilders.h"
#include "game/builders/MaterialLibrary.h"
#include "game/builders/RobotSkin.h"

#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/OffscreenGL.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "game_rendered/PixelCount.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace Engine;
using namespace Quillo::Scripts::Game::Builders;

namespace {

class ContentRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!gl.Open(error)) GTEST_SKIP() << "no GL context could be created: " << error;
        world = std::make_unique<World>();
        world->SetRendering(true);
        world->GetSystem<RenderSystem>().SetRenderer(gl.renderer.get());
        RegisterContentBuilders();
        Resources::SetRoot(QuilloTest::SourcePath("assets"));
    }
    void TearDown() override {
        world.reset();
        gl.Close();
        RenderSettings::Reset();
    }
    GameObject* Spawn(const std::string& prefab, Vector3 at, float yaw = 0) {
        auto r = InstantiateResource(prefab);
        EXPECT_TRUE(r.ok()) << r.error;
        if (r.value) r.value->transform()->SetPositionAndRotation(at, EulerDegrees({0, yaw, 0}));
        return r.value;
    }
    // Pixels within half pixels of a screen point that pass pred.
    int Count(const Image& img, Vector3 at, int half, bool (*pred)(const std::uint8_t*)) {
        return QuilloTest::CountPixels(img, at.x, at.y, half, pred);
    }
    double Spread(const Image& img, Vector3 at, int half) {
        double sum = 0, sq = 0;
        int n = 0;
        for (int y = static_cast<int>(at.y) - half; y < static_cast<int>(at.y) + half; ++y)
            for (int x = static_cast<int>(at.x) - half; x < static_cast<int>(at.x) + half; ++x) {
                const auto* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
                const double l = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
                sum += l;
                sq += l * l;
                ++n;
            }
        const double mean = sum / n;
        return std::sqrt(std::max(0.0, sq / n - mean * mean));
    }

    QuilloTest::OffscreenGL gl;
    std::unique_ptr<World> world;
};

TEST_F(ContentRenderTest, RobotSawAndPropsOnAPlatformUnderTheSky) {
    RenderSettings::SetSkybox(MaterialLibrary::Get("Sky Port"));
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor({0.9f, 0.82f, 0.72f, 1});
    RenderSettings::SetFogStartDistance(12);
    RenderSettings::SetFogEndDistance(60);
    RenderSettings::SetAmbientLight({0.45f, 0.45f, 0.5f, 1});

    GameObject* cam = world->CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->farClipPlane = 200;
    cam->transform()->SetPosition({0, 3.2f, -5.5f});
    cam->transform()->LookAt({0, 1.0f, 1.5f});
    GameObject* sun = world->CreateObject("Sun");
    sun->AddComponent<Light>()->intensity = 1.0f;
    sun->transform()->SetEulerAngles({45, 30, 0});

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
    for (int i = 0; i < 3; ++i) {
        world->Frame(1.0 / 60.0);
        gl.window->Swap();
    }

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
