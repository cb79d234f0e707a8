/*
 * Exercises the analytics for play time, level milestones and interrupted attempts, first by
 * calling the managers directly and then through a running level session. Both fixtures gather
 * what is sent in a GameDataRecorder, and the tests compare its list by name, order and count.
 * That list survives a relaunch, so events from before and after a restart add up unless a test
 * clears it. Progress that must outlive the process goes through SaveManager, which the tests also
 * read and write directly to set up or inspect a restart.
 */
#include "game/GameProcessFixture.h"
#include "framework/bus/PubSubManager.h"
#include "game/data/SaveKeys.h"
#include "framework/save/SaveManager.h"
#include "game/analytics/LevelAnalytics.h"
#include "game/managers/GameDataManager.h"
#include "game/managers/GameDataRecorder.h"
#include "game/managers/SpecialAnalyticsManager.h"
#include "game/session/GameManager.h"
#include "game/session/SessionFixture.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Quillo::Scripts::Game::Analytics::CurrentGamePlayProgress;
using Quillo::Scripts::Game::Analytics::LevelAnalytics;
using Quillo::Scripts::Game::Events::LevelSetEvent;
using Quillo::Scripts::Game::Managers::GameDataManager;
using Quillo::Scripts::Game::Managers::SpecialAnalyticsManager;
using Quillo::Scripts::Game::Session::GameManager;
using Vantor::Scripts::Systems::PubSub::PubSubManager;
using Quillo::Scripts::Game::Data::SaveKeys;
using Vantor::Scripts::Systems::Save::SaveManager;

// Order and duplicates are kept, so comparing the result also catches an event sent twice or out
// of turn; parameters are dropped.
std::vector<std::string> Names(const QuilloTest::GameDataRecorder& r) {
    std::vector<std::string> out;
    for (const auto& a : r.analytics) out.push_back(a.name);
    return out;
}

class SpecialAnalytics : public QuilloTest::GameProcessFixture {
protected:
    // The scene is registered with the recorder only after Launch, and again after every relaunch
    // in RelaunchWithScene.
    void SetUp() override {
        ProcessFixture::SetUp();
        Launch();
        recorder.RegisterGameScene(world());
    }
    // The action is static and would carry its subscribers into the next test if it were not reset
    // here.
    void TearDown() override {
        GameManager::ActivateTimerForSaveGamePlayProgressAction.Reset();
        ProcessFixture::TearDown();
    }
    void RelaunchWithScene() {
        Relaunch();
        recorder.RegisterGameScene(world());
    }
    // One call to CheckPlayTimeEvent counts as one second of play. The engine clock does not move,
    // so play time and calendar time can be tested apart.
    void Seconds(int n) {
        for (int i = 0; i < n; ++i) SpecialAnalyticsManager::CheckPlayTimeEvent();
    }

    QuilloTest::GameDataRecorder recorder;
};

}  // namespace

TEST_F(SpecialAnalytics, FirstLaunchIsStoredOnceAndKept) {
    const Engine::DateTime first = SpecialAnalyticsManager::FirstTimeLaunchGame();
    EXPECT_EQ(first, Engine::Clock::Now());
    EXPECT_EQ(SaveManager::Load<Engine::DateTime>(SaveKeys::FirstTimeLaunchGame, {}), first);
    // Three days pass before the restart, so a launch that stored the date again would give a
    // different value.
    Engine::Clock::Advance(3 * 24 * 3600);
    RelaunchWithScene();
    EXPECT_EQ(SpecialAnalyticsManager::FirstTimeLaunchGame(), first);
}

TEST_F(SpecialAnalytics, EachPlayTimeMilestoneIsSentOncePerInstallation) {
    Seconds(9);
    EXPECT_FALSE(SaveManager::Exists(SaveKeys::TotalPlayGameTime));  // saved every ten seconds
    Seconds(1);
    EXPECT_EQ(SaveManager::Load<int>(SaveKeys::TotalPlayGameTime, 0), 10);

    // The total is planted just below the 500 threshold: one second gives 499 and sends nothing,
    // three more give 502 and cross it once. The stored total stays at 500 because no later save
    // is due yet.
    SaveManager::Save<int>(SaveKeys::TotalPlayGameTime, 498);
    RelaunchWithScene();
    Seconds(1);
    EXPECT_TRUE(recorder.analytics.empty());
    Seconds(3);
    EXPECT_EQ(Names(recorder), std::vector<std::string>{"playtime_500"});
    EXPECT_TRUE(SaveManager::Load<bool>(SaveKeys::Playtime500EventActivated, false));
    EXPECT_EQ(SaveManager::Load<int>(SaveKeys::TotalPlayGameTime, 0), 500);  // saved with the milestone

    // Past two thresholds at once (a total carried from an older build): both go, in order.
    SaveManager::Save<int>(SaveKeys::TotalPlayGameTime, 1099);
    RelaunchWithScene();
    Seconds(1);
    // The recorder still holds playtime_500 from the previous run. Only 800 and 1100 are new, sent
    // together when the total goes from 1099 to 1100.
    EXPECT_EQ(Names(recorder), (std::vector<std::string>{"playtime_500", "playtime_800", "playtime_1100"}));
    Seconds(20);
    RelaunchWithScene();
    Seconds(20);
    EXPECT_EQ(recorder.analytics.size(), 3u);
    // Two runs of 20 seconds on top of 1100 would give 1140; the lower bound allows for up to ten
    // seconds that were not yet stored at the relaunch.
    EXPECT_GE(SpecialAnalyticsManager::TotalPlayGameTime(), 1130);
}

TEST_F(SpecialAnalytics, LevelMilestonesCountOnlyInTheirFirstDayOrWeek) {
    // Hours are counted from the first launch and sit close to the limits: 23.9 is inside the
    // first day and 25 outside, 167.5 is inside the 168 hours of a week and 169 outside. Level 50
    // at 23 hours still gets only its week event, and level 31 is no milestone at all.
    struct Case { int level; double hours; std::vector<std::string> sent; };
    const Case cases[] = {
        {30, 23, {"level_d0_30"}},
        {30, 25, {}},
        {35, 0.5, {"level_d0_35"}},
        {40, 23.9, {"level_d0_40"}},
        {31, 1, {}},
        {50, 23, {"level_d7_50"}},
        {50, 100, {"level_d7_50"}},
        {60, 167.5, {"level_d7_60"}},
        {70, 169, {}},
        {50, 200, {}},
    };
    const Engine::DateTime first = SpecialAnalyticsManager::FirstTimeLaunchGame();
    for (const auto& c : cases) {
        {
            QuilloTest::LogCapture quiet;  // most levels' locations are not authored
            PubSubManager::Publish(LevelSetEvent{c.level});
        }
        // A tick is 100 nanoseconds, so 0.5 hours is 1800 seconds or 1.8e10 ticks. The clock is
        // set from the first launch rather than advanced, which lets a later case lie earlier in
        // time.
        Engine::Clock::Set(Engine::DateTime{first.ticks + static_cast<std::int64_t>(c.hours * 3600 * 1e7)});
        recorder.analytics.clear();
        GameDataManager::LevelComplete();
        EXPECT_EQ(Names(recorder), c.sent) << "level " << c.level << " at " << c.hours << " h";
        // Completing a level moves the game on by one, so each case has to publish its own level
        // first.
        EXPECT_EQ(GameDataManager::CurrentLevel(), c.level + 1);
    }
}

TEST_F(SpecialAnalytics, AnUnfinishedAttemptIsKeptAndReportedOnceAsClosed) {
    GameManager::EnemiesCount = 5;
    GameManager::EnemiesDead = 2;
    GameDataManager::StartLevel();
    Engine::Clock::Advance(17.9);
    SpecialAnalyticsManager::SaveCurrentGamePlayProgress(false);
    // The stored attempt already reads as a loss: 2 of 5 enemies give 40 percent, and 17.9 seconds
    // are cut to 17, not rounded up.
    auto kept = SaveManager::Load<std::optional<CurrentGamePlayProgress>>(SaveKeys::CurrentGamePlayProgress, {});
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Result, "lose");
    EXPECT_EQ(kept->Progress, 40);
    EXPECT_EQ(kept->Time, 17);

    // Reporting turns the stored "lose" into "game_closed" and clears the entry, which is why the
    // second check below adds nothing.
    SpecialAnalyticsManager::CheckCurrentGamePlayProgress();
    ASSERT_EQ(recorder.analytics.size(), 1u);
    const auto& r = recorder.analytics[0];
    EXPECT_EQ(r.name, "level_finish");
    EXPECT_EQ(r.parameters, (nlohmann::json{{"level_number", 1}, {"level_name", "level_1"}, {"level_count", 1},
                                             {"result", "game_closed"}, {"time", 17}, {"progress", 40},
                                             {"continue", 0}, {"level_loop", 1}, {"level_type", "normal"}}));
    SpecialAnalyticsManager::CheckCurrentGamePlayProgress();
    EXPECT_EQ(recorder.analytics.size(), 1u);

    // A finished attempt leaves nothing to report.
    SpecialAnalyticsManager::SaveCurrentGamePlayProgress(false);
    GameDataManager::LevelFailed();
    SpecialAnalyticsManager::CheckCurrentGamePlayProgress();
    EXPECT_EQ(recorder.analytics.size(), 1u);
}

TEST_F(SpecialAnalytics, ADamagedKeptAttemptIsReportedAsUnreadableAndCleared) {
    // Text stands where a level number belongs, so the entry cannot be read back as an attempt. It
    // has to be cleared as well as logged, or every later check would complain again.
    SaveManager::Save<nlohmann::json>(SaveKeys::CurrentGamePlayProgress, nlohmann::json{{"Level_number", "seven"}});
    QuilloTest::LogCapture logs;
    SpecialAnalyticsManager::CheckCurrentGamePlayProgress();
    EXPECT_TRUE(recorder.analytics.empty());
    EXPECT_TRUE(logs.Contains("CurrentGamePlayProgress"));
    EXPECT_FALSE(SaveManager::Load<std::optional<CurrentGamePlayProgress>>(SaveKeys::CurrentGamePlayProgress, {}));
    logs.Clear();
    SpecialAnalyticsManager::CheckCurrentGamePlayProgress();
    EXPECT_FALSE(logs.Contains("CurrentGamePlayProgress"));
}

// ---- through the level session ----------------------------------------------------------

namespace {
class SessionAnalytics : public QuilloTest::SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        LaunchGame();
        // Two platforms with three and two enemies make the five that the forty percent case
        // relies on.
        location = Parse(LocationJson({{false, false, false}, {false, false}}));
    }
    void TearDown() override {
        // One test freezes time; a scale left at 0 would stop the frames of whatever runs next.
        Engine::Time::SetTimeScale(1);
        SessionFixture::TearDown();
    }
    // Sixty frames make a second, and adding 0.5 rounds to the nearest frame: 3.05 seconds become
    // 183 frames.
    void Advance(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    const Engine::Template* location = nullptr;
    QuilloTest::GameDataRecorder recorder;
};
}  // namespace

TEST_F(SessionAnalytics, PlayTimeRunsFromTheMenuOnAndStopsWhileTimeIsFrozen) {
    PlayLevel(3, location);
    const int before = SpecialAnalyticsManager::TotalPlayGameTime();
    // The extra 0.05 seconds carry the run safely past the third count without reaching a fourth.
    Advance(3.05);
    EXPECT_EQ(SpecialAnalyticsManager::TotalPlayGameTime(), before + 3);  // the menu shows: it counts
    Engine::Time::SetTimeScale(0);  // an advert on screen
    Advance(5);
    EXPECT_EQ(SpecialAnalyticsManager::TotalPlayGameTime(), before + 3);
    Engine::Time::SetTimeScale(1);
    Advance(1);
    EXPECT_EQ(SpecialAnalyticsManager::TotalPlayGameTime(), before + 4);
}

TEST_F(SessionAnalytics, ALevelClosedAtFortyPercentIsReportedAtTheNextLevelStart) {
    PlayLevel(3, location);
    ASSERT_EQ(GameManager::EnemiesCount, 5);
    GameDataManager::StartLevel();  // Play: the attempt is kept every 3 s from here
    GameManager::EnemyDieAction.Invoke(false);
    GameManager::EnemyDieAction.Invoke(false);
    // Just long enough for the first three-second save, made after both enemies died, so the
    // stored progress is 2 of 5.
    Advance(3.1);
    EXPECT_TRUE(recorder.analytics.empty());

    // The app is closed mid-level; the next launch builds the next session.
    QuilloTest::LogCapture quiet;
    Relaunch();
    // The location is put in place before the first frame, in which the new session starts and
    // reports the attempt left behind.
    GameDataManager::CurrentLocation = location;
    Frames(1);
    ASSERT_EQ(recorder.analytics.size(), 1u);
    EXPECT_EQ(recorder.analytics[0].name, "level_finish");
    EXPECT_EQ(recorder.analytics[0].parameters["result"], "game_closed");
    EXPECT_EQ(recorder.analytics[0].parameters["progress"], 40);
    EXPECT_EQ(recorder.analytics[0].parameters["level_number"], 3);
    EXPECT_GE(recorder.analytics[0].parameters["time"].get<int>(), 3);

    {
        QuilloTest::LogCapture quiet2;
        // Setting the level again starts another session, which must find nothing left to report.
        GameDataManager::LevelSet(LevelSetEvent{3});
    }
    GameDataManager::CurrentLocation = location;
    Frames(2);
    EXPECT_EQ(recorder.analytics.size(), 1u);  // reported once
}
