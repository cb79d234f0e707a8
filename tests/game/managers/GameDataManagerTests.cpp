/*
 * Exercises the player's progression on a fully launched process: the current level, the location
 * it maps to, game counts, rating answers and tutorial flags. Tests change state through a
 * published level event or direct static calls, then compare three places: the manager's statics,
 * the save store and the reports caught by the recorder. Levels 1 to 90 map straight to location
 * indexes 0 to 89, and later levels cycle through a configured list of location numbers. Since a
 * level jump reloads scene 0, a scene must be registered before any jump. Restarts are simulated
 * by relaunching, which shows what really came from the store.
 */
#include "game/GameProcessFixture.h"
#include "game/data/GameSounds.h"
#include "framework/bus/PubSubManager.h"
#include "framework/save/SaveManager.h"
#include "game/managers/GameDataAutomation.h"
#include "game/managers/GameDataManager.h"
#include "game/session/GameManager.h"
#include "game/managers/GameDataRecorder.h"
#include "platform/automation/Automation.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

namespace {

using Quillo::Scripts::Game::Events::LevelSetEvent;
using Quillo::Scripts::Game::Managers::GameDataManager;
using Quillo::Scripts::Game::Tasks::DailyTaskType;
using Vantor::Scripts::Systems::PubSub::PubSubManager;
using Vantor::Scripts::Systems::Save::SaveManager;

class Progression : public QuilloTest::GameProcessFixture {
protected:
    // The launch comes before the registration because the scene is registered on the world the
    // launch provides.
    void SetUp() override {
        ProcessFixture::SetUp();
        Launch();
        recorder.RegisterGameScene(world());
    }
    // One test adds a handler that captures a local counter by reference. Resetting the static
    // action here keeps it from being called after that local is gone.
    void TearDown() override {
        Quillo::Scripts::Game::Session::GameManager::ActivateTimerForSaveGamePlayProgressAction.Reset();
        ProcessFixture::TearDown();
    }
    // Scene 0 has to be known to the world in use after the relaunch, or a level jump would have
    // nothing to load.
    void RelaunchWithScene() {
        Relaunch();
        recorder.RegisterGameScene(world());
    }
    // The event takes effect before Publish returns, so callers check the new level on the next
    // line without running a frame.
    void GoToLevel(int level) { PubSubManager::Publish(LevelSetEvent{level}); }

    // Subscribes when the fixture is constructed, so it is already listening when SetUp launches
    // the game, and keeps listening across a relaunch.
    QuilloTest::GameDataRecorder recorder;
};

// Pins the defaults used when the store holds nothing, together with the data the launch must have
// loaded: the repeat list, materials, notifications, tasks and sounds.
TEST_F(Progression, FreshInstallationStartsAtLevelOneOnTheFirstLocation) {
    EXPECT_EQ(GameDataManager::CurrentLevel(), 1);
    EXPECT_EQ(GameDataManager::CurrentLocationIndex(), 0);
    EXPECT_EQ(GameDataManager::TotalNumberOfGames(), 0);
    ASSERT_NE(GameDataManager::CurrentLocation, nullptr);
    EXPECT_EQ(GameDataManager::GetLevelLoop(), 1);
    EXPECT_TRUE(GameDataManager::CanShowRateUs());
    EXPECT_FALSE(GameDataManager::RateUsShowed());
    EXPECT_EQ(GameDataManager::LastTimeRateUsFiveStarsDate(), Engine::DateTime::MinValue());
    EXPECT_FALSE(GameDataManager::PropaneTutorialActivated());
    EXPECT_FALSE(GameDataManager::BoxTutorialActivated());
    // Exact equality works because the engine clock does not move between the launch and this
    // check.
    EXPECT_EQ(GameDataManager::StartGameTime, Engine::Clock::Now());
    EXPECT_EQ(GameDataManager::LocationsAfterEndGame.size(), 30u);
    EXPECT_NE(GameDataManager::MaterialsPlatformsData, nullptr);
    ASSERT_NE(GameDataManager::NotificationsData, nullptr);
    EXPECT_GE(GameDataManager::NotificationsData->defaultNotifications.size(), 4u);
    EXPECT_EQ(GameDataManager::Tasks.size(), 15u);
    for (const auto& [type, task] : GameDataManager::Tasks) {
        // A task must be filed under the type it reports itself, or a lookup by type would return
        // the wrong one.
        EXPECT_EQ(task->DailyTaskType(), type);
        EXPECT_FALSE(task->_taskInfos.empty()) << Quillo::Scripts::Game::Tasks::ToString(type);
    }
    // Every one of the 18 effects, with the trailing space of "Let's go".
    for (const auto* clip : {&Quillo::Scripts::Game::Data::GameSounds::BalloonAudio, &Quillo::Scripts::Game::Data::GameSounds::ButtonAudio, &Quillo::Scripts::Game::Data::GameSounds::FireworksAudio,
                             &Quillo::Scripts::Game::Data::GameSounds::LevelCompleteAudio, &Quillo::Scripts::Game::Data::GameSounds::LevelFailAudio,
                             &Quillo::Scripts::Game::Data::GameSounds::OpenSkinAudio, &Quillo::Scripts::Game::Data::GameSounds::RandomizerAudio,
                             &Quillo::Scripts::Game::Data::GameSounds::RobotExplosionAudio, &Quillo::Scripts::Game::Data::GameSounds::ShootRopeAudio,
                             &Quillo::Scripts::Game::Data::GameSounds::SkinButtonAudio, &Quillo::Scripts::Game::Data::GameSounds::LetsGoAudio,
                             &Quillo::Scripts::Game::Data::GameSounds::RopeConnectAudio, &Quillo::Scripts::Game::Data::GameSounds::BossDamage,
                             &Quillo::Scripts::Game::Data::GameSounds::ElectrocutingAudio, &Quillo::Scripts::Game::Data::GameSounds::TrampolineAudio,
                             &Quillo::Scripts::Game::Data::GameSounds::MachineGunAudio, &Quillo::Scripts::Game::Data::GameSounds::CatapultAudio,
                             &Quillo::Scripts::Game::Data::GameSounds::RobotCollision})
        EXPECT_NE(*clip, nullptr);
    // The trailing space is part of the asset's name, so trimming it would break the match.
    EXPECT_EQ(Quillo::Scripts::Game::Data::GameSounds::LetsGoAudio->name(), "KX_Lets_Go ");
}

TEST_F(Progression, LevelsPastTheAuthoredOnesRepeatTheConfiguredList) {
    // A three-entry list keeps the arithmetic short. It holds location numbers counted from 1, so
    // entry 3 stands for index 2.
    GameDataManager::LocationsAfterEndGame = {3, 5, 8};
    struct Case { int level, index, loop; };
    // Past level 90 the position is (level - 91) modulo the list size, and the loop is 2 plus the
    // whole passes already done. Level 93 has offset 2, giving entry 8, index 7, loop 2. Level 300
    // has offset 209: 209 % 3 is 2, again index 7, and 209 / 3 is 69, so loop 71. Level 301 wraps
    // to index 2 and loop 72.
    const Case cases[] = {
        {1, 0, 1},  {2, 1, 1},  {90, 89, 1}, {91, 2, 2}, {92, 4, 2}, {93, 7, 2},
        {94, 2, 3}, {95, 4, 3}, {96, 7, 3},  {97, 2, 4}, {300, 7, 71}, {301, 2, 72},
    };
    for (const Case& c : cases) {
        GoToLevel(c.level);
        EXPECT_EQ(GameDataManager::CurrentLevel(), c.level);
        EXPECT_EQ(GameDataManager::CurrentLocationIndex(), c.index) << "level " << c.level;
        // The index stored by the jump and the one computed from the level alone must agree, so
        // both are checked against the same number.
        EXPECT_EQ(GameDataManager::LocationIndexForLevel(c.level), c.index) << "level " << c.level;
        EXPECT_EQ(GameDataManager::GetLevelLoop(), c.loop) << "level " << c.level;
    }
}

TEST_F(Progression, CompletingLevelNinetyMovesToTheFirstListedLocation) {
    const auto& list = GameDataManager::LocationsAfterEndGame;
    GoToLevel(90);
    // Crosses the boundary by finishing level 90 rather than by jumping, so the switch from direct
    // mapping to the list is also covered on this path.
    GameDataManager::LevelComplete();
    EXPECT_EQ(GameDataManager::CurrentLevel(), 91);
    EXPECT_EQ(GameDataManager::CurrentLocationIndex(), list.front() - 1);
    EXPECT_EQ(GameDataManager::GetLevelLoop(), 2);
    // With the 30-entry list: 120 is the last of the second pass, 121 starts the third.
    GoToLevel(120);
    EXPECT_EQ(GameDataManager::CurrentLocationIndex(), list.back() - 1);
    EXPECT_EQ(GameDataManager::GetLevelLoop(), 2);
    GoToLevel(121);
    EXPECT_EQ(GameDataManager::CurrentLocationIndex(), list.front() - 1);
    EXPECT_EQ(GameDataManager::GetLevelLoop(), 3);
}

// With nothing to repeat, a modulo by the list size would divide by zero. The result falls back to
// index 89, the last direct one, and a log line tells why; level 90 never needs the list and gives
// 89 either way.
TEST_F(Progression, AnEmptyRepeatListKeepsTheLastLocationInsteadOfFailing) {
    GameDataManager::LocationsAfterEndGame.clear();
    QuilloTest::LogCapture logs;
    EXPECT_EQ(GameDataManager::LocationIndexForLevel(91), 89);
    EXPECT_TRUE(logs.Contains("\"LocationsAfterEndGame\" is empty"));
    EXPECT_EQ(GameDataManager::LocationIndexForLevel(90), 89);
}

// A location counts as complete on every tenth level, judged by the level just finished and not by
// the one that follows. Finishing 9 moves to 10 but reports only the level, while finishing 10
// reports both.
TEST_F(Progression, CompletingALevelReportsTheRightTaskKinds) {
    struct Case { int completed; std::vector<DailyTaskType> reported; };
    const Case cases[] = {
        {1, {DailyTaskType::CompleteLevel}},
        {9, {DailyTaskType::CompleteLevel}},
        {10, {DailyTaskType::CompleteLevel, DailyTaskType::CompleteLocation}},
        {11, {DailyTaskType::CompleteLevel}},
        {20, {DailyTaskType::CompleteLevel, DailyTaskType::CompleteLocation}},
        {100, {DailyTaskType::CompleteLevel, DailyTaskType::CompleteLocation}},
    };
    for (const Case& c : cases) {
        GoToLevel(c.completed);
        // Drops what earlier cases and the jump itself may have reported, so only the completion
        // below is measured.
        recorder.tasks.clear();
        GameDataManager::LevelComplete();
        // The fallback of 0 is not a valid level, so a missing key cannot pass for a saved one.
        EXPECT_EQ(SaveManager::Load<int>("CurrentLevel", 0), c.completed + 1);
        std::vector<DailyTaskType> kinds;
        for (const auto& [type, amount] : recorder.tasks) {
            kinds.push_back(type);
            EXPECT_EQ(amount, 1);
        }
        // Comparing whole vectors also fixes the order: the level is reported before the location.
        EXPECT_EQ(kinds, c.reported) << "completing level " << c.completed;
    }
}

TEST_F(Progression, LevelSetBelowOneOnlyLogs) {
    GoToLevel(7);
    // Taken after the valid jump, which reloads the scene itself, so any further load must come
    // from the rejected levels.
    const int loads = recorder.sceneLoads;
    for (int level : {0, -3}) {
        // A new capture per value, so each bad level has to log exactly once on its own.
        QuilloTest::LogCapture logs;
        GoToLevel(level);
        EXPECT_EQ(logs.Count("Pls set current location"), 1) << level;
        EXPECT_EQ(GameDataManager::CurrentLevel(), 7);
        EXPECT_EQ(SaveManager::Load<int>("CurrentLevel", 0), 7);
        EXPECT_EQ(recorder.sceneLoads, loads);
    }
}

// A jump must leave nothing of the old level running. The delayed call is queued before the jump,
// and the frames at the end give it the chance to fire if it had been left pending.
TEST_F(Progression, LevelSetSavesStopsTweensAndReloadsTheGameScene) {
    bool tweenRan = false;
    Engine::Tweens::DelayedCall(0.1f, [&] { tweenRan = true; });
    QuilloTest::LogCapture logs;
    GoToLevel(12);
    EXPECT_EQ(recorder.sceneLoads, 1);
    EXPECT_NE(world().Find("Game Scene"), nullptr);
    EXPECT_EQ(SaveManager::Load<int>("CurrentLevel", 0), 12);
    EXPECT_EQ(SaveManager::Load<int>("CurrentLocationIndex", 0), 11);
    EXPECT_NE(GameDataManager::CurrentLocation, nullptr);
    // The capture was opened before the jump, so a failed load of the location would have left its
    // path in the log.
    EXPECT_FALSE(logs.Contains("Locations/Location 12")) << "location 12 did not load";
    Frames(30);
    EXPECT_FALSE(tweenRan);
}

TEST_F(Progression, StartLevelCountsGamesAndStartsTheProgressTimer) {
    int timerStarts = 0;
    Quillo::Scripts::Game::Session::GameManager::ActivateTimerForSaveGamePlayProgressAction.Add(
        Engine::HandlerKey::Token(this, 1), [&] { ++timerStarts; });
    GameDataManager::Revive();
    GameDataManager::Revive();
    EXPECT_EQ(GameDataManager::ReviveCount, 2);
    // Moves the clock away from the launch time, so StartLevelTime can only match if StartLevel
    // set it.
    Engine::Clock::Advance(3600);
    GameDataManager::StartLevel();
    // A second start without finishing the first still counts as a game and starts the timer
    // again, hence 2 for both.
    GameDataManager::StartLevel();
    EXPECT_EQ(GameDataManager::ReviveCount, 0);
    EXPECT_EQ(GameDataManager::TotalNumberOfGames(), 2);
    EXPECT_EQ(GameDataManager::StartLevelTime, Engine::Clock::Now());
    EXPECT_EQ(timerStarts, 2);
    GameDataManager::LevelFailed();
    // Failing keeps the player on the same level.
    EXPECT_EQ(GameDataManager::CurrentLevel(), 1);
}

TEST_F(Progression, RateUsAnswersReportTheirReasonAndSaveTheFlags) {
    struct Step { int stars; const char* reason; bool canShowAfter; };
    // Zero stars means the popup was closed without a rating. The first answer is reported as
    // "new_player" and later ones as "daily_retry"; closing keeps the popup available, while the
    // four-star rating ends it.
    const Step steps[] = {{0, "new_player", true}, {0, "daily_retry", true}, {4, "daily_retry", false}};
    Engine::DateTime lastClose{};
    for (const Step& s : steps) {
        // Gives each step its own time, so a rating that wrongly moved the retry date would differ
        // from lastClose.
        Engine::Clock::Advance(60);
        GameDataManager::ActivateRateUs(s.stars);
        if (s.stars == 0) lastClose = Engine::Clock::Now();
        // Stops the test here when nothing was recorded, since back() on an empty vector is
        // undefined.
        ASSERT_FALSE(recorder.analytics.empty());
        const auto& r = recorder.analytics.back();
        EXPECT_EQ(r.name, "rate_us");
        EXPECT_EQ(r.parameters.at("rate_result"), s.stars);
        EXPECT_EQ(r.parameters.at("show_reason"), s.reason);
        EXPECT_EQ(GameDataManager::CanShowRateUs(), s.canShowAfter);
        EXPECT_EQ(SaveManager::Load<bool>("CanShowRateUs", true), s.canShowAfter);
        EXPECT_TRUE(SaveManager::Load<bool>("RateUsShowed", false));
        // Only a close moves the retry clock; a rating leaves it where the last close put it.
        EXPECT_EQ(GameDataManager::LastTimeRateUsFiveStarsDate(), lastClose);
    }
    // One event per answer, with no extra ones from launch or saving.
    EXPECT_EQ(recorder.analytics.size(), 3u);
}

TEST_F(Progression, TutorialFlagsAreSavedAndReported) {
    GameDataManager::ActivatePropaneTutorial();
    GameDataManager::ActivateBoxTutorial();
    // The entries are read by index below, so the test must end here if the count is wrong.
    ASSERT_EQ(recorder.analytics.size(), 2u);
    EXPECT_EQ(recorder.analytics[0].name, "tutorial");
    EXPECT_EQ(recorder.analytics[0].parameters.at("step_name"), "propane_tutorial");
    EXPECT_EQ(recorder.analytics[1].parameters.at("step_name"), "box_tutorial");
    EXPECT_TRUE(SaveManager::Load<bool>("PropaneTutorialActivated", false));
    EXPECT_TRUE(SaveManager::Load<bool>("BoxTutorialActivated", false));
}

TEST_F(Progression, EverythingSurvivesARestart) {
    // Sets up one change of each saved kind, plus a revive that should be lost. Completing 93
    // leads to level 94, which lies in the repeated part, so the restored index is not simply the
    // level minus one.
    GoToLevel(93);
    GameDataManager::LevelComplete();
    GameDataManager::StartLevel();
    GameDataManager::Revive();
    GameDataManager::ActivateRateUs(0);
    const Engine::DateTime closedAt = Engine::Clock::Now();
    GameDataManager::ActivatePropaneTutorial();
    const int index = GameDataManager::CurrentLocationIndex();

    // Separates the old session from the new one in time: StartGameTime must be taken anew, while
    // the date of the last close must still be the earlier one.
    Engine::Clock::Advance(120);
    RelaunchWithScene();
    EXPECT_EQ(GameDataManager::CurrentLevel(), 94);
    EXPECT_EQ(GameDataManager::CurrentLocationIndex(), index);
    EXPECT_EQ(GameDataManager::TotalNumberOfGames(), 1);
    EXPECT_EQ(GameDataManager::ReviveCount, 0);  // per attempt, never saved
    EXPECT_TRUE(GameDataManager::RateUsShowed());
    EXPECT_TRUE(GameDataManager::CanShowRateUs());
    EXPECT_EQ(GameDataManager::LastTimeRateUsFiveStarsDate(), closedAt);
    EXPECT_TRUE(GameDataManager::PropaneTutorialActivated());
    EXPECT_FALSE(GameDataManager::BoxTutorialActivated());
    EXPECT_EQ(GameDataManager::StartGameTime, Engine::Clock::Now());
    // The next answer counts as a retry, so the popup's history came back too.
    GameDataManager::ActivateRateUs(5);
    EXPECT_EQ(recorder.analytics.back().parameters.at("show_reason"), "daily_retry");
}

// The statics still hold level 40 when the store is wiped, so the relaunch has to overwrite them
// with defaults rather than keep what is in memory.
TEST_F(Progression, AfterAResetOfTheStoreTheNextLaunchIsFresh) {
    GoToLevel(40);
    GameDataManager::ActivateBoxTutorial();
    SaveManager::DeleteAll();
    RelaunchWithScene();
    EXPECT_EQ(GameDataManager::CurrentLevel(), 1);
    EXPECT_EQ(GameDataManager::CurrentLocationIndex(), 0);
    EXPECT_FALSE(GameDataManager::BoxTutorialActivated());
    EXPECT_EQ(GameDataManager::TargetLevelForSpecialEnemySkin(), 5);
}

TEST_F(Progression, AutomationStateShowsTheLevelAndItsLocation) {
    using Engine::Automation;
    Automation::Reset();
    Automation::RegisterEngineCommands();
    Automation::SetWorldProvider([this] { return &world(); });
    Quillo::Scripts::Game::Managers::RegisterGameDataAutomation();
    std::vector<Automation::Json> replies;
    // The writer receives events as well as command replies. Lines with an "event" key are left
    // out, so the count below covers answers to the one command only.
    Automation::SetWriter([&](const std::string& line) {
        auto j = Automation::Json::parse(line);
        if (!j.contains("event")) replies.push_back(j);
    });
    // Level 91 is the first whose index comes from the list, so a reply that merely subtracted one
    // from the level would give 90 and not the listed location.
    GoToLevel(91);
    ASSERT_TRUE(Automation::RunLine(R"({"cmd":"state"})"));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].at("level"), 91);
    EXPECT_EQ(replies[0].at("locationIndex"), GameDataManager::LocationsAfterEndGame.front() - 1);
    Automation::Reset();
}

}  // namespace
