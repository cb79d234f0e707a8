/*
 * Checks what a level session does with a location template: which platforms it switches on, whom
 * it counts, when it calls the level a boss fight, and what it logs when nothing can be built. The
 * tests mostly go through PlayLevel, which sets the level, stores the template in
 * GameDataManager::CurrentLocation and runs the one frame on which the new session builds it.
 * Results are then read from GameManager's static counters and flags, which outlive a single
 * session, so several tests look at when they are cleared. Deaths are raised by invoking
 * EnemyDieAction directly, without a fight.
 */
#include "game/session/SessionFixture.h"
#include "game/data/GameSounds.h"

#include "game/enemy/EnemyController.h"
#include "game/locations/LocationManager.h"
#include "game/session/LevelMoney.h"
#include "game/managers/GameDataReports.h"
#include "game/session/SessionLinks.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderSettings.h"

#include <gtest/gtest.h>

namespace {

using QuilloTest::SessionFixture;
using Quillo::Scripts::Game::Locations::LocationManager;
using Quillo::Scripts::Game::Locations::LocationType;
using Quillo::Scripts::Game::Session::SessionLinks;

// Launches the whole game before each test and keeps one parsed location with a boss at hand for
// the tests that need a known set of platforms.
class LevelSession : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        LaunchGame();
        bossLocation = ParseFile("tests/game/session/data/Boss Location.json");
        ASSERT_NE(bossLocation, nullptr);
    }
    // Borrowed from the fixture's templates list, which owns each parsed template through a
    // unique_ptr, so the pointer stays good while later Parse calls grow the list.
    const Engine::Template* bossLocation = nullptr;
};

TEST_F(LevelSession, TheRealFirstLocationIsBuiltUnderTheSessionWithNoErrors) {
    // The capture begins after SetUp has launched the game, so the lines checked at the end are
    // those of the two frames that follow.
    QuilloTest::LogCapture logs;
    Frames(2);
    GameManager* session = Session();
    ASSERT_NE(session, nullptr);
    ASSERT_TRUE(session->location);
    EXPECT_EQ(session->location->transform()->parent(), session->transform());
    // The gas-bottle lesson: one robot, then the finish.
    EXPECT_EQ(session->location->Platforms.size(), 2u);
    EXPECT_EQ(GameManager::EnemiesCount, 1);
    EXPECT_FALSE(GameManager::IsBossFightLevel);
    for (const auto& l : logs.lines()) EXPECT_NE(l.level, Engine::LogLevel::Error) << l.text;
}

// The deciding platform is counted from the end, because the last one is the finish. With three
// platforms it is the middle one, with two it is the first, and a boss anywhere else leaves the
// flag false.
TEST_F(LevelSession, BossFightIsDecidedByTheSecondToLastPlatformOnly) {
    struct Case { const char* what; std::vector<std::vector<bool>> platforms; bool bossFight; };
    const Case cases[] = {
        {"boss on the second-to-last of three", {{false}, {true}, {false}}, true},
        {"boss only on the last", {{false}, {false}, {true}}, false},
        {"boss only on the first of three", {{true}, {false}, {false}}, false},
        {"no boss at all", {{false}, {false, false}, {false}}, false},
        {"two platforms, boss on the first", {{true}, {}}, true},
        {"boss among others on the second-to-last of four", {{}, {}, {false, true, false}, {false}}, true},
    };
    for (const Case& c : cases) {
        PlayLevel(5, Parse(LocationJson(c.platforms)));
        EXPECT_EQ(GameManager::IsBossFightLevel, c.bossFight) << c.what;
    }
}

// Of the four platforms only the first two start active. The count of 6 is more than the 2 + 1
// enemies on those two, so enemies waiting on switched-off platforms belong to the total as well.
TEST_F(LevelSession, FarPlatformsAreSwitchedOffAndOnlyLiveEnemiesAreCounted) {
    PlayLevel(4, bossLocation);
    GameManager* session = Session();
    ASSERT_TRUE(session && session->location);
    const auto& platforms = session->location->Platforms;
    ASSERT_EQ(platforms.size(), 4u);
    const bool expectedActive[] = {true, true, false, false};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(platforms[i]->gameObject()->activeSelf(), expectedActive[i]) << i;
    // An enemy inactive or switched off in the template is not part of the level.
    EXPECT_EQ(platforms[0]->Enemies.size(), 2u);
    EXPECT_EQ(platforms[1]->Enemies.size(), 1u);
    EXPECT_EQ(GameManager::EnemiesCount, 6);
    EXPECT_TRUE(GameManager::IsBossFightLevel);
    ASSERT_TRUE(session->finishPlatform);
    // The finish is the last platform, index 3 of four, even though it is still switched off at
    // this point.
    EXPECT_EQ(session->finishPlatform.get(), platforms[3]->transform());
}

// Ordinary robots and bosses are counted apart, and the two counters together must reach
// EnemiesCount. The win pays 50 + 5 * 10 + 1 * 30 = 130, and a loss leaves out the 50, giving 80.
TEST_F(LevelSession, KillingEveryoneOfSixWithOneBossCountsFivePlusOneAndPays130) {
    PlayLevel(4, bossLocation);
    int barRedraws = 0;
    // The bar is redrawn once per death, boss or not, so six invocations must give six calls.
    GameManager::UpdateBar.Add(Engine::HandlerKey::Token(this, 1), [&] { ++barRedraws; });
    for (bool isBoss : {false, false, false, true, false, false}) GameManager::EnemyDieAction.Invoke(isBoss);
    EXPECT_EQ(GameManager::EnemiesCount, 6);
    EXPECT_EQ(GameManager::EnemiesDead, 5);
    EXPECT_EQ(GameManager::BossesDead, 1);
    EXPECT_EQ(barRedraws, 6);
    EXPECT_EQ(GameManager::EnemiesDead + GameManager::BossesDead, GameManager::EnemiesCount);
    EXPECT_EQ(Quillo::Scripts::Game::Session::LevelMoney::Won(), 130);
    EXPECT_EQ(Quillo::Scripts::Game::Session::LevelMoney::Lost(), 80);
}

// Runs without the fixture because the sums depend only on the two arguments. A robot is worth 10
// and a boss 30: three robots and one boss give 60 for a loss and 110 for a win.
TEST(LevelMoneyRule, AWinPaysFiftyAndTheKillsALossOnlyTheKills) {
    using Quillo::Scripts::Game::Session::LevelMoney;
    struct Case { int robots, bosses, won, lost; };
    for (const Case c : {Case{0, 0, 50, 0}, Case{1, 0, 60, 10}, Case{3, 1, 110, 60}, Case{5, 1, 130, 80}, Case{0, 2, 110, 60}}) {
        EXPECT_EQ(LevelMoney::ForWin(c.robots, c.bosses), c.won) << c.robots << " robots, " << c.bosses << " bosses";
        EXPECT_EQ(LevelMoney::ForLoss(c.robots, c.bosses), c.lost) << c.robots << " robots, " << c.bosses << " bosses";
    }
}

TEST_F(LevelSession, ABossDeathSetsOffFireworksAtTheFinishAndTheSoundThreeTimesASecondApart) {
    PlayLevel(4, bossLocation);
    // The plays can only be read back from the null backend, so the test stops here if another one
    // is current.
    auto* audio = dynamic_cast<Engine::NullAudioBackend*>(&Engine::AudioBackend::Current());
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(Quillo::Scripts::Game::Data::GameSounds::FireworksAudio);
    // Drops what was played while the level was being built, so that only sounds after the boss's
    // death are looked at.
    audio->ClearRecord();
    Engine::Transform* fireworksAt = nullptr;
    SessionLinks::FireworkAction.Add(Engine::HandlerKey::Token(this, 1), [&](Engine::Transform* t) { fireworksAt = t; });

    GameManager::EnemyDieAction.Invoke(true);
    Frames(3 * 60);

    EXPECT_EQ(fireworksAt, Session()->finishPlatform.get());
    std::vector<double> times;
    for (const auto& p : audio->plays())
        if (p.clip == Quillo::Scripts::Game::Data::GameSounds::FireworksAudio->name()) {
            times.push_back(p.time);
            EXPECT_FLOAT_EQ(p.volume, 1.f);
        }
    // Must stop the test on a wrong count, since the next lines index up to times[2].
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[1] - times[0], 1.0, 0.05);
    EXPECT_NEAR(times[2] - times[1], 1.0, 0.05);
    // A boss's death raises only the boss counter.
    EXPECT_EQ(GameManager::EnemiesDead, 0);
    EXPECT_EQ(GameManager::BossesDead, 1);
}

TEST_F(LevelSession, EveryLevelHandsItsBuiltLocationToTheMovement) {
    for (const int level : {1, 3, 12}) {
        LocationManager* moved = nullptr;
        // Registered before PlayLevel, because the location is built and handed over during the
        // frame PlayLevel runs. The pointer starts as null in each round, so a location from the
        // previous level cannot satisfy the check.
        SessionLinks::InitializePlayerMoveAction.Set(Engine::HandlerKey::Token(this, 2), [&](LocationManager* l) { moved = l; });
        PlayLevel(level, bossLocation);
        LocationManager* built = Session()->location.get();
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(moved, built) << "level " << level;
    }
}

TEST_F(LevelSession, SkyFogAndKindComeFromTheLocationsData) {
    struct Case { const char* data; LocationType type; };
    for (const Case c : {Case{"Locations Data/Port", LocationType::Port}, Case{"Locations Data/City", LocationType::City},
                         Case{"Locations Data/Airport", LocationType::Airport}}) {
        PlayLevel(6, Parse(LocationJson({{false}, {false}}, c.data)));
        auto data = Engine::Resources::Load<Quillo::Scripts::Game::Data::LocationData>(c.data);
        ASSERT_TRUE(data.ok()) << data.error;
        EXPECT_EQ(GameManager::LocationData, data.value) << c.data;
        EXPECT_EQ(GameManager::LocationType, c.type) << c.data;
        // Compares addresses: the sky must be the very material held by the loaded data. A null
        // skybox also fails here, before the next line dereferences it.
        ASSERT_EQ(Engine::RenderSettings::skybox(), &data.value->skyBox.material()) << c.data;
        EXPECT_TRUE(Engine::RenderSettings::skybox()->IsSky()) << c.data;
        EXPECT_EQ(Engine::RenderSettings::fogColor(), data.value->fogColor) << c.data;
        EXPECT_TRUE(Engine::RenderSettings::fog());
    }
}

// Does PlayLevel's steps by hand to look between them. Right after LevelSet the finish flag is
// already down while the old death count of 1 is still there; the count drops to 0 only on the
// frame that builds the location.
TEST_F(LevelSession, AnewSessionClearsTheCountersAndAGoneOneIsNotCalled) {
    PlayLevel(4, bossLocation);
    GameManager::EnemyDieAction.Invoke(false);
    GameManager::IsFinish = true;
    // The next level's session: counters cleared at its build, the finish flag when created.
    GameDataManager::LevelSet(Quillo::Scripts::Game::Events::LevelSetEvent{5});
    EXPECT_FALSE(GameManager::IsFinish);
    EXPECT_EQ(GameManager::EnemiesDead, 1);
    GameDataManager::CurrentLocation = bossLocation;
    Frames(1);
    EXPECT_EQ(GameManager::EnemiesDead, 0);
    // With the scene gone, a late death reaches nothing.
    Vantor::Scripts::Systems::Core::AppProcess::World().DestroyImmediate(Session()->gameObject());
    // The counter stays at 0 because the destroyed session no longer answers the action, and
    // invoking it must not touch the dead object.
    GameManager::EnemyDieAction.Invoke(true);
    GameManager::ActivateTimerForSaveGamePlayProgressAction.Invoke();
    EXPECT_EQ(GameManager::BossesDead, 0);
}

TEST_F(LevelSession, ARelaunchStartsWithCleanSessionStatics) {
    PlayLevel(4, bossLocation);
    GameManager::EnemyDieAction.Invoke(true);
    GameManager::ReviveAction.Add(Engine::HandlerKey::Token(this, 1), [] {});
    Relaunch();
    EXPECT_EQ(GameManager::EnemiesCount, 0);
    EXPECT_EQ(GameManager::BossesDead, 0);
    EXPECT_FALSE(GameManager::IsBossFightLevel);
    EXPECT_EQ(GameManager::LocationData, nullptr);
    EXPECT_FALSE(GameManager::ReviveAction.Contains(Engine::HandlerKey::Token(this, 1)));
    // The test's own handler is gone, and the one that remains was not added by this test.
    EXPECT_EQ(GameManager::ReviveAction.Count(), 1u);
}

TEST_F(LevelSession, ALocationTooShortOrMissingIsReportedAndBuildsNothingWrong) {
    {
        QuilloTest::LogCapture logs;
        // A single platform has no second-to-last, so its boss does not make a boss fight, yet
        // that enemy is still counted.
        PlayLevel(7, Parse(LocationJson({{true}})));
        EXPECT_FALSE(GameManager::IsBossFightLevel);
        EXPECT_EQ(GameManager::EnemiesCount, 1);
        EXPECT_TRUE(logs.Contains("needs at least two platforms, it has 1"));
    }
    {
        QuilloTest::LogCapture logs;
        // The session itself exists without a template; only its location stays empty.
        PlayLevel(8, nullptr);
        EXPECT_FALSE(Session()->location);
        EXPECT_TRUE(logs.Contains("there is no location to build for level 8"));
    }
    {
        QuilloTest::LogCapture logs;
        PlayLevel(9, Parse(R"({"name": "Bare"})", "Bare.json"));
        EXPECT_FALSE(Session()->location);
        EXPECT_TRUE(logs.Contains("\"Bare.json\" has no LocationManager"));
    }
}

// A level that cannot be built (no template, a root without a LocationManager, a location
// without platforms) starts from clean flags, builds nothing and still reports the attempt
// the player abandoned before it.
TEST_F(LevelSession, ALevelThatCannotBeBuiltClearsTheLastLevelsFlagsAndStillReportsTheClosedAttempt) {
    // An empty json string stands for passing a null template, see the PlayLevel call below.
    struct Case { const char* what; std::string json; };
    const Case cases[] = {
        {"no template", ""},
        {"no LocationManager", R"({"name": "Bare", "children": [{"name": "Enemy", "components": [{"type": "EnemyController"}]}]})"},
        {"no platforms", R"({"name": "Empty", "components": [{"type": "LocationManager", "locationData": "Locations Data/City"}]})"},
    };
    std::vector<std::string> reports;
    Quillo::Scripts::Game::Managers::GameDataReports::OnAnalyticsSent.Add(
        Engine::HandlerKey::Token(this, 3),
        [&](const Quillo::Scripts::Game::Managers::AnalyticsEventRecord& r) {
            // A report without a result becomes its name and a bare colon, so an unexpected one
            // still shows up in the exact comparison below.
            reports.push_back(r.name + ":" + r.parameters.value("result", ""));
        });
    for (const Case& c : cases) {
        // The last level was a boss fight, played and left mid-level.
        PlayLevel(4, bossLocation);
        // Makes sure the flags are really set first; otherwise the checks for false further down
        // would pass even if nothing had been cleared.
        ASSERT_TRUE(GameManager::IsBossFightLevel);
        ASSERT_TRUE(GameManager::IsLevelBuilt);
        // Opens the attempt that the next PlayLevel abandons, which is what produces the
        // game_closed report.
        GameDataManager::StartLevel();
        GameManager::EnemyDieAction.Invoke(false);
        Frames(2);
        // Forgets the reports of building and starting the boss level, leaving only those caused
        // by the switch to the broken one.
        reports.clear();

        QuilloTest::LogCapture logs;
        PlayLevel(11, c.json.empty() ? nullptr : Parse(c.json, std::string(c.what) + ".json"));
        EXPECT_FALSE(GameManager::IsLevelBuilt) << c.what;
        EXPECT_FALSE(GameManager::IsBossFightLevel) << c.what;
        EXPECT_EQ(GameManager::EnemiesCount, 0) << c.what;
        EXPECT_EQ(GameManager::EnemiesDead, 0) << c.what;
        EXPECT_EQ(GameManager::LocationData, nullptr) << c.what;
        // The type falls back to Port even for the case whose root names the City data, so a
        // location that is refused leaves none of its data behind.
        EXPECT_EQ(GameManager::LocationType, LocationType::Port) << c.what;
        EXPECT_FALSE(Session()->location) << c.what;
        EXPECT_FALSE(Session()->finishPlatform) << c.what;
        EXPECT_TRUE(logs.Contains("GameManager:")) << c.what << ": the failure is logged";
        // Compares the whole list, so a second report for the same attempt fails as much as a
        // missing one.
        EXPECT_EQ(reports, std::vector<std::string>{"level_finish:game_closed"}) << c.what;
        Frames(2);
        // Nothing half-built is left to walk, fight or attack.
        EXPECT_EQ(world().FindObjectsOfType<Quillo::Scripts::Game::Enemy::EnemyController>(true).size(), 0u) << c.what;
    }
    // The handler holds a reference to the local reports list and must go before that list does.
    Quillo::Scripts::Game::Managers::GameDataReports::OnAnalyticsSent.Remove(Engine::HandlerKey::Token(this, 3));
}

}  // namespace
