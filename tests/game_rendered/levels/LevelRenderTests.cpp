// Fights of the authored levels drawn on a real GL stack through the game's own camera:
// level 3 with its robots, saws and a connected rope, and level 10's boss. The pictures
// are kept in the build folder for people to look at.
#include "support/Skip.h"
#include "game_rendered/levels/DrawnLevelFixture.h"
#include "game/locations/LocationManager.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenGL.h"
#include "platform/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

namespace {
using Quillo::Scripts::Game::Solution::SolutionOptions;
using Quillo::Scripts::Game::Solution::SolutionPlayer;

class LevelRender : public QuilloTest::DrawnLevelFixture {
protected:
    // Plays the level's solution up to the step, draws a few frames and keeps the picture.
    Engine::Image Shoot(int level, const std::string& step, const std::string& file) {
        SolutionOptions options;
        options.stopWhen = [&](const std::string& s) { return s == step; };
        const auto result = SolutionPlayer::Play(level, options);
        EXPECT_TRUE(result.stopped) << result.message;
        DrawFrames(4);
        return Keep(file);
    }
    // A point on the screen of an object given by its path in the location.
    Engine::Vector3 OnScreen(const std::string& relative) {
        auto* location = world().FindObjectOfType<Quillo::Scripts::Game::Locations::LocationManager>();
        EXPECT_NE(location, nullptr);
        if (!location) return {};
        const std::string path = location->gameObject()->Path() + "/" + relative;
        Engine::GameObject* go = world().Find(path);
        EXPECT_NE(go, nullptr) << path;
        Engine::Camera* cam = Engine::Camera::main();
        if (!go || !cam) return {};
        return cam->WorldToScreenPoint(go->transform()->position());
    }
};

TEST_F(LevelRender, LevelThreeFightWithRobotsSawsAndAConnectedRope) {
    const Engine::Image img = Shoot(3, "pair 2.1", "level3.png");
    ASSERT_GT(img.width, 0);
    EXPECT_GT(Colours(img, {360, 640, 0}, 300), 20) << "the picture is blank";
    const std::string loc = "Platform 2/";
    for (const char* thing : {"Enemy 2/Main Root/Pelvis/Spine", "Saw 1", "Saw 2"}) {
        SCOPED_TRACE(thing);
        const Engine::Vector3 at = OnScreen(loc + thing);
        EXPECT_GT(at.z, 0);
        EXPECT_GE(at.x, 0);
        EXPECT_LT(at.x, img.width);
        EXPECT_GT(Colours(img, at, 20), 6) << "nothing drawn where it stands";
    }
}

TEST_F(LevelRender, LevelTenBossOnItsPlatform) {
    const Engine::Image img = Shoot(10, "fight 3", "level10.png");
    ASSERT_GT(img.width, 0);
    EXPECT_GT(Colours(img, {360, 640, 0}, 300), 20) << "the picture is blank";
    const Engine::Vector3 boss = OnScreen("Platform 3/Boss/Main Root/Pelvis/Spine");
    EXPECT_GT(boss.z, 0);
    EXPECT_GT(Colours(img, boss, 30), 8) << "no boss where it stands";
}

}  // namespace
