/*
 * Checks the authored JSON content and how the loader treats bad content. Three tests point the
 * resource root at the source tree's assets and test rules the shipped data must keep; two write
 * small JSON files to a temporary folder and load them through GameDataManager, reading the
 * captured log for the reported errors. The resource root and GameDataManager's containers are
 * static, so the fixture saves the root before a test and resets both afterwards. A test must
 * choose its root before its first load.
 */
#include "framework/bus/PubSubManager.h"
#include "framework/save/SaveManager.h"
#include "game/data/HandsData.h"
#include "game/data/LocationsAfterEndGameData.h"
#include "game/data/NotificationsData.h"
#include "game/data/SpecialEnemySkinData.h"
#include "game/data/SpecialRopeSkinData.h"
#include "game/data/TaskData.h"
#include "game/managers/GameDataManager.h"
#include "platform/assets/Resources.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

using namespace Quillo::Scripts::Game;
using Engine::Resources;

// Points the resource root somewhere for one test and puts it back.
class AssetRoot : public ::testing::Test {
protected:
    // Remembers the root in force so that TearDown can restore it, whichever folder the test
    // switches to.
    void SetUp() override { previous = Resources::Root(); }
    void TearDown() override {
        // Initialize registers bus listeners; leave the bus as the next test expects it.
        Vantor::Scripts::Systems::PubSub::PubSubManager::ResetStatics();
        // Hands, Tasks and CurrentLocation are static, so content loaded from a temporary folder
        // would otherwise still be there in the next test.
        Managers::GameDataManager::ResetStatics();
        Resources::SetRoot(previous);
    }
    void UseRealAssets() { Resources::SetRoot(QuilloTest::SourcePath("assets")); }
    // Must run before Write, which resolves its paths against the folder stored here.
    void UseFolder(const std::string& tag) {
        folder = QuilloTest::TempDir(tag);
        Resources::SetRoot(folder);
    }
    void Write(const std::string& rel, const std::string& text) {
        const auto p = std::filesystem::path(folder) / rel;
        // Creates the subfolder on first use and does nothing when it already exists, so several
        // files can go to the same one.
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream is closed at the end of this statement, so the file is complete on
        // disk before a loader reads it.
        std::ofstream(p) << text;
    }

    std::string previous, folder;
};

TEST_F(AssetRoot, TheAuthoredSkinsCoverEveryRarityWithOneStartingCommon) {
    UseRealAssets();
    auto hands = Resources::LoadAll<Data::HandsDataAsset>("Hands/*");
    ASSERT_TRUE(hands.ok()) << hands.error;
    ASSERT_GE(hands.value.size(), 12u);
    // A set drops repeats, so its size counts the distinct rarities found among the skins.
    std::set<Data::HandsRarityType> rarities;
    int startingCommons = 0, startingOthers = 0;
    for (const auto* h : hands.value) {
        rarities.insert(h->handsRarityType);
        // The conditional yields one of the two counters itself, and the increment applies to that
        // one: a starting Common raises startingCommons, a starting skin of another rarity raises
        // startingOthers.
        if (h->_unlockFromStart) (h->handsRarityType == Data::HandsRarityType::Common ? startingCommons : startingOthers)++;
    }
    EXPECT_EQ(rarities.size(), 3u);
    EXPECT_EQ(startingCommons, 1);
    EXPECT_EQ(startingOthers, 0);
}

TEST_F(AssetRoot, TheRepeatListNamesThirtyAuthoredLocations) {
    UseRealAssets();
    auto list = Resources::Load<Data::LocationsAfterEndGameData>("LocationsAfterEndGame");
    ASSERT_TRUE(list.ok()) << list.error;
    EXPECT_EQ(list.value->locationsAfterEndGame.size(), 30u);
    for (int n : list.value->locationsAfterEndGame) {
        // Locations are numbered from one here, so zero is as wrong as a number above
        // TotalLocationsCount.
        EXPECT_GE(n, 1);
        EXPECT_LE(n, Managers::GameDataManager::TotalLocationsCount);
    }
}

TEST_F(AssetRoot, SpecialSkinsAndTasksLoadWithoutErrors) {
    UseRealAssets();
    auto enemies = Resources::LoadAll<Data::SpecialEnemySkinData>("Special Enemy Skins/*");
    auto ropes = Resources::LoadAll<Data::SpecialRopeSkinData>("Special Rope Skins/*");
    auto tasks = Resources::LoadAll<Tasks::TaskData>("Daily Tasks/*");
    ASSERT_TRUE(enemies.ok()) << enemies.error;
    ASSERT_TRUE(ropes.ok()) << ropes.error;
    ASSERT_TRUE(tasks.ok()) << tasks.error;
    EXPECT_GE(enemies.value.size(), 2u);
    EXPECT_GE(ropes.value.size(), 2u);
    // Collects the distinct kinds, so that the final comparison with DailyTaskTypeCount fails when
    // a kind has no authored task.
    std::set<Tasks::DailyTaskType> kinds;
    for (const auto* t : tasks.value) {
        kinds.insert(t->DailyTaskType());
        // A target of zero or less fails, and the description in the message tells which entry it
        // was.
        for (const auto& info : t->_taskInfos) EXPECT_GT(info.TargetAmount(), 0) << info.Description();
    }
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(Tasks::DailyTaskTypeCount));
}

// One good skin sits beside two broken ones: an unknown rarity name, and a number where the colour
// string belongs. The loader must keep the first and log file and field for the others.
TEST_F(AssetRoot, AMalformedSkinIsNamedWithItsFieldAndTheOthersStillLoad) {
    UseFolder("hands-bad");
    Write("Hands/Good.json", R"({"handsRarityType": "Rare", "ropeColor": "#ff0000", "_unlockFromStart": true})");
    Write("Hands/Bad.json", R"({"handsRarityType": "Legendary"})");
    Write("Hands/Worse.json", R"({"ropeColor": 7})");
    // Capturing starts before Initialize, because the errors are logged while it loads.
    QuilloTest::LogCapture logs;
    Managers::GameDataManager::Initialize();
    // Stops the test here if nothing loaded, since the next lines read element zero.
    ASSERT_EQ(Managers::GameDataManager::Hands.size(), 1u);
    EXPECT_EQ(Managers::GameDataManager::Hands[0].name(), "Good");
    // "#ff0000" has full red, no green or blue, and no alpha digits; it must come out as (1, 0, 0,
    // 1), that is, opaque.
    EXPECT_EQ(Managers::GameDataManager::Hands[0].ropeColor(), Engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(logs.Contains("Hands/Bad.json: handsRarityType"));
    EXPECT_TRUE(logs.Contains("Hands/Worse.json: ropeColor"));
    // Missing content is reported, not fatal: no location, no sounds of this root, no tasks.
    EXPECT_EQ(Managers::GameDataManager::CurrentLocation, nullptr);
    EXPECT_TRUE(logs.Contains("Locations/Location 1"));
    EXPECT_TRUE(Managers::GameDataManager::Tasks.empty());
}

// Four files give two tasks: Task 1 claims KillEnemy, Task 2 adds KillBoss, Task 10 repeats
// KillEnemy and is refused, and Task 3 names an unknown kind.
TEST_F(AssetRoot, ASecondTaskOfTheSameKindIsAnErrorAndTheFirstStays) {
    UseFolder("tasks-dup");
    Write("Daily Tasks/Task 1.json", R"({"_dailyTaskType": "KillEnemy", "_taskInfos": [{"_description": "first", "_targetAmount": 5}]})");
    // Leaves out _targetAmount; the definition still loads, as the expected count of two shows.
    Write("Daily Tasks/Task 2.json", R"({"_dailyTaskType": "KillBoss", "_taskInfos": [{"_description": "boss"}]})");
    Write("Daily Tasks/Task 10.json", R"({"_dailyTaskType": "KillEnemy", "_taskInfos": [{"_description": "second"}]})");
    Write("Daily Tasks/Task 3.json", R"({"_dailyTaskType": "Dance"})");
    QuilloTest::LogCapture logs;
    Managers::GameDataManager::LoadTasks();
    auto& tasks = Managers::GameDataManager::Tasks;
    ASSERT_EQ(tasks.size(), 2u);
    // The description tells the two KillEnemy files apart: "first" proves that Task 10 did not
    // replace the entry from Task 1.
    EXPECT_EQ(tasks.at(Tasks::DailyTaskType::KillEnemy)->_taskInfos.at(0)._description, "first");
    EXPECT_TRUE(logs.Contains("\"Daily Tasks/Task 10\": a second definition of the daily task KillEnemy"));
    EXPECT_TRUE(logs.Contains("Daily Tasks/Task 3.json: _dailyTaskType"));
}

}  // namespace
