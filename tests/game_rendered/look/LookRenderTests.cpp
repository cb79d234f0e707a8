// How the game looks where a player would judge it, drawn on a real GL stack through the
// game's own camera: level 1's first payoff (the bottle's blast) in view, the rope round
// and shaded on a robot, soft shadows under robots and props. The pictures are kept in the
// build folder ("artefacts/look_*.png") for people to look at.
#include "game/builders/BlobShadow.h"
#include "game_rendered/levels/DrawnLevelFixture.h"
#include "game/locations/LocationManager.h"
#include "platform/core/GameObject.h"
#include "platform/drawing/RopeDrawer.h"
#include "platform/rope/Rope.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenGL.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "../PixelCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {
using Quillo::Scripts::Game::Solution::SolutionOptions;
using Quillo::Scripts::Game::Solution::SolutionPlayer;
using Engine::Vector3;

class LookRender : public QuilloTest::DrawnLevelFixture {
protected:
    void PlayTo(int level, const std::string& step) {
        SolutionOptions options;
        options.stopWhen = [&](const std::string& s) { return s == step; };
        const auto result = SolutionPlayer::Play(level, options);
        ASSERT_TRUE(result.stopped) << result.message;
    }
    void Frame() { DrawFrames(1); }
    Engine::Image Picture(const std::string& file) { return Keep(file); }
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

namespace {

// A rope pulling a robot on level 3: drawn as a lit tube, so across the rope its colour
// goes from lit to shaded instead of one flat tone, and it is there along its whole chain.
TEST_F(LookRender, TheRopeOnARobotIsARoundShadedTube) {
    PlayTo(3, "pair 1.1");
    for (int i = 0; i < 3; ++i) Frame();
    const Engine::Image img = Picture("look_rope.png");
    ASSERT_GT(img.width, 0);
    auto drawers = world().FindObjectsOfType<Engine::RopeDrawer>();
    ASSERT_FALSE(drawers.empty()) << "no rope in the fight";
    Engine::RopeDrawer* drawer = drawers.front();
    ASSERT_NE(drawer->tube(), nullptr);
    EXPECT_TRUE(drawer->tube()->isActiveAndEnabled());
    EXPECT_FALSE(drawer->mesh().indices.empty());
    const auto& chain = drawer->GetComponent<Engine::Rope>()->Particles();
    Engine::Camera* cam = Engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    int drawnAt = 0, shadedAt = 0;
    for (std::size_t i = 3; i + 3 < chain.size(); i += 2) {
        const Vector3 at = cam->WorldToScreenPoint(chain[i]);
        if (at.z <= 0 || at.x < 0 || at.y < 0 || at.x >= img.width || at.y >= img.height) continue;
        // The rope's own colour, lit or in shade, somewhere near the particle.
        const Engine::Color c = drawer->color;
        int brightest = 0, darkest = 255, hits = 0;
        QuilloTest::CountPixels(img, at.x, at.y, 6, [&](const std::uint8_t* p) {
            const float lum = (p[0] + p[1] + p[2]) / 3.f;
            if (lum < 10) return false;
            // Same hue as the rope: each channel in the rope's proportions.
            const float k = std::max({c.r, c.g, c.b});
            const float r = p[0] / lum, g = p[1] / lum, b = p[2] / lum, cl = (c.r + c.g + c.b) / 3.f / k;
            const bool hue = std::abs(r - c.r / k / cl) < 0.12f && std::abs(g - c.g / k / cl) < 0.12f && std::abs(b - c.b / k / cl) < 0.12f;
            if (!hue) return false;
            ++hits;
            brightest = std::max(brightest, static_cast<int>(lum));
            darkest = std::min(darkest, static_cast<int>(lum));
            return true;
        });
        if (hits > 0) ++drawnAt;
        if (hits > 3 && brightest - darkest > 12) ++shadedAt;
    }
    EXPECT_GE(drawnAt, 3) << "the rope is not drawn along its chain";
    EXPECT_GE(shadedAt, 2) << "the rope is one flat colour across: not a shaded tube";
}

}  // namespace

namespace {

// Every robot and loose prop on the fighting platform has its soft shadow on the deck right
// under it, and the deck is darker there than beside it.
TEST_F(LookRender, RobotsAndPropsHaveSoftShadowsUnderThem) {
    PlayTo(1, "fight 1");
    for (int i = 0; i < 3; ++i) Frame();
    const Engine::Image img = Picture("look_shadows.png");
    ASSERT_GT(img.width, 0);
    Engine::Camera* cam = Engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    int seen = 0;
    for (const char* thing : {"Platform 1/Enemy 1", "Platform 1/Gas Bottle"}) {
        SCOPED_TRACE(thing);
        Engine::GameObject* go = InLocation(thing);
        ASSERT_NE(go, nullptr);
        auto* shadow = go->GetComponent<Quillo::Scripts::Game::Builders::BlobShadow>();
        ASSERT_NE(shadow, nullptr);
        ASSERT_NE(shadow->renderer(), nullptr);
        EXPECT_TRUE(shadow->renderer()->isActiveAndEnabled()) << "no shadow shown";
        const Vector3 under = shadow->renderer()->transform()->position();
        const Engine::Transform* from = shadow->follow ? shadow->follow.get() : go->transform();
        const Vector3 over = from->TransformPoint(shadow->followOffset);
        EXPECT_NEAR(under.x, over.x, 1e-3f);
        EXPECT_NEAR(under.z, over.z, 1e-3f);
        EXPECT_NEAR(under.y, 0.f, 0.05f) << "not on the deck (its top is at 0)";
        // Darker beside the thing, inside the shadow, than a little further out on the deck.
        const Vector3 side = glm::normalize(Vector3(cam->transform()->right().x, 0, cam->transform()->right().z));
        const Vector3 inside = cam->WorldToScreenPoint(under + side * (shadow->radius * 0.75f));
        const Vector3 outside = cam->WorldToScreenPoint(under + side * (shadow->radius * 2.5f));
        auto lum = [&](const Vector3& at) {
            long sum = 0;
            const int n = QuilloTest::CountPixels(img, at.x, at.y, 3, [&](const std::uint8_t* p) {
                sum += p[0] + p[1] + p[2];
                return true;
            });
            return n ? sum / (3.0 * n) : 0.0;
        };
        EXPECT_LT(lum(inside), lum(outside) * 0.85) << "the deck is not darker under it";
        ++seen;
    }
    EXPECT_EQ(seen, 2);
}

}  // namespace
