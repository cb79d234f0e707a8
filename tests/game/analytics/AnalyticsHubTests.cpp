/*
 * Exercises the static event hub without launching the game: which services hear an event and in
 * what order, what a throwing handler does to the others, what debug mode logs, and when a
 * subscription made on another thread takes effect. Recorders subscribed per marker interface
 * append to one shared list while SendEvent runs, so a test can compare that list straight after
 * sending. The hub, the settings overrides and the log sink are process-wide state, so whatever a
 * test changes has to be put back before the next one runs.
 */
#include "framework/analytics/AdsWatchedEvents.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/RevenueEvent.h"
#include "framework/analytics/VideoAdsEvents.h"
#include "framework/core/Settings.h"
#include "game/analytics/AnalyticsEvents.h"
#include "platform/core/Log.h"
#include "platform/services/analytics/AnalyticsServices.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <string>
#include <vector>

using namespace Vantor::Scripts::Systems::Analytics;
namespace GameAnalytics = Quillo::Scripts::Game::Analytics;

namespace {

class AnalyticsHub : public ::testing::Test {
protected:
    void SetUp() override { AnalyticsManager::ResetStatics(); }
    // The recorders hold a pointer to this fixture, so they must be out of the hub before the
    // fixture is destroyed; a later SendEvent would otherwise write to a dead list.
    void TearDown() override { AnalyticsManager::ResetStatics(); }

    // Subscribes a recorder that notes "<service>:<event name>".
    template <class Marker> void Record(const std::string& service) {
        // The service name is captured by value because the handler outlives the argument, which
        // is usually a temporary string.
        AnalyticsManager::Subscribe<Marker>(
            [this, service](const Marker& e) { deliveries.push_back(service + ":" + e.GetEventName()); });
    }

    // One list for all services, so it shows the order between services as well as within one.
    std::vector<std::string> deliveries;
};

// Markers in the opposite order of the usual one, to show the class's list decides.
class FirebaseFirst : public NamedAnalyticsEvent<"firebase_first", IFirebaseEvent, IAppMetricaEvent> {};

}  // namespace

TEST_F(AnalyticsHub, AnEventGoesToEveryServiceOfItsListInThatOrderAndNoOther) {
    // Subscribing in the order AF, FB, AM, FA is part of the check: tutorial must still arrive at
    // AM before FB, so the subscription order can't be what decides. Facebook is recorded to show
    // that none of these events reaches it.
    Record<IAppsFlyerEvent>("AF");
    Record<IFirebaseEvent>("FB");
    Record<IAppMetricaEvent>("AM");
    Record<IFacebookEvent>("FA");

    GameAnalytics::TutorialEvent tutorial;
    tutorial.Step_name = "box_tutorial";
    AnalyticsManager::SendEvent(tutorial);
    AnalyticsManager::SendEvent(FirebaseFirst{});
    AnalyticsManager::SendEvent(GameAnalytics::LevelD030{});
    AnalyticsManager::SendEvent(AdsWatchedD0C8{});
    AnalyticsManager::SendEvent(RevenueEvent{});
    AnalyticsManager::SendEvent(VideoAdsWatchEvent{"rewarded", "revive", "watched", true});

    EXPECT_EQ(deliveries, (std::vector<std::string>{
                              "AM:tutorial", "FB:tutorial",                    //
                              "FB:firebase_first", "AM:firebase_first",        //
                              "AF:level_d0_30", "FB:level_d0_30",              //
                              "FB:ads_watched_d0_8", "AF:ads_watched_d0_8",    //
                              "FB:purchase",                                   //
                              "AM:video_ads_watch", "FB:video_ads_watch"}));
}

TEST_F(AnalyticsHub, LaterSubscribersHearAfterEarlierOnesAndAnUnservedEventGoesNowhere) {
    Record<IFirebaseEvent>("first");
    Record<IFirebaseEvent>("second");
    // This event is also meant for AppsFlyer, which has no subscriber here; it is passed over
    // without disturbing the two Firebase recorders.
    AnalyticsManager::SendEvent(GameAnalytics::Playtime500{});
    EXPECT_EQ(deliveries, (std::vector<std::string>{"first:playtime_500", "second:playtime_500"}));

    deliveries.clear();
    AnalyticsManager::SendEvent(VideoAdsStartedEvent{});  // AppMetrica has no subscriber
    EXPECT_EQ(deliveries, (std::vector<std::string>{"first:video_ads_started", "second:video_ads_started"}));
}

TEST_F(AnalyticsHub, AFailingServiceIsLoggedAndTheOthersStillHear) {
    // The tutorial event reaches AppMetrica before Firebase, so the throw comes before the
    // recorder's turn; an exception that stopped the loop would leave deliveries empty.
    AnalyticsManager::Subscribe<IAppMetricaEvent>([](const IAppMetricaEvent&) { throw std::runtime_error("offline"); });
    Record<IFirebaseEvent>("FB");
    std::vector<std::string> errors;
    Engine::Log::SetSink([&](Engine::LogLevel level, std::string_view text) {
        if (level == Engine::LogLevel::Error) errors.emplace_back(text);
    });
    // EXPECT rather than ASSERT keeps the test running to ResetSink; an early return would leave
    // the log with a sink that refers to the local errors vector.
    EXPECT_NO_THROW(AnalyticsManager::SendEvent(GameAnalytics::TutorialEvent{}));
    Engine::Log::ResetSink();
    EXPECT_EQ(deliveries, (std::vector<std::string>{"FB:tutorial"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Analytics: the AppMetrica handler failed on tutorial: offline");
}

TEST_F(AnalyticsHub, DebugModeLogsOneFiveLineMessagePerEvent) {
    Vantor::Scripts::Systems::Core::SettingsRegistry::Override("Analytics System/Settings",
                                                               AnalyticsSettings{.debugMode = true, .appsFlyerDevKey = ""});
    // The overrides are cleared before the first event is sent, so the debug flag has to be picked
    // up during this call.
    AnalyticsManager::Initialize();
    Vantor::Scripts::Systems::Core::SettingsRegistry::ClearOverrides();
    const bool wasEnabled = Engine::Log::Enabled();
    Engine::Log::SetEnabled(true);
    std::vector<std::string> infos;
    Engine::Log::SetSink([&](Engine::LogLevel level, std::string_view text) {
        if (level == Engine::LogLevel::Info) infos.emplace_back(text);
    });

    GameAnalytics::Daily_rewardEvent e;
    e.Reward_type = "money";
    e.Day_count = 3;
    AnalyticsManager::SendEvent(e);
    Engine::Log::SetEnabled(false);  // the logger off silences the dump
    AnalyticsManager::SendEvent(e);

    Engine::Log::ResetSink();
    Engine::Log::SetEnabled(wasEnabled);
    // The event is sent twice but only the first send, with the logger on, leaves a message; all
    // its lines come in one log call.
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0],
              "Analytics Event Name: daily_reward\n"
              "Type(s): AppMetrica, Firebase\n"
              "Parameters:\n"
              "[reward_type]: money\n"
              "[day_count]: 3\n");
    // An event without parameters ends right after the "Parameters:" line.
    EXPECT_EQ(AnalyticsManager::DebugText(GameAnalytics::Playtime800{}, {IAppsFlyerEvent::Name, IFirebaseEvent::Name}),
              "Analytics Event Name: playtime_800\nType(s): AppsFlyer, Firebase\nParameters:\n");
}

TEST_F(AnalyticsHub, ASubscriptionFromAnotherThreadWaitsForTheMainThread) {
    AnalyticsManager::Initialize();
    // Joining first rules out a race: the request has certainly been made when the next line finds
    // no subscriber, so it's waiting for Tick and not merely late.
    std::thread([this] { Record<IFirebaseEvent>("FB"); }).join();
    EXPECT_FALSE(AnalyticsManager::HasSubscribers(typeid(IFirebaseEvent)));
    Engine::AnalyticsServices::Tick();
    EXPECT_TRUE(AnalyticsManager::HasSubscribers(typeid(IFirebaseEvent)));
    AnalyticsManager::SendEvent(GameAnalytics::Playtime500{});
    EXPECT_EQ(deliveries, std::vector<std::string>{"FB:playtime_500"});
}
