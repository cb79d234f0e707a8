/*
 * Events wait in the outbox as JSON records under a service name, and each service keeps its own
 * order and its own limit. The clients put events in, and their Dispatch sends out what is pending
 * and reports it through onDelivered. The tests close and reopen the same folder, or write the
 * store file directly, to see what survives a launch and how bad or excess entries are treated.
 * The last test covers the queue that runs posted work during a frame. All of this state is
 * static, so every test has to leave it closed.
 */
#include "platform/services/analytics/AnalyticsClients.h"
#include "platform/services/analytics/AnalyticsOutbox.h"
#include "platform/services/analytics/AnalyticsServices.h"
#include "platform/store/Store.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using Engine::AnalyticsOutbox;
using Engine::AnalyticsServices;
using Json = nlohmann::json;

// Collects deliveries as "service:name" in the order they go out. The folder is made anew in SetUp
// and reused within a test to stand for the next launch.
class Outbox : public ::testing::Test {
protected:
    void SetUp() override {
        folder = QuilloTest::TempDir("outbox");
        AnalyticsServices::onDelivered.Add(Engine::HandlerKey::Token(this, 1), [this](const Engine::AnalyticsDelivery& d) {
            delivered.push_back(d.service + ":" + d.name);
        });
    }
    void TearDown() override {
        // The event is static and outlives the fixture, while the handler writes to this; left in
        // place it would use a destroyed object in the next test.
        AnalyticsServices::onDelivered.Remove(Engine::HandlerKey::Token(this, 1));
        // Also static: a test that ended offline would otherwise hold back the next one's
        // deliveries.
        AnalyticsServices::SetNetworkAvailable(true);
        AnalyticsServices::Close();
    }
    std::string folder;
    std::vector<std::string> delivered;
};

}  // namespace

TEST_F(Outbox, EntriesComeBackInOrderPerServiceAfterAReopen) {
    AnalyticsOutbox::Open(folder);
    AnalyticsOutbox::Append("Firebase", {{"name", "a"}, {"params", Json::object()}});
    AnalyticsOutbox::Append("AppMetrica", {{"name", "b"}, {"params", {{"n", 1}}}});
    // Eleven entries take the numbering into two digits, where keys compared as plain text without
    // padding would put f10 before f2.
    for (int i = 0; i < 11; ++i) AnalyticsOutbox::Append("Firebase", {{"name", "f" + std::to_string(i)}});
    // Takes out "a", the oldest, so f0 to f10 are the 11 entries that should come back.
    AnalyticsOutbox::Remove(AnalyticsOutbox::Pending("Firebase")[0].key);
    AnalyticsOutbox::Close();

    AnalyticsOutbox::Open(folder);
    auto firebase = AnalyticsOutbox::Pending("Firebase");
    ASSERT_EQ(firebase.size(), 11u);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(firebase[i].record["name"], "f" + std::to_string(i));  // 10 after 9
    ASSERT_EQ(AnalyticsOutbox::Pending("AppMetrica").size(), 1u);
    EXPECT_EQ(AnalyticsOutbox::Pending("AppMetrica")[0].record["params"], (nlohmann::ordered_json{{"n", 1}}));
    // New entries go after the old ones, never under a used key.
    AnalyticsOutbox::Append("Firebase", {{"name", "later"}});
    EXPECT_EQ(AnalyticsOutbox::Pending("Firebase").back().record["name"], "later");
    // The 11 that were read back plus the new one; a reused key would have overwritten an entry
    // and left 11.
    EXPECT_EQ(AnalyticsOutbox::PendingCount("Firebase"), 12u);
}

TEST_F(Outbox, AFullServiceDropsItsOldestAndKeepsTheOthers) {
    AnalyticsOutbox::Open("");
    AnalyticsOutbox::Append("AppMetrica", {{"name", "other"}});
    QuilloTest::LogCapture logs;
    // The <= makes this one more than the capacity, e0 to e1000, so exactly one entry, e0, has to
    // go and e1 becomes the oldest.
    for (std::size_t i = 0; i <= AnalyticsOutbox::Capacity; ++i)
        AnalyticsOutbox::Append("Firebase", {{"name", "e" + std::to_string(i)}});
    EXPECT_EQ(AnalyticsOutbox::PendingCount("Firebase"), AnalyticsOutbox::Capacity);
    EXPECT_EQ(AnalyticsOutbox::Pending("Firebase").front().record["name"], "e1");
    // The limit counts per service: this entry is older than all of Firebase's and still stays.
    EXPECT_EQ(AnalyticsOutbox::PendingCount("AppMetrica"), 1u);
    // The text contains the capacity as 1000, so changing the constant means changing this line
    // too.
    EXPECT_EQ(logs.Count("Analytics outbox: Firebase holds 1000 undelivered events; the oldest (e0) is dropped"), 1);
}

// An outbox file holding more than the capacity (an older build's, or one written by
// hand) is cut to its newest entries as it is read, in the file too, and only those go out.
TEST_F(Outbox, AFileOverTheCapacityKeepsItsNewestEntriesWhenRead) {
    const std::size_t rows = AnalyticsOutbox::Capacity + 500;
    {
        // The inner block closes the store before the services open the same file.
        auto store = Engine::Store::Open(folder, Engine::StoreSync::Normal, AnalyticsOutbox::FileName);
        char key[48];
        for (std::size_t i = 1; i <= rows; ++i) {
            // The number is padded to 20 digits so that text order equals number order: 2 sorts
            // before 10. With "Firebase/" the key takes 29 characters, well inside the buffer.
            std::snprintf(key, sizeof key, "Firebase/%020zu", i);
            store.store->SetJson(key, Json{{"name", "e" + std::to_string(i)}});
        }
        store.store->SetJson("AppMetrica/00000000000000000001", Json{{"name", "kept"}});
    }
    QuilloTest::LogCapture logs;
    AnalyticsServices::Open(folder);
    EXPECT_EQ(AnalyticsOutbox::PendingCount("Firebase"), AnalyticsOutbox::Capacity);
    // 1500 rows less the newest 1000 leaves 500 to drop, e1 to e500.
    EXPECT_EQ(AnalyticsOutbox::Pending("Firebase").front().record["name"], "e501");
    EXPECT_EQ(AnalyticsOutbox::PendingCount("AppMetrica"), 1u);
    EXPECT_EQ(logs.Count("Analytics outbox: Firebase held 1500 undelivered events; the oldest 500 are dropped (it keeps 1000)"), 1);
    Engine::LocalFirebaseClient firebase;
    // One call sends all that is pending, so 1000 deliveries follow, oldest first.
    firebase.Dispatch();
    ASSERT_EQ(delivered.size(), AnalyticsOutbox::Capacity);
    EXPECT_EQ(delivered.front(), "Firebase:e501");
    EXPECT_EQ(delivered.back(), "Firebase:e1500");
    AnalyticsServices::Close();
    // Nothing of the cut comes back at the next launch.
    logs.Clear();
    AnalyticsServices::Open(folder);
    // Zero covers both groups: the 500 that were cut and the 1000 that were delivered must all be
    // gone from the file.
    EXPECT_EQ(AnalyticsOutbox::PendingCount("Firebase"), 0u);
    EXPECT_EQ(AnalyticsOutbox::PendingCount("AppMetrica"), 1u);
    EXPECT_FALSE(logs.Contains("dropped"));
}

TEST_F(Outbox, AnUnreadableEntryIsReportedAndDroppedTheRestKept) {
    {
        auto store = Engine::Store::Open(folder, Engine::StoreSync::Normal, AnalyticsOutbox::FileName);
        store.store->SetJson("Firebase/00000000000000000001", Json{{"name", "kept"}});
        // An array where an event object is expected; the key itself is fine, so only the record
        // makes it unreadable.
        store.store->SetJson("Firebase/00000000000000000002", Json::array({1, 2}));
        // A fault in the key instead: it has no service and number to file the entry under.
        store.store->SetJson("no-sequence", Json{{"name", "x"}});
    }
    QuilloTest::LogCapture logs;
    AnalyticsOutbox::Open(folder);
    EXPECT_TRUE(logs.Contains("Analytics outbox: entry \"Firebase/00000000000000000002\" is unreadable; dropped"));
    EXPECT_TRUE(logs.Contains("\"no-sequence\""));
    ASSERT_EQ(AnalyticsOutbox::PendingCount("Firebase"), 1u);
    AnalyticsOutbox::Close();
    logs.Clear();
    AnalyticsOutbox::Open(folder);
    EXPECT_FALSE(logs.Contains("unreadable"));  // removed from the file, not met again
}

TEST_F(Outbox, BatchingClientsDeliverAtTheFrameHookOnlyWhenReadyAndOnline) {
    AnalyticsServices::Open(folder);
    Engine::LocalFirebaseClient firebase;
    Engine::LocalAppsFlyerClient appsFlyer;
    firebase.LogEvent("level_start", {{"level_number", std::string("3")}, {"value", 0.5}});
    appsFlyer.SendEvent("playtime_500", {});
    // Being offline must keep the event, not lose it; the same event is delivered after the
    // network returns.
    AnalyticsServices::SetNetworkAvailable(false);
    firebase.Dispatch();
    EXPECT_TRUE(delivered.empty());
    AnalyticsServices::SetNetworkAvailable(true);
    firebase.Dispatch();
    appsFlyer.Dispatch();  // not started: it keeps its events
    EXPECT_EQ(delivered, std::vector<std::string>{"Firebase:level_start"});
    appsFlyer.InitSDK("Qk7vR2mXa9LpT4sWz8NcYe", nullptr);
    appsFlyer.StartSDK();
    appsFlyer.Dispatch();
    EXPECT_EQ(delivered, (std::vector<std::string>{"Firebase:level_start", "AppsFlyer:playtime_500"}));
    // The counts are unsigned, so the sum is zero only if both are.
    EXPECT_EQ(AnalyticsOutbox::PendingCount("Firebase") + AnalyticsOutbox::PendingCount("AppsFlyer"), 0u);
}

TEST_F(Outbox, MainThreadWorkWaitsForItsTimeAndRunsInOrder) {
    Engine::World world;  // the real-time clock the queue reads
    AnalyticsServices::Open("");
    std::vector<int> ran;
    // Posted first but due last, so running in plain posting order would put 2 at the front.
    AnalyticsServices::PostToMainThread([&] { ran.push_back(2); }, 0.5);
    // The result comes from another thread, yet its continuation is expected ahead of the work
    // posted after it.
    AnalyticsServices::ContinueOnMainThread<int>(std::async(std::launch::async, [] { return 1; }),
                                                 [&](std::future<int>& f) { ran.push_back(f.get()); });
    AnalyticsServices::PostToMainThread([&] {
        // Work posted from inside running work has to be picked up too, so the queue must cope
        // with growing while it is being run.
        ran.push_back(3);
        AnalyticsServices::PostToMainThread([&] { ran.push_back(4); });  // due now: the same frame
    });
    world.Frame(0.25);
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
    // Two frames of 0.25 add up to exactly the 0.5 delay, with no rounding in binary, so the work
    // is due in this frame and not the next.
    world.Frame(0.25);
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4, 2}));
    EXPECT_EQ(AnalyticsServices::QueuedCount(), 0u);
}
