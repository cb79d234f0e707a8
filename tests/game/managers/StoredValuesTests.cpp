// A save file holding values no play could have produced (hand-edited, damaged, or left
// by an older build killed between two saves): the launch reports each once with its key,
// replaces it with its default or clamps it, stores the repair, and the game plays on.
#include "game/GameProcessFixture.h"
#include "framework/currency/GameCurrencyManager.h"
#include "game/data/SaveKeys.h"
#include "framework/save/VantorSaveKeys.h"
#include "game/managers/GameDataManager.h"
#include "platform/store/Store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

namespace {

using Engine::Store;
using Quillo::Scripts::Game::Managers::GameDataManager;
using Vantor::Scripts::Systems::Currency::GameCurrencyManager;
using Quillo::Scripts::Game::Data::SaveKeys;
using Vantor::Scripts::Systems::Save::VantorSaveKeys;

struct StoredCase {
    const char* name;
    const char* key;                       // the key the report must name
    std::function<void(Store&)> store;     // what the file holds
    std::string raw;                       // or a raw value of this row, replacing the stored one
    std::function<void()> expect;          // what the launched game shows
};

void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

// Rewrites a row's value as SQL text, keeping its kind: what a hand edit leaves.
void RewriteRaw(const std::string& folder, const std::string& key, const std::string& sqlValue) {
    sqlite3* db = nullptr;
    const std::string file = (std::filesystem::path(folder) / Store::FileName).string();
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string sql = "UPDATE kv SET value = " + sqlValue + " WHERE key = '" + key + "'";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_changes(db), 1);
    sqlite3_close(db);
}

class StoredValues : public QuilloTest::GameProcessFixture, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredValues, AreReportedOnceReplacedAndTheRepairIsStored) {
    const StoredCase& c = GetParam();
    {
        auto s = Store::Open(dataDir).store;
        c.store(*s);
    }
    if (!c.raw.empty()) RewriteRaw(dataDir, c.key, c.raw);

    {
        QuilloTest::LogCapture log;
        Launch();
        c.expect();
        int naming = 0;
        for (const auto& l : log.lines()) naming += l.text.find(std::string("'") + c.key + "'") != std::string::npos;
        EXPECT_EQ(naming, 1) << "one report naming " << c.key;
        // The level is one the game can build.
        EXPECT_GE(GameDataManager::CurrentLevel(), 1);
        EXPECT_EQ(GameDataManager::CurrentLocationIndex(), GameDataManager::LocationIndexForLevel(GameDataManager::CurrentLevel()));
        EXPECT_TRUE(std::isfinite(GameCurrencyManager::CurrencyAmount()));
        EXPECT_GE(GameCurrencyManager::CurrencyAmount(), 0.f);
    }
    // The repair was stored: the next launch has nothing to report.
    QuilloTest::LogCapture log;
    Relaunch();
    c.expect();
    for (const auto& l : log.lines()) EXPECT_EQ(l.text.find(std::string("'") + c.key + "'"), std::string::npos) << l.text;
}

INSTANTIATE_TEST_SUITE_P(
    Launch, StoredValues,
    ::testing::Values(
        StoredCase{"negative_level", SaveKeys::CurrentLevel,
                   [](Store& s) { s.SetInt32(SaveKeys::CurrentLevel, -5); s.SetInt32(SaveKeys::CurrentLocationIndex, -6); }, "",
                   [] { EXPECT_EQ(GameDataManager::CurrentLevel(), 1); EXPECT_EQ(GameDataManager::CurrentLocationIndex(), 0); }},
        StoredCase{"huge_level", SaveKeys::CurrentLevel,
                   [](Store& s) { s.SetInt32(SaveKeys::CurrentLevel, std::numeric_limits<int>::max()); }, "",
                   [] { EXPECT_EQ(GameDataManager::CurrentLevel(), 1'000'000); }},
        StoredCase{"level_beyond_an_int", SaveKeys::CurrentLevel,
                   [](Store& s) { s.SetInt32(SaveKeys::CurrentLevel, 7); }, "9223372036854775807",
                   [] { EXPECT_EQ(GameDataManager::CurrentLevel(), 1); }},
        StoredCase{"level_as_text", SaveKeys::CurrentLevel,
                   [](Store& s) { s.SetInt32(SaveKeys::CurrentLevel, 7); }, "'seven'",
                   [] { EXPECT_EQ(GameDataManager::CurrentLevel(), 1); }},
        StoredCase{"negative_money", VantorSaveKeys::CurrencyAmount,
                   [](Store& s) { s.SetFloat(VantorSaveKeys::CurrencyAmount, -500); }, "",
                   [] { EXPECT_EQ(GameCurrencyManager::CurrencyAmount(), 0.f); }},
        StoredCase{"money_beyond_a_float", VantorSaveKeys::CurrencyAmount,
                   [](Store& s) { s.SetFloat(VantorSaveKeys::CurrencyAmount, 5); }, "1e300",
                   [] { EXPECT_EQ(GameCurrencyManager::CurrencyAmount(), 0.f); }},
        StoredCase{"money_too_big_to_count", VantorSaveKeys::CurrencyAmount,
                   [](Store& s) { s.SetFloat(VantorSaveKeys::CurrencyAmount, 3e30f); }, "",
                   [] { EXPECT_EQ(GameCurrencyManager::CurrencyAmount(), GameCurrencyManager::MaxSavedAmount); }},
        // An older build killed between its two saves of a win.
        StoredCase{"location_of_the_previous_level", SaveKeys::CurrentLocationIndex,
                   [](Store& s) { s.SetInt32(SaveKeys::CurrentLevel, 2); s.SetInt32(SaveKeys::CurrentLocationIndex, 0); }, "",
                   [] { EXPECT_EQ(GameDataManager::CurrentLevel(), 2); EXPECT_EQ(GameDataManager::CurrentLocationIndex(), 1); }},
        StoredCase{"skin_not_in_the_list", SaveKeys::CurrentSkinIndex,
                   [](Store& s) { s.SetInt32(SaveKeys::CurrentSkinIndex, 99); }, "",
                   [] { EXPECT_EQ(GameDataManager::CurrentSkinIndex(), 0); }},
        StoredCase{"special_skin_not_in_the_list", SaveKeys::CurrentSpecialEnemySkinIndex,
                   [](Store& s) { s.SetInt32(SaveKeys::CurrentSpecialEnemySkinIndex, 57); }, "",
                   [] { EXPECT_EQ(GameDataManager::CurrentSpecialEnemySkinIndex(), -1); }},
        StoredCase{"negative_game_count", SaveKeys::TotalNumberOfGames,
                   [](Store& s) { s.SetInt32(SaveKeys::TotalNumberOfGames, -3); }, "",
                   [] { EXPECT_EQ(GameDataManager::TotalNumberOfGames(), 0); }}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
