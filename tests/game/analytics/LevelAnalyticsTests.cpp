/*
 * Plays a level in a game session and reads the level start and finish events back from the
 * automation trace, where each service that gets an event writes its own JSON line. The fixture
 * parses every written line into a list, and the tests filter it by event name after running a
 * frame, which Firebase needs to deliver.
 */
#include "game/analytics/LevelAnalytics.h"
#include "game/managers/GameDataRecorder.h"
#include "game/session/SessionFixture.h"
#include "platform/automation/Automation.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::json;
using Quillo::Scripts::Game::Analytics::LevelAnalytics;

class LevelEventsTrace : public QuilloTest::SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        Engine::Automation::Reset();
        Engine::Automation::RegisterEngineCommands();
        // The writer is set after Reset and before the launch, so start-up lines are recorded as
        // well.
        Engine::Automation::SetWriter([this](const std::string& l) { lines.push_back(Json::parse(l)); });
        LaunchGame();
    }
    void TearDown() override {
        Engine::Automation::Reset();
        SessionFixture::TearDown();
    }
    std::vector<Json> Analytics(const std::string& name) const {
        std::vector<Json> out;
        // The empty defaults let lines without these keys be skipped instead of throwing.
        for (const auto& l : lines)
            if (l.value("event", "") == "analytics" && l.value("name", "") == name) out.push_back(l);
        return out;
    }
    std::vector<Json> lines;
    QuilloTest::GameDataRecorder recorder;
};

}  // namespace

TEST_F(LevelEventsTrace, LevelEventsReachTheTraceOncePerService) {
    PlayLevel(3, Parse(LocationJson({{false, false, true}, {}})));
    GameDataManager::StartLevel();
    // Drops whatever the launch and StartLevel wrote, so the two lines counted below come from the
    // explicit call.
    lines.clear();
    LevelAnalytics::SendLevelStart();
    Frames(1);
    auto start = Analytics("level_start");
    ASSERT_EQ(start.size(), 2u);
    EXPECT_EQ(start[0], (Json{{"event", "analytics"}, {"provider", "AppMetrica"}, {"name", "level_start"},
                              {"params", {{"level_number", 3}, {"level_name", "level_3"}, {"level_count", 1},
                                          {"level_loop", 1}, {"level_type", "boss"}}}}));
    EXPECT_EQ(start[1]["provider"], "Firebase");
    EXPECT_EQ(start[1]["params"]["level_number"], "3");
    // One event was sent, though the trace shows it twice, once per service.
    EXPECT_EQ(recorder.analytics.size(), 1u);

    GameManager::EnemyDieAction.Invoke(false);
    LevelAnalytics::SendLevelFinish("lose", LevelAnalytics::Progress());
    Frames(1);
    auto finish = Analytics("level_finish");
    ASSERT_EQ(finish.size(), 2u);
    EXPECT_EQ(finish[0]["params"]["progress"], 33);  // one of three robots (the boss counts too): 33.3 truncated
    EXPECT_EQ(finish[0]["params"]["result"], "lose");
    EXPECT_EQ(finish[1]["params"]["progress"], "33");
}
