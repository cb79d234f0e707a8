/*
 * Launches the game process and follows events from the hub through the providers to the local
 * service clients, checking parameter types, start-up timing, and what is kept or dropped when a
 * service or the network is unavailable. A sent event passes from the hub to each subscribed
 * provider and its client, and comes back to the test through onDelivered, which fills the
 * deliveries list. Time moves only as the tests run frames, so the number of frames between a send
 * and a check is part of what is tested. The clients and the network switch are shared statics
 * that TearDown restores.
 */
#include "game/GameProcessFixture.h"
#include "framework/advertising/AdvertisingManager.h"
#include "framework/analytics/AdsWatchedEvents.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/AppsFlyerManager.h"
#include "framework/analytics/FacebookManager.h"
#include "framework/analytics/FirebaseAnalyticsManager.h"
#include "framework/analytics/RevenueEvent.h"
#include "framework/analytics/VideoAdsEvents.h"
#include "framework/core/VantorCore.h"
#include "game/analytics/AnalyticsEvents.h"
#include "platform/core/Time.h"
#include "platform/services/analytics/AnalyticsClients.h"
#include "platform/services/analytics/AnalyticsOutbox.h"
#include "platform/services/analytics/AnalyticsServices.h"

#include <filesystem>
#include <stdexcept>

using namespace Vantor::Scripts::Systems;
using namespace Vantor::Scripts::Systems::Analytics;
using Json = nlohmann::ordered_json;  // the clients keep the parameters in order
namespace GameAnalytics = Quillo::Scripts::Game::Analytics;

namespace {

class AnalyticsProviderTest : public QuilloTest::GameProcessFixture {
protected:
    void SetUp() override {
        ProcessFixture::SetUp();
        // Listening starts before any test calls Launch, so events resent during start-up are
        // caught too. TearDown must remove the handler with the same token, as the lambda points
        // at this fixture.
        Engine::AnalyticsServices::onDelivered.Add(Engine::HandlerKey::Token(this, 1),
                                                    [this](const Engine::AnalyticsDelivery& d) { deliveries.push_back(d); });
    }
    void TearDown() override {
        Engine::AnalyticsServices::onDelivered.Remove(Engine::HandlerKey::Token(this, 1));
        // A failed ASSERT can end a test while the network is still off, so it is switched back on
        // here for the next one.
        Engine::AnalyticsServices::SetNetworkAvailable(true);
        ProcessFixture::TearDown();
        // Clients put in by a test, such as FailingAppsFlyer, are dropped only after the process
        // has shut down, and don't carry over into the next test.
        Engine::FirebaseClient::SetCurrent(nullptr);
        Engine::AppsFlyerClient::SetCurrent(nullptr);
    }

    // "<service>:<name>" of every delivery so far, then forgets them.
    std::vector<std::string> Take() {
        // Entries keep their delivery order, so the expected lists also check which service was
        // served first.
        std::vector<std::string> out;
        for (const auto& d : deliveries) out.push_back(d.service + ":" + d.name);
        deliveries.clear();
        return out;
    }
    // Gives the first match, or null when there is none. The pointer goes into deliveries, so it
    // is good only until the list is cleared or grows.
    const Engine::AnalyticsDelivery* Find(const std::string& service, const std::string& name) const {
        for (const auto& d : deliveries)
            if (d.service == service && d.name == name) return &d;
        return nullptr;
    }

    static GameAnalytics::Daily_rewardEvent DailyReward(int day) {
        GameAnalytics::Daily_rewardEvent e;
        e.Reward_type = "money";
        e.Day_count = day;
        return e;
    }

    std::vector<Engine::AnalyticsDelivery> deliveries;
};

}  // namespace

TEST_F(AnalyticsProviderTest, EachServiceGetsItsEventsInTheFormItsClientTakes) {
    Launch();
    Frames(1);  // the Firebase check's answer comes back on the first frame
    ASSERT_TRUE(AnalyticsManager::HasSubscribers(typeid(IFirebaseEvent)));

    AnalyticsManager::SendEvent(DailyReward(12));
    // AppMetrica is flushed at once; Firebase goes out at the frame's end.
    EXPECT_EQ(Take(), std::vector<std::string>{"AppMetrica:daily_reward"});
    // Take has emptied the list, so this second send supplies the AppMetrica entry looked up
    // below. Firebase delivers both sends at the frame's end, and Find returns the first; they are
    // alike, so it doesn't matter which.
    AnalyticsManager::SendEvent(DailyReward(12));
    Frames(1);
    ASSERT_NE(Find("AppMetrica", "daily_reward"), nullptr);
    // AppMetrica keeps the day count as the number 12, while Firebase below gets the text "12".
    EXPECT_EQ(Find("AppMetrica", "daily_reward")->params, (Json{{"reward_type", "money"}, {"day_count", 12}}));
    ASSERT_NE(Find("Firebase", "daily_reward"), nullptr);
    EXPECT_EQ(Find("Firebase", "daily_reward")->params, (Json{{"reward_type", "money"}, {"day_count", "12"}}));
    deliveries.clear();

    RevenueEvent revenue;
    revenue.Currency = "USD";
    revenue.Price = 0.0125f;
    revenue.ItemId = "rewarded-unit";
    revenue.Affiliation = "AppLovin";
    revenue.Location = "DE";
    AnalyticsManager::SendEvent(revenue);
    AnalyticsManager::SendEvent(VideoAdsWatchEvent{"rewarded", "revive", "watched", true});
    AnalyticsManager::SendEvent(AdsWatchedD0C8{});
    Frames(1);
    ASSERT_NE(Find("Firebase", "purchase"), nullptr);
    EXPECT_EQ(Find("Firebase", "purchase")->params,
              (Json{{"currency", "USD"}, {"value", 0.0125}, {"networkName", "AppLovin"},
                    {"adUnitIdentifier", "rewarded-unit"}, {"location", "DE"}}));
    // The same flag takes two forms: the text "True" for Firebase and a JSON boolean for
    // AppMetrica.
    EXPECT_EQ(Find("Firebase", "video_ads_watch")->params["connection"], "True");
    EXPECT_EQ(Find("AppMetrica", "video_ads_watch")->params["connection"], true);
    // An event without parameters arrives as an empty object, not as null.
    EXPECT_EQ(Find("Firebase", "ads_watched_d0_8")->params, Json::object());
    // ads_watched_d0_8 is meant for AppsFlyer as well, but consent was never given in this test,
    // so that provider has not subscribed.
    for (const auto& d : deliveries) EXPECT_NE(d.service, "AppsFlyer") << d.name << " before consent";
    // Entries leave the outbox once delivered; one left behind would be sent again at the next
    // launch.
    EXPECT_EQ(Engine::AnalyticsOutbox::PendingCount("Firebase"), 0u);
}

TEST(FirebaseParameters, TypesBecomeWhatTheClientTakes) {
    using V = std::variant<std::string, std::int64_t, double>;
    // An int turns into text but a 64-bit integer stays a number, and 9000000000 is past the
    // 32-bit limit of 2147483647, so a narrowing would show. 0.25f is exact in binary and passes
    // either way; 0.1f is the telling case, since widened directly it would be about
    // 0.100000001490116 and not equal 0.1.
    struct Case { AnalyticsValue in; V out; };
    const Case cases[] = {
        {12, V{std::string("12")}},
        {true, V{std::string("True")}},
        {std::string("boss"), V{std::string("boss")}},
        {0.25f, V{0.25}},
        {0.1f, V{0.1}},  // through its text, not its widened bits
        {2.5, V{2.5}},
        {std::int64_t{9000000000}, V{std::int64_t{9000000000}}},
    };
    for (const auto& c : cases) {
        AnalyticsParameters p{{"v", c.in}};
        auto out = FirebaseAnalyticsManager::GetFirebaseParameters(p);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].name, "v");
        EXPECT_EQ(out[0].value, c.out) << ToText(c.in);
    }
    // AppsFlyer takes text for every value, floats included, unlike Firebase.
    EXPECT_EQ(AppsFlyerManager::GetAppsFlyerParameters({{"n", 12}, {"b", false}, {"f", 0.5f}}),
              (Engine::AppsFlyerClient::Values{{"n", "12"}, {"b", "False"}, {"f", "0.5"}}));
}

TEST_F(AnalyticsProviderTest, FirebaseUnavailableIsLoggedAndItsEventsAreDropped) {
    // The client has to be in place before Launch, because the dependency check is started there
    // and answered on the first frame.
    Engine::FirebaseClient::SetCurrent(
        std::make_unique<Engine::LocalFirebaseClient>(Engine::FirebaseClient::DependencyStatus::UnavailableMissing));
    QuilloTest::LogCapture logs;
    Launch();
    Frames(2);
    EXPECT_EQ(logs.Count("Could not resolve all Firebase dependencies: UnavailableMissing"), 1);
    EXPECT_FALSE(AnalyticsManager::HasSubscribers(typeid(IFirebaseEvent)));
    AnalyticsManager::SendEvent(DailyReward(3));
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"AppMetrica:daily_reward"});
    EXPECT_EQ(Engine::AnalyticsOutbox::PendingCount("Firebase"), 0u);  // dropped, not queued
}

TEST_F(AnalyticsProviderTest, AppsFlyerStartsOneSecondAfterConsentAndOnlyOnce) {
    Launch();
    Frames(1);
    // Captured from after the launch, so the version line counted below can only come from the
    // start-up that consent sets off.
    QuilloTest::LogCapture logs;
    const double consentAt = Engine::Time::realtimeSinceStartup();
    Advertising::AdvertisingManager::ConsentReceived.Invoke();
    Advertising::AdvertisingManager::ConsentReceived.Invoke();  // the handler removed itself

    while (Engine::Time::realtimeSinceStartup() < consentAt + 0.95) Frames(1);
    // The loop stops at the first frame at or past 0.95 s, just short of the one-second wait, so a
    // start-up that came early would show here.
    EXPECT_FALSE(AnalyticsManager::HasSubscribers(typeid(IAppsFlyerEvent)));
    AnalyticsManager::SendEvent(GameAnalytics::LevelD030{});
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"Firebase:level_d0_30"});  // AppsFlyer missed it: nothing is queued

    // With the frame run above, five frames have to cover the last 0.05 s, which needs frames of
    // at least 0.01 s.
    Frames(4);  // past the second
    EXPECT_TRUE(AnalyticsManager::HasSubscribers(typeid(IAppsFlyerEvent)));
    EXPECT_EQ(logs.Count(std::string("AppsFlyer Version - ") + Engine::LocalAppsFlyerClient::Version), 1);
    // Casting to a reference throws if some other client is installed, so the test fails here and
    // doesn't go on with a wrong object.
    auto& client = dynamic_cast<Engine::LocalAppsFlyerClient&>(Engine::AppsFlyerClient::Current());
    EXPECT_TRUE(client.started());
    EXPECT_EQ(client.devKey(), "Qk7vR2mXa9LpT4sWz8NcYe");  // from "Analytics System/Settings"

    GameAnalytics::Level_startEvent start;
    start.Level_number = 12;
    AnalyticsManager::SendEvent(start);  // AppMetrica and Firebase only
    AnalyticsManager::SendEvent(GameAnalytics::Playtime500{});
    Frames(1);
    // Firebase waits for the end of the frame, so both its events come last, even though
    // level_start was sent before playtime_500.
    EXPECT_EQ(Take(), (std::vector<std::string>{"AppMetrica:level_start", "AppsFlyer:playtime_500",
                                                "Firebase:level_start", "Firebase:playtime_500"}));
    EXPECT_EQ(logs.Count(std::string("AppsFlyer Version - ") + Engine::LocalAppsFlyerClient::Version), 1);
}

TEST_F(AnalyticsProviderTest, UndeliveredEventsSurviveARelaunchAndGoOutOnceTheNetworkIsBack) {
    Launch();
    Frames(1);
    Engine::AnalyticsServices::SetNetworkAvailable(false);
    AnalyticsManager::SendEvent(DailyReward(4));
    Frames(3);
    EXPECT_TRUE(deliveries.empty());
    EXPECT_EQ(Engine::AnalyticsOutbox::PendingCount("AppMetrica"), 1u);
    EXPECT_EQ(Engine::AnalyticsOutbox::PendingCount("Firebase"), 1u);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dataDir) / Engine::AnalyticsOutbox::FileName));

    // The network must be back before the relaunch, since AppMetrica sends its kept events while
    // the process starts, before any frame has run.
    Engine::AnalyticsServices::SetNetworkAvailable(true);
    Relaunch();  // AppMetrica's activation sends what it kept
    EXPECT_EQ(Take(), std::vector<std::string>{"AppMetrica:daily_reward"});
    // Firebase needs this frame for its dependency check, so its kept event follows one frame
    // after AppMetrica's.
    Frames(1);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].service, "Firebase");
    EXPECT_EQ(deliveries[0].params, (Json{{"reward_type", "money"}, {"day_count", "4"}}));
    deliveries.clear();
    // A second relaunch with the network on shows that delivered entries were really removed from
    // the stored outbox.
    Relaunch();
    Frames(2);
    EXPECT_TRUE(deliveries.empty()) << "delivered twice";
}

TEST_F(AnalyticsProviderTest, FacebookInitialisesOnceAndReportsEveryActivation) {
    Launch();
    auto* behaviour = FacebookManager::Behaviour();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->gameObject()->name(), "Facebook Manager Behaviour");
    EXPECT_EQ(behaviour->transform()->parent(), Core::VantorCore::BehavioursHolder());
    auto& client = dynamic_cast<Engine::LocalFacebookClient&>(Engine::FacebookClient::Current());
    EXPECT_TRUE(behaviour->isInitializing);
    // A resume that arrives before initialisation has finished must not start a second one or
    // count as an activation; both counts are still 1 after the frame.
    world().SendApplicationPause(false);  // while initialising: nothing more
    Frames(1);
    EXPECT_FALSE(behaviour->isInitializing);
    EXPECT_EQ(client.initCalls(), 1);
    EXPECT_EQ(client.activations(), 1);
    world().SendApplicationPause(true);
    // The pause and resume together add one activation, from 1 to 2, and no new initialisation.
    world().SendApplicationPause(false);
    EXPECT_EQ(client.initCalls(), 1);
    EXPECT_EQ(client.activations(), 2);
}

namespace {
// Behaves like the local client until the SDK is started, then throws, to reach the provider's
// failure path.
class FailingAppsFlyer : public Engine::LocalAppsFlyerClient {
public:
    void StartSDK() override { throw std::runtime_error("no network interface"); }
};
}  // namespace

TEST_F(AnalyticsProviderTest, AnAppsFlyerStartUpThatThrowsEndsWithoutASubscription) {
    Engine::AppsFlyerClient::SetCurrent(std::make_unique<FailingAppsFlyer>());
    Launch();
    QuilloTest::LogCapture logs;
    Advertising::AdvertisingManager::ConsentReceived.Invoke();
    // Seventy frames outlast the one-second wait if a frame is at least about 0.0143 s (1/70).
    Frames(70);
    EXPECT_EQ(logs.Count("AppsFlyer start-up failed: no network interface"), 1);
    // The version line and the subscription both belong to a start-up that got past StartSDK, so
    // neither may appear after the throw.
    EXPECT_FALSE(logs.Contains("AppsFlyer Version - "));
    EXPECT_FALSE(AnalyticsManager::HasSubscribers(typeid(IAppsFlyerEvent)));
}
