/*
 * Checks the key-value store through its public calls: typed values, deletion, default location,
 * and recovery from a damaged file. Tests of what reaches disk write through one store, let it go
 * out of scope to close it, and open the same folder again, with the open status telling a
 * created, existing, recovered or memory-only store apart. Tests of value rules alone use an
 * in-memory store instead. The damage tests share one body, which fills a store, closes it, lets a
 * case alter the file, and then follows the reopening through its status, log line, moved file and
 * fresh replacement.
 */
#include "platform/store/Store.h"

#include "support/WorldFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using Engine::DateTime;
using Engine::Store;
using Engine::StoreKind;
using Engine::StoreOpenStatus;

namespace {

// Opens the store and checks the status, which defaults to Opened, so a first open of an empty
// folder has to pass Created. The checks are non-fatal because a function that returns a value
// cannot use ASSERT, so a null store is reported here but still returned. Ownership passes to the
// caller, whose scope decides when the store closes.
std::unique_ptr<Store> OpenIn(const std::string& folder, StoreOpenStatus expected = StoreOpenStatus::Opened) {
    Engine::StoreOpenResult r = Store::Open(folder);
    EXPECT_EQ(static_cast<int>(r.status), static_cast<int>(expected)) << r.message;
    EXPECT_NE(r.store, nullptr);
    return std::move(r.store);
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces the whole file. The stream closes on return, so the bytes are written out before the
// caller opens the path again.
void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The files a recovery left beside the store.
std::vector<fs::path> MovedAside(const std::string& folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        // The name has to start with the store's file name plus the damage suffix. The -wal and
        // -shm companions are skipped, so one recovery counts as one entry even if they were moved
        // along with it.
        if (name.rfind(std::string(Store::FileName) + ".damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            out.push_back(e.path());
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------
TEST(StoreValues, EveryKindSurvivesAReopenExactly) {
    const std::string folder = QuilloTest::TempDir("store-kinds");
    const nlohmann::json record = {{"list", {"CompleteLevel", "KillBoss"}}, {"n", 3}, {"nested", {{"x", nullptr}}}};
    // The explicit length of 37 keeps the zero byte and the "tail" after it; built from the bare
    // literal, the string would stop at 32 characters. The bytes appended are two three-byte UTF-8
    // characters.
    const std::string awkward = std::string("it's \"quoted\"; DROP TABLE kv; --\0tail", 37) + " \xe5\x85\xb3\xe5\x8d\xa1";
    {
        auto s = OpenIn(folder, StoreOpenStatus::Created);
        EXPECT_TRUE(s->SetBool("b", true));
        EXPECT_TRUE(s->SetInt32("i.min", std::numeric_limits<std::int32_t>::min()));
        EXPECT_TRUE(s->SetInt32("i.max", std::numeric_limits<std::int32_t>::max()));
        EXPECT_TRUE(s->SetFloat("f", 0.1f));
        EXPECT_TRUE(s->SetFloat("f.neg0", -0.0f));
        EXPECT_TRUE(s->SetDouble("d", 1.0 / 3.0));
        EXPECT_TRUE(s->SetDouble("d.big", 6.3e10));
        EXPECT_TRUE(s->SetInt64("l", std::numeric_limits<std::int64_t>::min()));
        EXPECT_TRUE(s->SetDateTime("t", DateTime::FromCivil(2026, 12, 22, 10, 0, 1.2345678)));
        EXPECT_TRUE(s->SetString("s", awkward));
        EXPECT_TRUE(s->SetString("s.empty", ""));
        EXPECT_TRUE(s->SetJson("j", record));
        // A stored JSON null has to stay distinct from an absent key, which is why the read below
        // checks has_value() before is_null().
        EXPECT_TRUE(s->SetJson("j.null", nullptr));
    }
    auto s = OpenIn(folder);
    EXPECT_TRUE(s->GetBool("b", false));
    EXPECT_EQ(s->GetInt32("i.min", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(s->GetInt32("i.max", 0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(s->GetFloat("f", 0), 0.1f);
    // Negative zero compares equal to zero, so only the sign bit shows whether it survived.
    EXPECT_TRUE(std::signbit(s->GetFloat("f.neg0", 1)));
    // Exact equality is intended: a third has no finite binary or decimal form, so storing it with
    // too few digits would fail here.
    EXPECT_EQ(s->GetDouble("d", 0), 1.0 / 3.0);
    EXPECT_EQ(s->GetDouble("d.big", 0), 6.3e10);
    EXPECT_EQ(s->GetInt64("l", 0), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(s->GetDateTime("t", {}), DateTime::FromCivil(2026, 12, 22, 10, 0, 1.2345678));
    EXPECT_EQ(s->GetString("s", "x"), awkward);
    EXPECT_EQ(s->GetString("s.empty", "x"), "");
    EXPECT_EQ(s->GetJson("j"), record);
    ASSERT_TRUE(s->GetJson("j.null").has_value());
    EXPECT_TRUE(s->GetJson("j.null")->is_null());
}

TEST(StoreValues, AbsentKeysGiveTheFallbackAndDeleteIgnoresThem) {
    auto s = Store::OpenInMemory();
    EXPECT_FALSE(s->Exists("nope"));
    EXPECT_EQ(s->GetInt32("nope", -2), -2);
    EXPECT_EQ(s->GetDateTime("nope", DateTime::MinValue()), DateTime::MinValue());
    EXPECT_FALSE(s->GetJson("nope").has_value());
    // Deleting a key that isn't there counts as success, so callers need no Exists check first.
    EXPECT_TRUE(s->Delete("nope"));

    s->SetInt32("k", 5);
    s->SetInt32("k", 6);  // replaces, never duplicates
    EXPECT_EQ(s->GetInt32("k", 0), 6);
    EXPECT_EQ(s->Snapshot().size(), 1u);
    EXPECT_TRUE(s->Delete("k"));
    EXPECT_FALSE(s->Exists("k"));
    EXPECT_EQ(s->GetInt32("k", 1), 1);
}

TEST(StoreValues, KeysAreCaseSensitiveAndTakenLiterally) {
    auto s = Store::OpenInMemory();
    // Texts that would change the statement if they were ever spliced into SQL.
    const std::vector<std::string> keys = {
        "CurrentLevel", "currentlevel", "a'b", "\"q\"", "x'); DELETE FROM kv; --", "' OR '1'='1", "%", "_", "",
        std::string("nul\0byte", 8),
    };
    // All keys are written before any is read, so two keys that were treated as one would show up
    // as an overwritten value. Values start at 100, which keeps them clear of the -1 fallback.
    for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(s->SetInt32(keys[i], static_cast<int>(i) + 100));
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(s->GetInt32(keys[i], -1), static_cast<int>(i) + 100) << i;
    EXPECT_EQ(s->Snapshot().size(), keys.size());
    // "nul" is what the last key would become if it were cut at its zero byte.
    EXPECT_FALSE(s->Exists("nul"));

    // Taken as SQL this text would match every row; taken as a key it removes one, leaving 9 of
    // the 10.
    s->Delete("' OR '1'='1");
    EXPECT_EQ(s->Snapshot().size(), keys.size() - 1);
    EXPECT_TRUE(s->Exists("a'b"));
}

TEST(StoreValues, AReadOfAnotherKindGivesTheFallbackAndLogsOncePerKey) {
    QuilloTest::LogCapture log;
    auto s = Store::OpenInMemory();
    s->SetFloat("VT_CA", 12.5f);
    s->SetBool("flag", true);

    EXPECT_EQ(s->GetInt32("VT_CA", 7), 7);
    EXPECT_EQ(s->GetDouble("VT_CA", 1.5), 1.5);  // float is not double either
    EXPECT_EQ(s->GetInt32("flag", 3), 3);
    EXPECT_FALSE(s->GetJson("flag").has_value());
    // Four mismatched reads were made, two on each key, and only the first on each key is logged.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].text.find("'VT_CA' holds float, read as int"), std::string::npos) << log.lines()[0].text;

    // The right kind still reads, and a rewrite re-arms the report.
    EXPECT_EQ(s->GetFloat("VT_CA", 0), 12.5f);
    s->SetFloat("VT_CA", 1);
    s->GetInt32("VT_CA", 0);
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST(StoreValues, JsonThatIsNotUtf8IsStoredNotThrown) {
    auto s = Store::OpenInMemory();
    // By default nlohmann's dump() throws on bytes that are not valid UTF-8, such as these two.
    // The test asks only that a string comes back, not that the bad bytes are preserved.
    EXPECT_TRUE(s->SetJson("j", nlohmann::json{{"name", std::string("bad \xff\xfe")}}));
    auto j = s->GetJson("j");
    ASSERT_TRUE(j.has_value());
    EXPECT_TRUE((*j)["name"].is_string());
}

TEST(StoreValues, SnapshotListsEveryKeyWithReadableValues) {
    auto s = Store::OpenInMemory();
    s->SetBool("VT_M", false);
    s->SetInt32("CurrentLevel", 4);
    s->SetDateTime("LastDayReward", DateTime::FromCivil(2026, 1, 2, 3, 4, 5));
    s->SetJson("ActiveTasksTypes", nlohmann::json::array({"KillBoss"}));
    const nlohmann::json snap = s->Snapshot();
    // Dates appear in a snapshot as their ISO text. Member order in the expected text is
    // irrelevant, because nlohmann::json compares objects by key.
    EXPECT_EQ(snap, nlohmann::json::parse(R"({"VT_M":false,"CurrentLevel":4,"LastDayReward":")" +
                                          DateTime::FromCivil(2026, 1, 2, 3, 4, 5).ToIso() +
                                          R"(","ActiveTasksTypes":["KillBoss"]})"));
}

// ---------------------------------------------------------------------------------------
TEST(StoreLifecycle, DeleteAllGivesAFreshInstallation) {
    const std::string folder = QuilloTest::TempDir("store-deleteall");
    {
        auto s = OpenIn(folder, StoreOpenStatus::Created);
        s->SetBool("VT_IFL", true);
        s->SetInt32("CurrentLevel", 42);
        s->SetJson("CurrentGamePlayProgress", {{"Level_number", 42}});
        EXPECT_TRUE(s->DeleteAll());
        EXPECT_FALSE(s->Exists("VT_IFL"));
        EXPECT_TRUE(s->Snapshot().empty());
        s->SetInt32("after", 1);  // still usable after the reset
        // Clears "after" as well, so the reopened store below has to be empty. That reopening
        // expects Opened, not Created: a cleared store still exists on disk.
        EXPECT_TRUE(s->DeleteAll());
    }
    auto s = OpenIn(folder);
    EXPECT_TRUE(s->Snapshot().empty());
    EXPECT_EQ(s->GetInt32("CurrentLevel", 1), 1);
}

TEST(StoreLifecycle, OpenCreatesMissingFoldersAndDefaultsToXdgDataHome) {
    const std::string base = QuilloTest::TempDir("store-xdg");
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // The values are copied because setenv may invalidate the pointers getenv returned. From here
    // on the old pointers serve only to tell an unset variable from one that was set.
    const std::string keepXdg = oldXdg ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    const std::string keepHome = oldHome ? oldHome : "";

    setenv("XDG_DATA_HOME", (base + "/xdg").c_str(), 1);
    EXPECT_EQ(Store::DefaultFolder(), base + "/xdg/quillo");
    // A relative XDG path is invalid by the base-directory rules and ignored.
    setenv("XDG_DATA_HOME", "relative/dir", 1);
    setenv("HOME", (base + "/home").c_str(), 1);
    EXPECT_EQ(Store::DefaultFolder(), base + "/home/.local/share/quillo");
    unsetenv("XDG_DATA_HOME");
    {
        auto s = OpenIn("", StoreOpenStatus::Created);
        EXPECT_EQ(s->path(), base + "/home/.local/share/quillo/" + Store::FileName);
        s->SetInt32("k", 1);
    }
    EXPECT_TRUE(fs::exists(base + "/home/.local/share/quillo/" + Store::FileName));

    // The environment belongs to the whole process, so later tests would see the temporary folders
    // without this. The checks above are EXPECTs, which don't return early and skip it.
    if (oldXdg) setenv("XDG_DATA_HOME", keepXdg.c_str(), 1); else unsetenv("XDG_DATA_HOME");
    if (oldHome) setenv("HOME", keepHome.c_str(), 1); else unsetenv("HOME");
}

// ---------------------------------------------------------------------------------------
// Each case damages the store file in its own way; every one must be reported once,
// kept aside untouched, and replaced by a working, persistent store.
struct DamageCase {
    // Becomes part of both the temporary folder and the test name, so it must be unique and hold
    // only letters, digits and underscores.
    const char* name;
    // Runs after the store has closed. As a plain function pointer it accepts only lambdas without
    // captures.
    void (*damage)(const fs::path& file);
};

class StoreDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(StoreDamage, IsMovedAsideAndAFreshStoreOpens) {
    const std::string folder = QuilloTest::TempDir(std::string("store-damage-") + GetParam().name);
    const fs::path file = fs::path(folder) / Store::FileName;
    {
        auto s = OpenIn(folder, StoreOpenStatus::Created);
        // 400 values of 200 bytes make 80,000 bytes, enough to spread over many pages, so the
        // cases that halve the file or overwrite later pages hit real data.
        for (int i = 0; i < 400; ++i) s->SetString("key" + std::to_string(i), std::string(200, 'x'));
    }
    GetParam().damage(file);
    // The directory case leaves no file to compare, so its contents check is skipped below.
    const bool wasFile = fs::is_regular_file(file);
    const std::string damagedBytes = wasFile ? ReadAll(file) : "";

    QuilloTest::LogCapture log;
    Engine::StoreOpenResult r = Store::Open(folder);
    ASSERT_NE(r.store, nullptr);
    EXPECT_EQ(static_cast<int>(r.status), static_cast<int>(StoreOpenStatus::Recovered)) << r.message;
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, Engine::LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find(file.string()), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(r.movedAsidePath), std::string::npos);

    const auto aside = MovedAside(folder);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].string(), r.movedAsidePath);
    if (wasFile) {
        EXPECT_EQ(ReadAll(aside[0]), damagedBytes);
    }

    EXPECT_TRUE(r.store->Snapshot().empty());
    EXPECT_TRUE(r.store->SetInt32("CurrentLevel", 3));
    // Closes the replacement first, so the value read next comes from disk and the Opened status
    // shows that recovery doesn't repeat.
    r.store.reset();
    auto again = OpenIn(folder, StoreOpenStatus::Opened);
    EXPECT_EQ(again->GetInt32("CurrentLevel", 1), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoreDamage,
    ::testing::Values(
        DamageCase{"garbage",
                   [](const fs::path& f) {
                       // A leftover write-ahead log could bring pages back. Removing a missing
                       // file is not an error, so this works whether or not one exists.
                       fs::remove(f.string() + "-wal");
                       std::string junk(8192, '\0');
                       // Gives a repeatable pattern, 7, 138, 13 and so on, which doesn't begin
                       // with SQLite's header text.
                       for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 131 + 7) & 0xff);
                       WriteAll(f, junk);
                   }},
        DamageCase{"truncated_header", [](const fs::path& f) { fs::resize_file(f, 60); }},
        DamageCase{"truncated_half",
                   [](const fs::path& f) {
                       fs::remove(f.string() + "-wal");
                       fs::resize_file(f, fs::file_size(f) / 2);
                   }},
        DamageCase{"scribbled_pages",
                   [](const fs::path& f) {
                       std::string bytes = ReadAll(f);
                       // Starts at byte 4112, leaving the first 4096 bytes and thus the file
                       // header intact, then overwrites 64 bytes in each later block of 4096.
                       // Damage of this kind is not visible from the header alone.
                       for (std::size_t i = 4096 + 16; i < bytes.size(); i += 4096)
                           for (std::size_t k = 0; k < 64 && i + k < bytes.size(); ++k) bytes[i + k] = '\x5a';
                       WriteAll(f, bytes);
                   }},
        DamageCase{"directory",
                   [](const fs::path& f) {
                       fs::remove(f);
                       // The inner folder makes the directory non-empty, so a plain remove of the
                       // path would fail.
                       fs::create_directories(f / "inside");
                   }},
        DamageCase{"wrong_table_shape",
                   [](const fs::path& f) {
                       // A sound SQLite file whose kv table is not ours: rename the value
                       // column in the stored schema text, keeping its length.
                       std::string bytes = ReadAll(f);
                       const auto at = bytes.find(" value)");
                       // A fatal failure here leaves only this lambda; the test body would carry
                       // on with an undamaged file.
                       ASSERT_NE(at, std::string::npos);
                       bytes.replace(at, 7, " other)");
                       WriteAll(f, bytes);
                   }}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(StoreLifecycle, AnUnusableFolderFallsBackToMemoryAndSaysSo) {
    const std::string base = QuilloTest::TempDir("store-nofolder");
    // A regular file stands where a parent folder is needed, so creating the path fails even for a
    // user whom permissions wouldn't stop.
    WriteAll(fs::path(base) / "plainfile", "not a folder");
    QuilloTest::LogCapture log;
    Engine::StoreOpenResult r = Store::Open(base + "/plainfile/quillo");
    ASSERT_NE(r.store, nullptr);
    EXPECT_EQ(static_cast<int>(r.status), static_cast<int>(StoreOpenStatus::Volatile));
    EXPECT_FALSE(r.store->persistent());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(base + "/plainfile/quillo"), std::string::npos) << log.lines()[0].text;
    EXPECT_TRUE(r.store->SetInt32("k", 9));
    EXPECT_EQ(r.store->GetInt32("k", 0), 9);
}
