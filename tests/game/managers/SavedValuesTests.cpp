/*
 * Checks that values saved through SaveManager come back equal after a restart, and that absent,
 * unreadable or out-of-range values give way to a default. The fixture opens a store in a
 * temporary folder before each test and closes it afterwards, and Relaunch closes and reopens that
 * same folder, so what is read after it comes from the files and not from memory. SaveManager is
 * reached through static calls, which makes the open store shared state: the two tests that do
 * without the fixture open and close it themselves. Log lines are counted as well, because a bad
 * value is to be reported once and not at each read.
 */
#include "framework/save/SaveManager.h"
#include "game/data/SaveKeys.h"
#include "framework/save/VantorSaveKeys.h"
#include "game/data/CurrentGamePlayProgress.h"
#include "game/data/DailyTaskType.h"

#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <variant>

using Quillo::Scripts::Game::Data::SaveKeys;
using namespace Vantor::Scripts::Systems::Save;
using Engine::DateTime;
using Quillo::Scripts::Game::Analytics::CurrentGamePlayProgress;
using Quillo::Scripts::Game::Tasks::DailyTaskType;
namespace fs = std::filesystem;

namespace {

class SaveManagerTest : public ::testing::Test {
protected:
    // Created, as opposed to Opened, shows that the folder held no store, so the test starts
    // without saved values. The statuses are cast to int so that a failure prints numbers.
    void SetUp() override {
        folder = QuilloTest::TempDir("save");
        ASSERT_EQ(static_cast<int>(SaveManager::Open(folder)), static_cast<int>(Engine::StoreOpenStatus::Created));
    }
    void TearDown() override { SaveManager::Close(); }
    // What the game sees when it is closed and launched again on the same data folder.
    void Relaunch() {
        SaveManager::Close();
        // Opened shows that the existing store was found again instead of a new one being made. A
        // failed ASSERT here leaves only this helper; the calling test runs on.
        ASSERT_EQ(static_cast<int>(SaveManager::Open(folder)), static_cast<int>(Engine::StoreOpenStatus::Opened));
    }
    std::string folder;
};

// The values are positional, so their order must follow the fields of the record. The six numbers
// all differ, and so do the three strings, so two fields swapped on the way to the store and back
// would break the equality.
CurrentGamePlayProgress SampleProgress() {
    return {17, "level_3", 21, "lose", 48, 66, 1, 2, "boss"};
}

}  // namespace

TEST_F(SaveManagerTest, EveryKindTheGameUsesSurvivesARelaunch) {
    // The extra 300 nanoseconds make the later equality check cover the fraction of a second, not
    // just the civil time.
    const DateTime when = DateTime::FromCivil(2026, 12, 22, 10, 0, 0).AddSeconds(0.0000003);
    const std::vector<DailyTaskType> tasks = {DailyTaskType::KillEnemyWithSaw, DailyTaskType::CompleteLevel,
                                              DailyTaskType::UnlockSkin};
    SaveManager::Save(VantorSaveKeys::IsMuted, true);
    SaveManager::Save(SaveKeys::CurrentLevel, 95);
    SaveManager::Save(SaveKeys::CurrentSpecialEnemySkinIndex, -1);
    SaveManager::Save(VantorSaveKeys::CurrencyAmount, 1234.75f);
    // Near 64 billion a float moves in steps of 4096, so the .125 survives only if the value stays
    // a double all the way. A double holds it exactly, which is why plain equality works.
    SaveManager::Save(VantorSaveKeys::LastTimeOnline, 63'900'000'000.125);
    SaveManager::Save(SaveKeys::LastDayReward, when);
    SaveManager::Save(SaveKeys::ActiveTasksTypes, tasks);
    SaveManager::Save(SaveKeys::CurrentGamePlayProgress, SampleProgress());
    Relaunch();

    // Each default passed below differs from the value saved, for example 1 against 95 and -2
    // against -1, so a lost key fails the check instead of passing by way of its default.
    EXPECT_TRUE(SaveManager::Load(VantorSaveKeys::IsMuted, false));
    EXPECT_EQ(SaveManager::Load(SaveKeys::CurrentLevel, 1), 95);
    EXPECT_EQ(SaveManager::Load(SaveKeys::CurrentSpecialEnemySkinIndex, -2), -1);
    EXPECT_EQ(SaveManager::Load(VantorSaveKeys::CurrencyAmount, 0.0f), 1234.75f);
    EXPECT_EQ(SaveManager::Load(VantorSaveKeys::LastTimeOnline, 0.0), 63'900'000'000.125);
    EXPECT_EQ(SaveManager::Load(SaveKeys::LastDayReward, DateTime::MinValue()), when);
    EXPECT_EQ(SaveManager::Load(SaveKeys::ActiveTasksTypes, std::vector<DailyTaskType>{}), tasks);
    EXPECT_EQ(SaveManager::Load(SaveKeys::CurrentGamePlayProgress, CurrentGamePlayProgress{}), SampleProgress());
}

TEST_F(SaveManagerTest, TaskKindsAreSavedByName) {
    SaveManager::Save(SaveKeys::ActiveTasksTypes, std::vector{DailyTaskType::KillBoss, DailyTaskType::EarnMoney});
    // The snapshot shows the stored form: an array of enumerator names. Reordering the enumerators
    // therefore leaves old saves readable, while renaming one makes lists that contain it
    // unreadable.
    EXPECT_EQ(SaveManager::Store().Snapshot()[SaveKeys::ActiveTasksTypes], nlohmann::json({"KillBoss", "EarnMoney"}));
    // Keys built from a kind carry its enumerator name.
    const std::string key = std::string(SaveKeys::DailyTaskActiveAmount) + std::string(ToString(DailyTaskType::KillEnemyWithSaw));
    SaveManager::Save(key, 4);
    // The whole key is spelled out here, so a change to the prefix or to the enumerator name,
    // either of which would orphan saved amounts, is noticed.
    EXPECT_TRUE(SaveManager::Exists("DailyTaskActiveAmountKillEnemyWithSaw"));
}

TEST_F(SaveManagerTest, AProgressRecordSavedAsNullReadsAsAbsent) {
    using Maybe = std::optional<CurrentGamePlayProgress>;
    // Nothing has been saved yet, so this is the empty default coming back.
    EXPECT_FALSE(SaveManager::Load(SaveKeys::CurrentGamePlayProgress, Maybe{}).has_value());

    SaveManager::Save(SaveKeys::CurrentGamePlayProgress, Maybe(SampleProgress()));
    Relaunch();
    EXPECT_EQ(SaveManager::Load(SaveKeys::CurrentGamePlayProgress, Maybe{}), SampleProgress());

    // A finished attempt clears the record by saving null.
    SaveManager::Save(SaveKeys::CurrentGamePlayProgress, Maybe{});
    Relaunch();
    // The default is a filled record this time. An empty result can then come only from the stored
    // null; had the key merely been dropped, the sample would be returned.
    EXPECT_FALSE(SaveManager::Load(SaveKeys::CurrentGamePlayProgress, Maybe(SampleProgress())).has_value());
}

TEST_F(SaveManagerTest, AFreshInstallationReadsEveryDefault) {
    // Each key with the default its owner passes.
    using Default = std::variant<bool, int, float, double, DateTime, std::vector<DailyTaskType>>;
    const DateTime now = DateTime::FromCivil(2026, 12, 22, 10, 0);
    // The type of each literal picks the variant alternative and with it the type that is loaded:
    // 0 is read as int, 0.0f as float, false as bool.
    const std::vector<std::pair<std::string, Default>> table = {
        {VantorSaveKeys::IsMuted, false},
        {VantorSaveKeys::IsVibrationOn, true},
        {VantorSaveKeys::CurrencyAmount, 0.0f},
        {VantorSaveKeys::LastTimeOnline, now.TotalSeconds()},
        {VantorSaveKeys::LastTimeOnlineEarnings, now.TotalSeconds()},
        {"VT_AWC", 0},
        {VantorSaveKeys::Score, 0},
        {VantorSaveKeys::Highscore, 0},
        {SaveKeys::CurrentLevel, 1},
        {SaveKeys::CurrentLocationIndex, 0},
        {SaveKeys::TotalNumberOfGames, 0},
        {SaveKeys::CurrentSkinIndex, 0},
        {SaveKeys::AllSkinsOpened, false},
        {SaveKeys::OpenShopCounter, 0},
        {SaveKeys::TargetLevelForSpecialEnemySkin, 5},
        {SaveKeys::CurrentSpecialEnemySkinIndex, -2},
        {SaveKeys::TargetLevelForSpecialRopeSkin, 7},
        {SaveKeys::CurrentSpecialRopeSkinIndex, -2},
        {std::string(SaveKeys::Opened) + "Hands Default", true},
        {std::string(SaveKeys::Unlocked) + "Hands Default", true},
        {SaveKeys::LastTimeRateUsFiveStarsDate, DateTime::MinValue()},
        {SaveKeys::CanShowRateUs, true},
        {SaveKeys::RateUsShowed, false},
        {SaveKeys::PropaneTutorialActivated, false},
        {SaveKeys::BoxTutorialActivated, false},
        {SaveKeys::FirstTimeLaunchGame, now},
        {SaveKeys::TotalPlayGameTime, 0},
        {SaveKeys::Playtime500EventActivated, false},
        {SaveKeys::Playtime800EventActivated, false},
        {SaveKeys::Playtime1100EventActivated, false},
        {SaveKeys::DailyRewardDayCounter, 0},
        {SaveKeys::LastDayReward, DateTime::MinValue()},
        {SaveKeys::LastDayTasks, DateTime::MinValue()},
        {SaveKeys::ActiveTasksTypes, std::vector<DailyTaskType>{}},
        {SaveKeys::DailyTasksSeed, 999},
        {SaveKeys::CanShowNotification, false},
        {std::string(SaveKeys::DailyTaskActiveAmount) + "CompleteLevel", 0},
        {std::string(SaveKeys::DailyTaskCompleted) + "CompleteLevel", false},
    };
    for (const auto& [key, fallback] : table) {
        EXPECT_FALSE(SaveManager::Exists(key)) << key;
        // The visitor runs with the alternative the entry holds, so Load gets the right type, and
        // d serves both as the default passed in and as the result expected.
        std::visit([&](const auto& d) { EXPECT_EQ(SaveManager::Load(key, d), d) << key; }, fallback);
    }
    // These keys are checked for presence only. The progress record could not join the table
    // anyway, as its type is not among the variant's alternatives.
    for (const char* presenceOnly : {"VT_IFL", SaveKeys::UserConsent, SaveKeys::CurrentGamePlayProgress})
        EXPECT_FALSE(SaveManager::Exists(presenceOnly)) << presenceOnly;
    EXPECT_TRUE(SaveManager::Store().Snapshot().empty());  // reading wrote nothing
}

TEST_F(SaveManagerTest, DeleteAllMakesTheNextLaunchAFreshInstallation) {
    SaveManager::Save("VT_IFL", true);
    SaveManager::Save(SaveKeys::CurrentLevel, 30);
    SaveManager::Save(SaveKeys::ActiveTasksTypes, std::vector{DailyTaskType::KillBoss});
    // Restarting first puts the values in the files, so DeleteAll has to clear what is stored and
    // not just what was saved during this run.
    Relaunch();
    EXPECT_TRUE(SaveManager::Exists("VT_IFL"));  // not the first launch any more

    SaveManager::DeleteAll();
    Relaunch();
    EXPECT_FALSE(SaveManager::Exists("VT_IFL"));
    // Level 30 was saved above, so getting 1 means that the default was used.
    EXPECT_EQ(SaveManager::Load(SaveKeys::CurrentLevel, 1), 1);
    EXPECT_TRUE(SaveManager::Load(SaveKeys::ActiveTasksTypes, std::vector<DailyTaskType>{}).empty());
}

TEST_F(SaveManagerTest, DeleteRemovesOneKeyAndIgnoresAbsentOnes) {
    SaveManager::Save(VantorSaveKeys::LastTimeOnline, 1.0);
    SaveManager::Save(VantorSaveKeys::LastTimeOnlineEarnings, 2.0);
    SaveManager::Delete(VantorSaveKeys::LastTimeOnlineEarnings);
    // Deleting a key that does not exist must pass quietly and leave the other keys as they are.
    SaveManager::Delete("never written");
    Relaunch();
    EXPECT_TRUE(SaveManager::Exists(VantorSaveKeys::LastTimeOnline));
    EXPECT_FALSE(SaveManager::Exists(VantorSaveKeys::LastTimeOnlineEarnings));
    EXPECT_EQ(SaveManager::Load(VantorSaveKeys::LastTimeOnlineEarnings, 9.0), 9.0);
}

// Stored JSON that no longer fits its type reads as the default, reported once per key.
TEST_F(SaveManagerTest, UnreadableListsAndRecordsGiveTheDefault) {
    struct Case { const char* key; nlohmann::json stored; };
    // One bad element spoils a whole list: "KillBoss" is valid, yet the unknown name beside it
    // makes the load return the default. The last record has all nine fields and fails on the type
    // of Level_number alone.
    const std::vector<Case> cases = {
        {"tasks.unknownName", nlohmann::json::array({"KillBoss", "FlyToTheMoon"})},
        {"tasks.number", nlohmann::json::array({5})},
        {"tasks.notAList", nlohmann::json::object()},
        {"record.missingField", {{"Level_number", 3}}},
        {"record.wrongType", {{"Level_number", "three"}, {"Level_name", ""}, {"Level_count", 0}, {"Result", ""},
                              {"Time", 0}, {"Progress", 0}, {"Continue", 0}, {"Level_loop", 0}, {"Level_type", ""}}},
    };
    QuilloTest::LogCapture log;
    for (const auto& c : cases) {
        // Writing JSON straight to the store gets around the typed Save, which is how content that
        // does not fit its type gets in.
        SaveManager::Store().SetJson(c.key, c.stored);
        // The key's prefix decides whether the entry is loaded as a list or as a record.
        if (std::string(c.key).starts_with("tasks")) {
            const std::vector<DailyTaskType> fallback{DailyTaskType::EarnMoney};
            EXPECT_EQ(SaveManager::Load(c.key, fallback), fallback) << c.key;
            // The second read must give the default again but add no log line.
            EXPECT_EQ(SaveManager::Load(c.key, fallback), fallback) << c.key;
        } else {
            EXPECT_EQ(SaveManager::Load(c.key, SampleProgress()), SampleProgress()) << c.key;
            EXPECT_EQ(SaveManager::Load(c.key, SampleProgress()), SampleProgress()) << c.key;
        }
    }
    // Five cases are read twice each, so ten loads must leave five lines.
    EXPECT_EQ(log.lines().size(), cases.size());
    EXPECT_TRUE(log.Contains("'tasks.unknownName' cannot be read")) << log.lines().front().text;
}

TEST(SaveManagerUnopened, SavesBeforeOpenStayInMemoryAndAreReported) {
    // Closing first makes sure that no store left open by an earlier test takes the save.
    SaveManager::Close();
    QuilloTest::LogCapture log;
    SaveManager::Save(SaveKeys::CurrentLevel, 3);
    EXPECT_EQ(SaveManager::Load(SaveKeys::CurrentLevel, 1), 3);
    EXPECT_FALSE(SaveManager::Store().persistent());
    // The save and the load both run without an opened store, yet only one line is logged.
    EXPECT_EQ(log.lines().size(), 1u);
    SaveManager::Close();
}

TEST(SaveManagerUnopened, ADamagedStoreFileStartsTheGameFresh) {
    const std::string folder = QuilloTest::TempDir("save-damaged");
    {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before Open reads it.
        std::ofstream(fs::path(folder) / Engine::Store::FileName) << "this is not a database, just some text";
    }
    QuilloTest::LogCapture log;
    EXPECT_EQ(static_cast<int>(SaveManager::Open(folder)), static_cast<int>(Engine::StoreOpenStatus::Recovered));
    EXPECT_EQ(SaveManager::Load(SaveKeys::CurrentLevel, 1), 1);
    SaveManager::Save(SaveKeys::CurrentLevel, 2);
    SaveManager::Close();
    // Opened instead of Recovered shows that the first open left a sound store behind, and level 2
    // was kept in it.
    EXPECT_EQ(static_cast<int>(SaveManager::Open(folder)), static_cast<int>(Engine::StoreOpenStatus::Opened));
    EXPECT_EQ(SaveManager::Load(SaveKeys::CurrentLevel, 1), 2);
    EXPECT_EQ(log.lines().size(), 1u);
    SaveManager::Close();
}

// ---------------------------------------------------------------------------------------
TEST_F(SaveManagerTest, AValueOutsideItsRangeIsReportedOnceReplacedAndStored) {
    using Policy = SaveManager::OutOfRange;
    SaveManager::Save<int>("low", -5);
    // Two billion still fits a 32-bit int, whose largest value is 2'147'483'647, so only the range
    // check can object to it.
    SaveManager::Save<int>("high", 2'000'000'000);
    SaveManager::Save<int>("inside", 12);
    SaveManager::Save<float>("money", -500.f);
    SaveManager::Save<double>("nan", std::nan(""));  // SQLite keeps a NaN as no value at all
    QuilloTest::LogCapture log;
    // The first round repairs the stored values. The second finds them in range, for example "low"
    // now holding 1, and so must log nothing more.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(SaveManager::LoadInRange<int>("low", 1, 1, 100, Policy::Clamp), 1);
        // The default is 7, so 100 proves that the value was clamped to the nearer bound and not
        // replaced by the default.
        EXPECT_EQ(SaveManager::LoadInRange<int>("high", 7, 1, 100, Policy::Clamp), 100);
        EXPECT_EQ(SaveManager::LoadInRange<int>("inside", 7, 1, 100, Policy::Clamp), 12);
        // Without a policy argument an out-of-range value becomes the default: -500 gives 3, where
        // clamping would give 0.
        EXPECT_EQ(SaveManager::LoadInRange<float>("money", 3.f, 0.f, 10.f), 3.f);  // the default
        EXPECT_EQ(SaveManager::LoadInRange<double>("nan", 4.0, 0.0, 10.0, Policy::Clamp), 4.0);
        EXPECT_EQ(SaveManager::LoadInRange<int>("absent", 9, 1, 100), 9);
        if (round == 0) {
            ASSERT_EQ(log.lines().size(), 4u);  // low, high, money and the unusable nan
            EXPECT_NE(log.lines()[0].text.find("'low' holds -5, outside 1..100; using 1"), std::string::npos) << log.lines()[0].text;
        }
    }
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_FALSE(SaveManager::Exists("absent"));  // a default for an absent key is not written
    Relaunch();
    // The repairs were stored.
    EXPECT_EQ(SaveManager::Load<int>("low", 0), 1);
    EXPECT_EQ(SaveManager::Load<int>("high", 0), 100);
    EXPECT_EQ(SaveManager::Load<float>("money", 0.f), 3.f);
    EXPECT_EQ(SaveManager::Load<double>("nan", 0.0), 4.0);
}

TEST_F(SaveManagerTest, ATransactionSavesTogetherAndOutlivingItsStoreIsHarmless) {
    {
        // The transaction lasts as long as this object: the depth is 1 inside the block and back
        // to 0 once the block has ended.
        SaveManager::Transaction together;
        SaveManager::Save(SaveKeys::CurrentLevel, 2);
        SaveManager::Save(SaveKeys::CurrentLocationIndex, 1);
        EXPECT_EQ(SaveManager::Store().transactionDepth(), 1);
    }
    EXPECT_EQ(SaveManager::Store().transactionDepth(), 0);
    {
        SaveManager::Transaction together;
        SaveManager::Save(SaveKeys::CurrentLevel, 3);
        // The process ends with the transaction open: nothing of it is kept, and its end
        // later leaves the next store alone.
        Relaunch();
        // This goes to the store opened by Relaunch, not to the one the transaction was begun on,
        // and so it must be kept.
        SaveManager::Save(SaveKeys::CurrentLocationIndex, 7);
    }
    // The end of the old transaction must not be counted against the new store, which would upset
    // its depth.
    EXPECT_EQ(SaveManager::Store().transactionDepth(), 0);
    Relaunch();
    // Level 2 comes from the first, completed transaction; the 3 saved in the second was lost when
    // the store closed.
    EXPECT_EQ(SaveManager::Load(SaveKeys::CurrentLevel, 1), 2);
    EXPECT_EQ(SaveManager::Load(SaveKeys::CurrentLocationIndex, 0), 7);
}
