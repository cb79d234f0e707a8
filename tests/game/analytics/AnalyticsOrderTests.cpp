// Every event's parameters reach every client in the order the event lists them: at each
// of the four services, after waiting in the outbox across a relaunch, and from a row an
// older build wrote with its parameters sorted by name.
#include "game/GameProcessFixture.h"
#include "framework/advertising/AdvertisingManager.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/AppsFlyerManager.h"
#include "framework/analytics/FacebookManager.h"
#include "framework/analytics/RevenueEvent.h"
#include "framework/analytics/VideoAdsEvents.h"
#include "game/analytics/AnalyticsEvents.h"
#include "platform/core/Time.h"
#include "platform/services/analytics/AnalyticsClients.h"
#include "platform/services/analytics/AnalyticsOutbox.h"
#include "platform/services/analytics/AnalyticsServices.h"
#include "platform/store/Store.h"

#include <functional>
#include <memory>

using namespace Vantor::Scripts::Systems;
using namespace Vantor::Scripts::Systems::Analytics;
namespace GameAnalytics = Quillo::Scripts::Game::Analytics;
using Ordered = nlohmann::ordered_json;

namespace {

// One event of the catalogue with two or more parameters, sent the way its sender does.
struct Row {
    std::string name;
    std::vector<std::string> keys;  // as the catalogue lists them
    std::shared_ptr<IAnalyticsEvent> event;
    std::function<void()> viaHub;
};

template <class T> Row Make(std::vector<std::string> keys, T e) {
    auto shared = std::make_shared<T>(std::move(e));
    return {shared->GetEventName(), std::move(keys), shared, [shared] { AnalyticsManager::SendEvent(*shared); }};
}

std::vector<Row> Catalogue() {
    GameAnalytics::Level_startEvent start;
    start.Level_number = 12, start.Level_name = "level_12", start.Level_count = 30, start.Level_loop = 1, start.Level_type = "boss";
    GameAnalytics::Level_finishEvent finish;
    finish.Level_number = 12, finish.Level_name = "level_12", finish.Result = "win", finish.Time = 41, finish.Progress = 100;
    GameAnalytics::Skin_unlockEvent unlock;
    unlock.Skin_type = "gloves", unlock.Skin_rarity = "rare", unlock.Unlock_type = "random_currency", unlock.Skin_name = "skin_7";
    GameAnalytics::Daily_rewardEvent reward;
    reward.Reward_type = "money", reward.Day_count = 3;
    GameAnalytics::Daily_taskEvent task;
    task.Type = "killenemywithsaw", task.Result = "completed";
    GameAnalytics::Rate_usEvent rate;
    rate.Rate_result = 4, rate.Show_reason = "new_player";
    RevenueEvent revenue;
    revenue.Currency = "USD", revenue.Price = 0.0125f, revenue.ItemId = "unit", revenue.Affiliation = "AppLovin", revenue.Location = "DE";
    const std::vector<std::string> advert{"ad_type", "placement", "result", "connection"};
    return {
        Make({"level_number", "level_name", "level_count", "level_loop", "level_type"}, start),
        Make({"level_number", "level_name", "level_count", "result", "time", "progress", "continue", "level_loop", "level_type"},
             finish),
        Make({"skin_type", "skin_rarity", "unlock_type", "skin_name"}, unlock),
        Make({"reward_type", "day_count"}, reward),
        Make({"type", "result"}, task),
        Make({"rate_result", "show_reason"}, rate),
        Make(advert, VideoAdsAvailableEvent{"rewarded", "open_rare_skin", "success", true}),
        Make(advert, VideoAdsStartedEvent{"rewarded", "get_skin", "start", true}),
        Make(advert, VideoAdsWatchEvent{"rewarded", "open_epic_skin", "watched", false}),
        Make({"currency", "value", "networkName", "adUnitIdentifier", "location"}, revenue),
    };
}

std::vector<std::string> Keys(const Ordered& params) {
    std::vector<std::string> keys;
    for (auto it = params.begin(); it != params.end(); ++it) keys.push_back(it.key());
    return keys;
}

class AnalyticsOrder : public QuilloTest::GameProcessFixture {
protected:
    void SetUp() override {
        ProcessFixture::SetUp();
        Engine::AnalyticsServices::onDelivered.Add(Engine::HandlerKey::Token(this, 1),
                                                    [this](const Engine::AnalyticsDelivery& d) { deliveries.push_back(d); });
    }
    void TearDown() override {
        Engine::AnalyticsServices::onDelivered.Remove(Engine::HandlerKey::Token(this, 1));
        Engine::AnalyticsServices::SetNetworkAvailable(true);
        ProcessFixture::TearDown();
    }
    // A launch with every client ready: Firebase checked, Facebook initialised, AppsFlyer
    // started one second after consent.
    void LaunchReady() {
        Launch();
        Advertising::AdvertisingManager::ConsentReceived.Invoke();
        const double consentAt = Engine::Time::realtimeSinceStartup();
        while (Engine::Time::realtimeSinceStartup() < consentAt + 1.2) Frames(1);
        ASSERT_TRUE(AnalyticsManager::HasSubscribers(typeid(IAppsFlyerEvent)));
        ASSERT_TRUE(Engine::FacebookClient::Current().IsInitialized());
        deliveries.clear();
    }
    // Each row through the hub (AppMetrica, Firebase) and through the AppsFlyer and Facebook
    // providers, which take any event they are handed.
    static void SendAll(const std::vector<Row>& rows) {
        for (const auto& r : rows) {
            r.viaHub();
            AppsFlyerManager::SendEvent(*r.event);
            FacebookManager::SendEvent(*r.event);
        }
    }
    // Every row seen at every service its markers name, plus AppsFlyer and Facebook, with
    // its keys in order.
    void ExpectInOrder(const std::vector<Row>& rows) {
        for (const auto& r : rows) {
            const bool firebaseOnly = r.name == "purchase";
            for (const char* service : {"AppMetrica", "AppsFlyer", "Facebook", "Firebase"}) {
                if (firebaseOnly && std::string(service) == "AppMetrica") continue;
                SCOPED_TRACE(std::string(service) + ":" + r.name);
                int seen = 0;
                for (const auto& d : deliveries)
                    if (d.service == service && d.name == r.name) {
                        ++seen;
                        EXPECT_EQ(Keys(d.params), r.keys);
                    }
                EXPECT_EQ(seen, 1);
            }
        }
    }
    std::vector<Engine::AnalyticsDelivery> deliveries;
};

}  // namespace

TEST_F(AnalyticsOrder, EveryClientGetsTheParametersInTheOrderTheEventListsThem) {
    LaunchReady();
    const auto rows = Catalogue();
    SendAll(rows);
    Frames(1);
    ExpectInOrder(rows);
    // The text client keeps the order too, and its values are each value's text.
    const auto values = AppsFlyerManager::GetAppsFlyerParameters(rows[3].event->GetEventParameters());
    EXPECT_EQ(values, (Engine::AppsFlyerClient::Values{{"reward_type", "money"}, {"day_count", "3"}}));
}

TEST_F(AnalyticsOrder, EventsKeptInTheOutboxAcrossARelaunchComeOutInOrder) {
    LaunchReady();
    Engine::AnalyticsServices::SetNetworkAvailable(false);
    const auto rows = Catalogue();
    SendAll(rows);
    Frames(2);
    ASSERT_TRUE(deliveries.empty());
    Engine::AnalyticsServices::SetNetworkAvailable(true);
    Relaunch();
    Advertising::AdvertisingManager::ConsentReceived.Invoke();
    const double consentAt = Engine::Time::realtimeSinceStartup();
    while (Engine::Time::realtimeSinceStartup() < consentAt + 1.2) Frames(1);
    ExpectInOrder(rows);
}

// A row written before the parameters were kept as pairs holds an object: it still goes
// out, with what it holds. A row whose pairs are damaged is reported and dropped.
TEST_F(AnalyticsOrder, AnOlderRowStillDeliversAndADamagedOneIsDropped) {
    {
        auto opened = Engine::Store::Open(dataDir, Engine::StoreSync::Normal, Engine::AnalyticsOutbox::FileName);
        opened.store->SetJson("Firebase/00000000000000000001",
                              nlohmann::json{{"name", "daily_reward"}, {"params", {{"reward_type", "money"}, {"day_count", "3"}}}});
        opened.store->SetJson("Firebase/00000000000000000002",
                              nlohmann::json{{"name", "daily_task"}, {"params", nlohmann::json::array({{"type"}})}});
        opened.store->SetJson("Firebase/00000000000000000003",
                              nlohmann::json{{"name", "daily_task"},
                                             {"params", nlohmann::json::array({{"type", "killboss"}, {"result", "overdue"}})}});
    }
    QuilloTest::LogCapture logs;
    Launch();
    Frames(2);
    EXPECT_TRUE(logs.Contains("Analytics outbox: entry \"Firebase/00000000000000000002\" is unreadable; dropped"));
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[0].params, (Ordered{{"day_count", "3"}, {"reward_type", "money"}}));
    EXPECT_EQ(deliveries[1].params, (Ordered{{"type", "killboss"}, {"result", "overdue"}}));
}
