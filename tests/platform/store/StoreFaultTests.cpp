// The store meets a device's faults: a disk that is full or locked or fails a read at
// launch, a read-only file, and values in the file that do not fit their kind. Only a
// damaged file may be moved aside; everything else must leave the good file as it is.
#include "platform/store/Store.h"
#include "platform/store/StoreFaults.h"

#include "support/WorldFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Engine::DateTime;
using Engine::Store;
using Engine::StoreFault;
using Engine::StoreFaultPlan;
using Engine::StoreFaults::Clear;
using Engine::StoreOpenStatus;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool AnythingMovedAside(const std::string& folder) {
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) return true;
    return false;
}

// A played game's store, closed cleanly.
void SavePlayedGame(const std::string& folder) {
    auto r = Store::Open(folder);
    ASSERT_EQ(static_cast<int>(r.status), static_cast<int>(StoreOpenStatus::Created));
    r.store->SetInt32("CurrentLevel", 12);
    r.store->SetInt32("CurrentLocationIndex", 11);
    r.store->SetFloat("VT_CA", 640);
}

// Runs body in a child process without root's right to ignore file permissions (directly
// when the tests do not run as root). The child's failures are printed there and counted here.
void WithoutRoot(const std::string& folder, const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return;
    }
    for (const auto& e : fs::recursive_directory_iterator(folder)) ASSERT_EQ(::chown(e.path().c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(2);
        body();
        std::fflush(stdout);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged run failed (its messages are above)";
}

// Writes a raw row, as a damaged or hand-edited file would hold it.
void PutRaw(const fs::path& file, const std::string& key, int kind, const std::string& sqlValue) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string sql = "INSERT OR REPLACE INTO kv(key, kind, value) VALUES('" + key + "', " + std::to_string(kind) +
                            ", " + sqlValue + ")";
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

}  // namespace

// ---------------------------------------------------------------------------------------
struct LaunchFault {
    const char* name;
    StoreFaultPlan plan;
    StoreOpenStatus status;  // how the open must end
    bool valuesLoaded;       // the saved values are there during the run
};

void PrintTo(const LaunchFault& c, std::ostream* os) { *os << c.name; }

class StoreLaunchFault : public ::testing::TestWithParam<LaunchFault> {
protected:
    void TearDown() override { Clear(); }
};

TEST_P(StoreLaunchFault, NeverMovesTheGoodFileAsideAndKeepsTheProgress) {
    const LaunchFault& c = GetParam();
    const std::string folder = QuilloTest::TempDir(std::string("store-fault-") + c.name);
    const fs::path file = fs::path(folder) / Store::FileName;
    SavePlayedGame(folder);
    const std::string before = ReadAll(file);

    Engine::StoreFaults::Set(c.plan);
    QuilloTest::LogCapture log;
    Engine::StoreOpenResult r = Store::Open(folder);
    ASSERT_NE(r.store, nullptr);
    EXPECT_EQ(static_cast<int>(r.status), static_cast<int>(c.status)) << r.message;
    EXPECT_TRUE(r.movedAsidePath.empty()) << r.movedAsidePath;
    if (c.valuesLoaded) {
        EXPECT_EQ(r.store->GetInt32("CurrentLevel", 1), 12);
        EXPECT_EQ(r.store->GetFloat("VT_CA", 0), 640.f);
    }
    if (c.status == StoreOpenStatus::Volatile) {
        // Said once, naming the file; the run's saves then go to memory without a word.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find(file.string()), std::string::npos) << log.lines()[0].text;
        EXPECT_EQ(r.valuesLoaded, c.valuesLoaded);
        for (int i = 0; i < 5; ++i) EXPECT_TRUE(r.store->SetInt32("CurrentLevel", 13 + i));
        EXPECT_EQ(r.store->GetInt32("CurrentLevel", 1), 17);
        EXPECT_EQ(log.lines().size(), 1u);
    } else {
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    }
    r.store.reset();
    Clear();

    // The disk is freed: the next launch finds the progress where it was.
    EXPECT_FALSE(AnythingMovedAside(folder));
    if (c.status == StoreOpenStatus::Volatile) {
        EXPECT_EQ(ReadAll(file), before);
    }
    auto again = Store::Open(folder);
    EXPECT_EQ(static_cast<int>(again.status), static_cast<int>(StoreOpenStatus::Opened)) << again.message;
    EXPECT_EQ(again.store->GetInt32("CurrentLevel", 1), 12);
    EXPECT_EQ(again.store->GetInt32("CurrentLocationIndex", 0), 11);
}

INSTANTIATE_TEST_SUITE_P(
    Launch, StoreLaunchFault,
    ::testing::Values(
        // Another process holds the store for longer than the busy wait.
        LaunchFault{"locked", {StoreFault::Locked}, StoreOpenStatus::Volatile, true},
        LaunchFault{"disk_full", {StoreFault::DiskFull}, StoreOpenStatus::Volatile, true},
        // One failed read: the second attempt opens the file as usual.
        LaunchFault{"read_error_once", {StoreFault::ReadError, 0, 1}, StoreOpenStatus::Opened, true},
        // Reads keep failing: nothing can be loaded, but the file is still left alone.
        LaunchFault{"read_error", {StoreFault::ReadError}, StoreOpenStatus::Volatile, false}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(StoreLaunch, AReadOnlyFileInAWritableFolderIsReportedOnceNotAtEverySave) {
    const std::string folder = QuilloTest::TempDir("store-readonly-file");
    const fs::path file = fs::path(folder) / Store::FileName;
    SavePlayedGame(folder);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = ReadAll(file);
    WithoutRoot(folder, [&] {
        QuilloTest::LogCapture log;
        Engine::StoreOpenResult r = Store::Open(folder);
        ASSERT_NE(r.store, nullptr);
        EXPECT_EQ(static_cast<int>(r.status), static_cast<int>(StoreOpenStatus::Volatile)) << r.message;
        EXPECT_TRUE(r.valuesLoaded);
        EXPECT_EQ(r.store->GetInt32("CurrentLevel", 1), 12);
        for (int i = 0; i < 10; ++i) EXPECT_TRUE(r.store->SetInt32("CurrentLevel", 13 + i));
        EXPECT_EQ(r.store->GetInt32("CurrentLevel", 1), 22);
        EXPECT_EQ(log.lines().size(), 1u);
        for (const auto& l : log.lines()) std::printf("  log: %s\n", l.text.c_str());
    });
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_FALSE(AnythingMovedAside(folder));
}

TEST(StoreLaunch, AReadOnlyFolderKeepsTheFileAndShowsItsValues) {
    const std::string folder = QuilloTest::TempDir("store-readonly-folder");
    const fs::path file = fs::path(folder) / Store::FileName;
    SavePlayedGame(folder);
    const std::string before = ReadAll(file);
    fs::permissions(file, fs::perms::owner_read);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    WithoutRoot(folder, [&] {
        QuilloTest::LogCapture log;
        Engine::StoreOpenResult r = Store::Open(folder);
        ASSERT_NE(r.store, nullptr);
        EXPECT_EQ(static_cast<int>(r.status), static_cast<int>(StoreOpenStatus::Volatile)) << r.message;
        EXPECT_EQ(r.store->GetInt32("CurrentLevel", 1), 12);
        EXPECT_EQ(log.lines().size(), 1u);
    });
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(ReadAll(file), before);
}

// ---------------------------------------------------------------------------------------
// Rows a hand-edited or damaged file may hold under a kind they do not fit. Each reads as
// the fallback, reported once with its key.
TEST(StoreValues, AValueThatDoesNotFitItsKindReadsAsTheFallbackReportedOnce) {
    const std::string folder = QuilloTest::TempDir("store-misfits");
    const fs::path file = fs::path(folder) / Store::FileName;
    { auto r = Store::Open(folder); }
    struct Case { const char* key; int kind; const char* sql; };
    const Case cases[] = {
        {"CurrentLevel", 2, "9223372036854775807"},  // int
        {"Level.text", 2, "'seven'"},
        {"Level.big", 2, "2147483648"},
        {"Level.real", 2, "2.5"},
        {"VT_CA", 3, "1e300"},  // float
        {"VT_CA.text", 3, "'lots'"},
        {"VT_LTO", 4, "'yesterday'"},  // double
        {"VT_LTO.inf", 4, "9e999"},
        {"LastDayReward", 6, "-5"},  // date-time
        {"LastDayReward.max", 6, "9223372036854775807"},
        {"VT_M", 1, "'yes'"},  // bool
        {"Name", 7, "42"},     // string
    };
    for (const Case& c : cases) PutRaw(file, c.key, c.kind, c.sql);

    auto r = Store::Open(folder);
    ASSERT_EQ(static_cast<int>(r.status), static_cast<int>(StoreOpenStatus::Opened)) << r.message;
    Store& s = *r.store;
    QuilloTest::LogCapture log;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(s.GetInt32("CurrentLevel", 1), 1);
        EXPECT_EQ(s.GetInt32("Level.text", 1), 1);
        EXPECT_EQ(s.GetInt32("Level.big", 1), 1);
        EXPECT_EQ(s.GetInt32("Level.real", 1), 1);
        EXPECT_EQ(s.GetFloat("VT_CA", 0), 0.f);
        EXPECT_EQ(s.GetFloat("VT_CA.text", 0), 0.f);
        EXPECT_EQ(s.GetDouble("VT_LTO", 7), 7.0);
        EXPECT_EQ(s.GetDouble("VT_LTO.inf", 7), 7.0);
        EXPECT_EQ(s.GetDateTime("LastDayReward", DateTime::MinValue()), DateTime::MinValue());
        EXPECT_EQ(s.GetDateTime("LastDayReward.max", DateTime::MinValue()), DateTime::MinValue());
        EXPECT_FALSE(s.GetBool("VT_M", false));
        EXPECT_EQ(s.GetString("Name", "x"), "x");
    }
    ASSERT_EQ(log.lines().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NE(log.lines()[i].text.find(std::string("'") + cases[i].key + "'"), std::string::npos) << log.lines()[i].text;
    EXPECT_NE(log.lines()[0].text.find("9223372036854775807"), std::string::npos) << log.lines()[0].text;

    // The automation dump still shows every row, an impossible date as its number.
    const nlohmann::json snap = s.Snapshot();
    EXPECT_EQ(snap["LastDayReward.max"], 9223372036854775807LL);
    // A rewrite replaces the bad value and reads back.
    s.SetInt32("CurrentLevel", 4);
    EXPECT_EQ(s.GetInt32("CurrentLevel", 1), 4);
}

TEST(StoreValues, TheWidestValuesOfEachKindStillRead) {
    auto s = Store::OpenInMemory();
    const DateTime last{3'155'378'975'999'999'999};
    s->SetFloat("f", std::numeric_limits<float>::max());
    s->SetFloat("f.low", std::numeric_limits<float>::lowest());
    s->SetDateTime("t", last);
    s->SetDateTime("t.first", DateTime::MinValue());
    s->SetDouble("d", -1e308);
    QuilloTest::LogCapture log;
    EXPECT_EQ(s->GetFloat("f", 0), std::numeric_limits<float>::max());
    EXPECT_EQ(s->GetFloat("f.low", 0), std::numeric_limits<float>::lowest());
    EXPECT_EQ(s->GetDateTime("t", {}), last);
    EXPECT_EQ(s->GetDateTime("t.first", DateTime{5}), DateTime::MinValue());
    EXPECT_EQ(s->GetDouble("d", 0), -1e308);
    EXPECT_TRUE(log.lines().empty());
}

namespace {

// The writes and syncs one save makes (the second on its connection, so the log's header is
// written already), on a store asked to sync every commit.
long WritesOfASave(const std::string& folder, std::int32_t value) {
    auto r = Store::Open(folder, Engine::StoreSync::Full);
    r.store->SetInt32("a", value);
    const long before = Engine::StoreFaults::Writes();
    r.store->SetInt32("b", value);
    return Engine::StoreFaults::Writes() - before;
}

// A file made at this open is made without waiting for the disk (it holds nothing yet),
// and from then on saves are synced as asked, as on a file opened again.
TEST(StoreCreation, AStoreMadeNowSyncsItsSavesAsOneOpenedAgain) {
    const std::string folder = QuilloTest::TempDir("store-created-sync");
    StoreFaultPlan counting;
    counting.fault = StoreFault::None;
    Engine::StoreFaults::Set(counting);
    const long made = WritesOfASave(folder, 1);
    const long reopened = WritesOfASave(folder, 2);
    Clear();
    EXPECT_GT(made, 0);
    EXPECT_EQ(made, reopened) << "a save on the new file is synced otherwise than on the old";
}

}  // namespace
