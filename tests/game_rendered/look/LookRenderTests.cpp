// How the game looks where a player would judge it, drawn on a real GL stack through the
// game's own camera: level 1's first payoff (the bottle's blast) in view, the rope round
// and shaded on a robot, soft shadows under robots and props. The pictures are kept in the
// build folder ("artefacts/look_*.png") for people to look at.
#include "game/levels/LevelFixture.h"
#include "game/locations/LocationManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenGL.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "../PixelCount.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {
using Quillo::Scripts::Game::Solution::SolutionOptions;
using Quillo::Scripts::Game::Solution::SolutionPlayer;
using Engine::Vector3;

class LookRender : public QuilloTest::LevelFixture {
protected:
    void SetUp() override {
        std::string error;
        if (!gl.Open(error)) GTEST_SKIP() << "no GL context could be created: " << error;
        LevelFixture::SetUp();
        world().SetRendering(true);
        world().GetSystem<Engine::RenderSystem>().SetRenderer(gl.renderer.get());
    }
    void TearDown() override {
        LevelFixture::TearDown();
        gl.Close();
    }
    void PlayTo(int level, const std::string& step) {
        SolutionOptions options;
        options.stopWhen = [&](const std::string& s) { return s == step; };
        const auto result = SolutionPlayer::Play(level, options);
        ASSERT_TRUE(result.stopped) << result.message;
    }
    void Frame() {
        world().Frame(1.0 / 60.0);
        gl.window->Swap();
    }
    Engine::Image Picture(const std::string& file) {
        const std::string path = std::string(QUILLO_BINARY_DIR) + "/artefacts/" + file;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::string error;
        EXPECT_TRUE(gl.renderer->SaveScreenshot(path, &error)) << error;
        Engine::Image img;
        EXPECT_TRUE(gl.renderer->ReadPixels(img, error)) << error;
        return img;
    }
    Engine::GameObject* InLocation(const std::string& relative) {
        auto* location = world().FindObjectOfType<Quillo::Scripts::Game::Locations::LocationManager>();
        if (!location) return nullptr;
        return world().Find(location->gameObject()->Path() + "/" + relative);
    }
    QuilloTest::OffscreenGL gl;
};

// The first payoff of the game: the bottle rockets off with the robot on the rope and
// blows up. The blast must go off inside the picture, below the HUD's progress bar at the
// top, while the camera looks on, not above the top edge where nobody sees it.
TEST_F(LookRender, LevelOneBlastGoesOffInView) {
    PlayTo(1, "pair 1.1");
    std::optional<Vector3> blast;
    Vector3 last{0}, up{0, 1, 0};
    for (int i = 0; i < 240 && !blast; ++i) {
        Engine::GameObject* bottle = InLocation("Platform 1/Gas Bottle");
        if (!bottle || !bottle->activeInHierarchy()) {
            blast = last + up * 0.5f;  // where the explosion effect is placed
            break;
        }
        last = bottle->transform()->position();
        up = bottle->transform()->up();
        Frame();
    }
    ASSERT_TRUE(blast) << "the bottle never went off";
    Engine::Camera* cam = Engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const Vector3 at = cam->WorldToScreenPoint(*blast);
    const Vector3 eye = cam->transform()->position();
    SCOPED_TRACE("blast at " + std::to_string(blast->x) + " " + std::to_string(blast->y) + " " + std::to_string(blast->z) +
                 ", camera at " + std::to_string(eye.x) + " " + std::to_string(eye.y) + " " + std::to_string(eye.z));
    const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    // The HUD's level bar fills the top sixth of the screen.
    EXPECT_GT(at.z, 0) << "behind the camera";
    EXPECT_GT(at.x, 0.1f * w);
    EXPECT_LT(at.x, 0.9f * w);
    EXPECT_GT(at.y, 0.2f * h);
    EXPECT_LT(at.y, 0.8f * h) << "the blast is at the top edge, behind the HUD (screen y " << at.y << " of " << h << ")";
    for (int i = 0; i < 6; ++i) Frame();
    const Engine::Image img = Picture("look_level1_blast.png");
    ASSERT_GT(img.width, 0);
    // The fireball is bright orange-yellow; the sky and the deck around it are not.
    const int fire = QuilloTest::CountPixels(img, at.x, at.y, 80, [](const std::uint8_t* p) {
        return p[0] > 200 && p[1] > 90 && p[2] < 120 && p[0] > p[2] + 100;
    });
    EXPECT_GT(fire, 150) << "no fireball drawn where the blast went off";
}

}  // namespace
