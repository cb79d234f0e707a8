// A fight in each kind of location, every block's boss and the menu of the first level of
// three blocks, drawn through the game's camera and kept in <build>/artefacts for people
// to look at.
#include "framework/bus/PubSubManager.h"
#include "game/events/BusEvents.h"
#include "game_rendered/levels/DrawnLevelFixture.h"
#include "platform/render/OffscreenGL.h"
#include "platform/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {
using Quillo::Scripts::Game::Solution::SolutionOptions;
using Quillo::Scripts::Game::Solution::SolutionPlayer;

class LocationKindRender : public QuilloTest::DrawnLevelFixture {
protected:
    Engine::Image Keep(const std::string& file) {
        DrawFrames(4);
        return DrawnLevelFixture::Keep(file);
    }
    static std::set<int> ColourSet(const Engine::Image& img, int x0, int y0, int x1, int y1) {
        std::set<int> seen;
        for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
                const auto* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
                seen.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
            }
        return seen;
    }
    static int Fights(int level) {
        std::ifstream in(QuilloTest::SourcePath("assets/Locations/Location " + std::to_string(level) + ".json"));
        const auto j = nlohmann::json::parse(in, nullptr, false);
        return j.is_discarded() ? 0 : static_cast<int>(j["components"][1]["fightPoints"].size());
    }
};

class KindFight : public LocationKindRender, public ::testing::WithParamInterface<int> {};

// The second fight of a City, an Airport and a Port level, and each block's boss.
TEST_P(KindFight, IsDrawnFromTheFightingPoint) {
    const int level = GetParam();
    const bool boss = level % 10 == 0;
    const std::string step = "fight " + std::to_string(boss ? Fights(level) : 2);
    SolutionOptions o;
    o.stopWhen = [&](const std::string& s) { return s == step; };
    const auto r = SolutionPlayer::Play(level, o);
    ASSERT_TRUE(r.stopped) << r.message;
    const Engine::Image img = Keep((boss ? "boss" : "fight") + std::to_string(level) + ".png");
    ASSERT_GT(img.width, 0);
    EXPECT_GT(ColourSet(img, 0, 0, img.width, img.height).size(), 40u) << "the picture is nearly blank";
}

INSTANTIATE_TEST_SUITE_P(Levels, KindFight, ::testing::Values(13, 24, 33, 20, 30, 40, 50, 60, 70, 80, 90),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

// The menu of the first level of a block shows that block's picture and the next one's;
// three blocks of different kinds give three different pictures.
TEST_F(LocationKindRender, TheMenusOfLevelsElevenTwentyOneAndThirtyOneShowTheirKinds) {
    std::vector<std::set<int>> sky;
    for (int level : {11, 21, 31}) {
        Vantor::Scripts::Systems::PubSub::PubSubManager::Publish(Quillo::Scripts::Game::Events::LevelSetEvent{level});
        Engine::Automation::AdvanceFrames(30);
        const Engine::Image img = Keep("menu" + std::to_string(level) + ".png");
        ASSERT_GT(img.width, 0);
        // The sky above the interface differs with the kind.
        sky.push_back(ColourSet(img, 0, img.height / 2 - 220, img.width, img.height / 2 - 200));
    }
    EXPECT_NE(sky[0], sky[1]);
    EXPECT_NE(sky[1], sky[2]);
    EXPECT_NE(sky[0], sky[2]);
}

}  // namespace
