// The advertising manager on the game's launch and the local advert network: the
// rewarded state machine, pausing, the reward callback, the watched counter and its
// milestones, revenue, consent on Android and the automation command.
#include "framework/advertising/AdvertisingAnalytics.h"
#include "framework/advertising/AdvertisingAutomation.h"
#include "framework/advertising/AdvertisingManager.h"
#include "framework/advertising/AdvertisingManagerBehaviour.h"
#include "framework/advertising/UserConsentDialog.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/save/SaveManager.h"
#include "platform/app/Application.h"
#include "platform/automation/Automation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/ads/LocalAdNetwork.h"
#include "platform/services/console/DebugConsole.h"
#include "platform/services/network/Reachability.h"
#include "platform/ui/Button.h"
#include "framework/ProcessFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {
using namespace Vantor::Scripts::Systems::Advertising;
using Vantor::Scripts::Systems::Save::SaveManager;
using Engine::TestAdOutcome;

// Drives the manager through whole frames of a launched process, with the connection forced on and
// the analytics records collected in sent. The network, the overrides and the time scale are
// shared by the whole program, so TearDown resets them to keep one test from affecting the next.
class AdvertisingTest : public QuilloTest::ProcessFixture {
protected:
    void SetUp() override {
        ProcessFixture::SetUp();
        // Clears the network left by an earlier test. net() can be used from here on, even before
        // Launch(), which is when some tests queue outcomes or change the config.
        Engine::AdNetwork::SetCurrent(nullptr);
        Engine::Reachability::SetOverride(true);
        // The key pairs this fixture with the number 1, and TearDown removes the handler by the
        // same key. A handler left behind would hold a pointer to a destroyed fixture. Tests that
        // add handlers of their own use other numbers.
        AdvertisingAnalytics::OnSent.Add(Engine::HandlerKey::Token(this, 1), [this](const AdvertisingAnalyticsRecord& r) { sent.push_back(r); });
    }
    // The handler goes first, so records sent during shutdown are not collected. The base class
    // then ends the process while the network and overrides are still those of the test, and they
    // are reset after that.
    void TearDown() override {
        AdvertisingAnalytics::OnSent.Remove(Engine::HandlerKey::Token(this, 1));
        ProcessFixture::TearDown();
        Engine::AdNetwork::SetCurrent(nullptr);
        Engine::Reachability::SetOverride(std::nullopt);
        Engine::Application::SetPlatformOverride(std::nullopt);
        // A test may leave the scale at a half, or at 0 if it stops during an advert, and the next
        // test's game time would then run slowly or not at all.
        Engine::Time::SetTimeScale(1);
    }
    // A dynamic_cast to a reference throws std::bad_cast if the current network is of another
    // type, so a wrong set-up shows at once.
    Engine::LocalAdNetwork& net() { return dynamic_cast<Engine::LocalAdNetwork&>(Engine::AdNetwork::Current()); }

    // Runs frames until the predicate holds or the time is up.
    template <class P> bool FramesUntil(P p, double seconds) {
        // The predicate is tested before each frame and once more after the last. A limit of 1
        // second therefore runs at most 60 frames, and a condition that already holds costs none.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (p()) return true;
            Frames(1);
        }
        return p();
    }
    // Waits for the first loaded advert, then empties sent so that a test sees only the records it
    // causes itself. Tests about consent or the first load call Launch() directly instead.
    void LaunchReady() {
        Launch();
        ASSERT_TRUE(FramesUntil([] { return AdvertisingManager::IsRewardedAdAvailable(); }, 8)) << "no advert loaded";
        sent.clear();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (const auto& r : sent) n.push_back(r.name);
        return n;
    }
    // Searches from the newest record back, so a repeated name gives its latest record. The
    // pointer leads into sent and must not be used after a record is added or the vector is
    // cleared.
    const AdvertisingAnalyticsRecord* Last(const std::string& name) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }

    // Kept in the order of sending, since tests compare Names() with an exact sequence.
    std::vector<AdvertisingAnalyticsRecord> sent;
};

// Presses a button twice within one frame's Update, as two quick taps before the frame's
// end would (destruction is deferred only inside a frame).
class PressTwiceInAFrame : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "PressTwiceInAFrame"; }
    unsigned WantedFrameHooks() const override { return kUpdate; }
    void Update() override {
        if (!target) return;
        Engine::UI::Button* b = target.get();
        // Cleared before the presses, so they happen in one frame only; the raw pointer serves for
        // both.
        target.reset();
        b->Press();
        b->Press();
    }
    // Update() does nothing until the test assigns a button here.
    Engine::Ref<Engine::UI::Button> target;
};

// Returns the part after the prefix, such as "Loaded --> Started", in log order. rfind with
// position 0 matches only at the start of a line, so text that merely contains the prefix is
// skipped. The capture has to be alive while the changes happen.
std::vector<std::string> StateChanges(const QuilloTest::LogCapture& log) {
    std::vector<std::string> out;
    const std::string prefix = "Rewarded Ad State: ";
    for (const auto& l : log.lines())
        if (l.text.rfind(prefix, 0) == 0) out.push_back(l.text.substr(prefix.size()));
    return out;
}
}  // namespace

TEST_F(AdvertisingTest, OnDesktopTheFirstAdvertLoadsFiveSecondsAfterConsent) {
    // Started before Launch(), so that the very first change, out of NotAvailable, is captured.
    QuilloTest::LogCapture log;
    Launch();
    EXPECT_FALSE(AdvertisingManager::IsConsentReceived());
    ASSERT_TRUE(FramesUntil([] { return AdvertisingManager::IsConsentReceived(); }, 1));
    EXPECT_EQ(net().targetingKeywords().size(), 1u);
    // Four seconds after consent is still short of the delay, so nothing may have been requested
    // yet. The 3 seconds allowed next cover the rest of the delay and the load itself.
    Frames(4 * 60);
    EXPECT_EQ(AdvertisingManager::RewardedAdState(), AdWatchState::NotAvailable);
    ASSERT_TRUE(FramesUntil([] { return AdvertisingManager::IsRewardedAdAvailable(); }, 3));
    EXPECT_EQ(StateChanges(log), (std::vector<std::string>{"NotAvailable --> Loading", "Loading --> Loaded"}));
    EXPECT_EQ(net().sdkKey(), AdvertisingManager::Settings().appId);
    // The comparison above would also hold if both strings were empty; the length rules that out.
    EXPECT_EQ(net().sdkKey().size(), 22u);
    EXPECT_FALSE(net().isAgeRestrictedUser());
    EXPECT_TRUE(SaveManager::Exists("VT_IFL"));
}

TEST_F(AdvertisingTest, EachOutcomeMovesTheStateMachineAndAnswersTheCaller) {
    struct Case {
        TestAdOutcome outcome;
        std::vector<std::string> states;  // from Started on
        const char* result;               // of "video_ads_watch"
        bool rewarded;
        int watched;
    };
    const Case cases[] = {
        {TestAdOutcome::Watch, {"Loaded --> Started", "Started --> Rewarded", "Rewarded --> Loading"}, "watched", true, 1},
        {TestAdOutcome::Cancel, {"Loaded --> Started", "Started --> Loading"}, "canceled", false, 0},
        {TestAdOutcome::ClickThenWatch,
         {"Loaded --> Started", "Started --> Clicked", "Clicked --> ClickedAndRewarded", "ClickedAndRewarded --> Loading"}, "clicked", true, 1},
        {TestAdOutcome::DisplayFailure, {"Loaded --> Started", "Started --> DisplayFailed", "DisplayFailed --> Loading"}, "failed", false, 0},
    };
    // One launch serves all the cases. Each show ends by loading again, so each pass begins by
    // waiting for the next advert.
    LaunchReady();
    for (const Case& c : cases) {
        SCOPED_TRACE(Engine::TestAdOutcomeName(c.outcome));
        ASSERT_TRUE(FramesUntil([] { return AdvertisingManager::IsRewardedAdAvailable(); }, 3));
        sent.clear();
        // The counter runs on from case to case, so the difference is compared and not the total.
        const int before = AdvertisingManager::WatchedAdsCounter();
        QuilloTest::LogCapture log;
        net().QueueOutcome(c.outcome);
        int answers = 0;
        // Starts as the opposite of the expected answer, so a callback that never runs cannot look
        // like a correct one.
        bool reward = !c.rewarded;
        AdvertisingManager::ShowRewardedAd("revive", [&](bool r) { ++answers; reward = r; });
        // The state must have left Loaded by the time ShowRewardedAd() returns, before any frame
        // has run.
        EXPECT_FALSE(AdvertisingManager::IsRewardedAdAvailable());
        ASSERT_TRUE(FramesUntil([&] { return answers > 0; }, 7));
        // Two more frames give a wrongly repeated answer time to arrive before the count is
        // checked.
        Frames(2);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(reward, c.rewarded);
        EXPECT_EQ(StateChanges(log), c.states);
        EXPECT_EQ(AdvertisingManager::WatchedAdsCounter() - before, c.watched);
        const std::vector<std::string> shown{"video_ads_available", "video_ads_started", "purchase", "video_ads_watch"};
        // Without a display there is no revenue, so "purchase" is missing here. A cancelled advert
        // was displayed and does have it.
        const std::vector<std::string> failed{"video_ads_available", "video_ads_started", "video_ads_watch"};
        EXPECT_EQ(Names(), c.outcome == TestAdOutcome::DisplayFailure ? failed : shown);
        ASSERT_NE(Last("video_ads_watch"), nullptr);
        EXPECT_EQ(Last("video_ads_watch")->parameters["result"], c.result);
        EXPECT_EQ(Last("video_ads_watch")->parameters["placement"], "revive");
        EXPECT_EQ(Last("video_ads_available")->parameters["result"], "success");
        EXPECT_EQ(Last("video_ads_started")->parameters["result"], "start");
        EXPECT_FALSE(AdvertisingManager::HasPendingRewardedCallback());
    }
}

TEST_F(AdvertisingTest, AFailedLoadIsRetriedAfterTheLoadDelay) {
    for (TestAdOutcome o : {TestAdOutcome::LoadFailure, TestAdOutcome::NoFill}) {
        SCOPED_TRACE(Engine::TestAdOutcomeName(o));
        // Each outcome gets a network and a launch of its own. It is queued before Launch(), so
        // that it applies to the first load.
        Engine::AdNetwork::SetCurrent(nullptr);
        net().QueueOutcome(o);
        QuilloTest::LogCapture log;
        Launch();
        ASSERT_TRUE(FramesUntil([] { return AdvertisingManager::RewardedAdState() == AdWatchState::LoadFailed; }, 7));
        // adLoadDelay (2 s) of game time, then the load's own second.
        Frames(static_cast<int>(AdvertisingManager::Settings().adLoadDelay * 60) - 6);
        // With a delay of 2 s the line above runs 2 * 60 - 6 = 114 frames, six short of the retry,
        // so the failed state must still stand.
        EXPECT_EQ(AdvertisingManager::RewardedAdState(), AdWatchState::LoadFailed);
        // Six frames of delay and about 60 of loading remain, which fit into the 90 frames allowed
        // here. A retry that waited another full delay of 120 frames would not.
        ASSERT_TRUE(FramesUntil([] { return AdvertisingManager::IsRewardedAdAvailable(); }, 1.5));
        EXPECT_EQ(StateChanges(log), (std::vector<std::string>{"NotAvailable --> Loading", "Loading --> LoadFailed",
                                                              "LoadFailed --> Loading", "Loading --> Loaded"}));
        // Ended inside the loop, so that the second outcome begins with a fresh launch.
        Vantor::Scripts::Systems::Core::AppProcess::End();
    }
}

TEST_F(AdvertisingTest, AskingWhileNothingIsLoadedAnswersFalseAtOnceAndChangesNothing) {
    Launch();
    ASSERT_TRUE(FramesUntil([] { return AdvertisingManager::RewardedAdState() == AdWatchState::Loading; }, 7));
    int answers = 0;
    // A refusal adds 1 and a reward would add 10, so a total of 1 proves both that the callback
    // ran once and that it was given false.
    AdvertisingManager::ShowRewardedAd("get_x2_money", [&](bool r) { answers += r ? 10 : 1; });
    // A null callback has to be accepted too. The call still sends its own record, which makes two
    // in the check below.
    AdvertisingManager::ShowRewardedAd("get_x2_money", nullptr);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(AdvertisingManager::RewardedAdState(), AdWatchState::Loading);
    EXPECT_EQ(Names(), (std::vector<std::string>{"video_ads_available", "video_ads_available"}));
    EXPECT_EQ(sent[0].parameters["result"], "not_available");
    EXPECT_EQ(sent[0].parameters["connection"], true);
    EXPECT_FALSE(net().IsShowing());
    int done = 0;
    // The continuation must have run by the time the call returns, with no frame in between.
    AdvertisingManager::ShowInterstitial("level_complete", [&] { ++done; });
    EXPECT_EQ(done, 1);
}

TEST_F(AdvertisingTest, TheGameIsFrozenWhileTheAdvertShowsAndItsPaceComesBack) {
    LaunchReady();
    // Half speed is used because at the normal pace a reset to 1 could not be told from restoring
    // the earlier value.
    Engine::Time::SetTimeScale(0.5f);
    const double gameTime = Engine::Time::time();
    net().QueueOutcome(TestAdOutcome::Watch);
    bool rewarded = false;
    AdvertisingManager::ShowRewardedAd("revive", [&](bool r) { rewarded = r; });
    EXPECT_EQ(Engine::Time::timeScale(), 0.f);
    // Frames go on running while game time stands still. The advert still has to reach its end
    // below, so its progress cannot depend on scaled time.
    Frames(3 * 60);
    EXPECT_TRUE(net().IsShowing());
    EXPECT_EQ(Engine::Time::timeScale(), 0.f);
    EXPECT_NEAR(Engine::Time::time(), gameTime, 1e-6) << "game time moved during the advert";
    ASSERT_TRUE(FramesUntil([&] { return rewarded; }, 3));
    EXPECT_FALSE(net().IsShowing());
    EXPECT_EQ(Engine::Time::timeScale(), 0.5f);
    // The stored time is expected 20 s before the moment the advert closed, measured on the
    // real-time clock because game time was frozen. The tolerance of 0.05 s allows for about three
    // frames.
    EXPECT_NEAR(AdvertisingManager::LastAdShowTime(), Engine::Time::realtimeSinceStartup() - 20, 0.05);
}

TEST_F(AdvertisingTest, AClickAndAnEarlyCloseCountsAsClickedWithoutReward) {
    LaunchReady();
    // Starts as true, so the false checked below can only have come from the callback.
    bool rewarded = true;
    AdvertisingManager::ShowRewardedAd("open_epic_skin", [&](bool r) { rewarded = r; });
    Frames(30);
    // No frame runs between these calls and the checks, so the answer, the record and the time
    // scale must all be settled when CloseAdvert() returns. The click decides the reported result
    // but not the reward: "clicked" goes with false here, and with true when the advert is watched
    // to its end.
    net().ClickAdvert();
    net().CloseAdvert();
    EXPECT_FALSE(rewarded);
    EXPECT_EQ(AdvertisingManager::WatchedAdsCounter(), 0);
    EXPECT_EQ(Last("video_ads_watch")->parameters["result"], "clicked");
    EXPECT_EQ(Engine::Time::timeScale(), 1.f);
}

TEST_F(AdvertisingTest, AHiddenCallbackInAnUnexpectedStateIsReportedAndIgnored) {
    LaunchReady();
    QuilloTest::LogCapture log;
    // Calls the handler directly while an advert is loaded but none has been started. The state,
    // the loaded advert and the analytics must stay as they were, with one log line as the only
    // effect.
    AdvertisingManager::OnRewardedAdClosed("unit", {});
    EXPECT_EQ(log.Count("Unexpected behaviour: Rewarded Ad closed with previous state -> Loaded"), 1);
    EXPECT_EQ(AdvertisingManager::RewardedAdState(), AdWatchState::Loaded);
    EXPECT_TRUE(sent.empty());
}

TEST_F(AdvertisingTest, RevenueIsReportedInDollarsWithTheNetworkAndCountry) {
    LaunchReady();
    namespace An = Vantor::Scripts::Systems::Analytics;
    std::vector<std::string> firebase, appMetrica;
    // Subscribed after LaunchReady(), so events from the launch itself are in neither list.
    An::AnalyticsManager::Subscribe<An::IFirebaseEvent>([&](const An::IFirebaseEvent& e) { firebase.push_back(e.GetEventName()); });
    An::AnalyticsManager::Subscribe<An::IAppMetricaEvent>([&](const An::IAppMetricaEvent& e) { appMetrica.push_back(e.GetEventName()); });
    // Revenue comes with the display and not with the reward, so a cancelled advert is enough.
    net().QueueOutcome(TestAdOutcome::Cancel);
    AdvertisingManager::ShowRewardedAd("get_skin", nullptr);
    Frames(2 * 60);
    const AdvertisingAnalyticsRecord* r = Last("purchase");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->parameters["currency"], "USD");
    EXPECT_NEAR(r->parameters["value"].get<double>(), 0.012, 1e-6);
    EXPECT_EQ(r->parameters["networkName"], "Quillo House Ads");
    EXPECT_EQ(r->parameters["adUnitIdentifier"], AdvertisingManager::Settings().UnitsSettings().rewardedAdUnit);
    EXPECT_EQ(r->parameters["location"], "US");
    // Through the hub: revenue goes to Firebase alone, the advert events to both.
    EXPECT_EQ(firebase, (std::vector<std::string>{"video_ads_available", "video_ads_started", "purchase", "video_ads_watch"}));
    EXPECT_EQ(appMetrica, (std::vector<std::string>{"video_ads_available", "video_ads_started", "video_ads_watch"}));
}

TEST_F(AdvertisingTest, WatchedAdvertMilestonesWithinOneAndSevenDaysOfTheFirstLaunch) {
    Launch();
    // The d0 events need at most one day since the first launch and the d7 events at most seven,
    // and each group has its own counts. So 20 adverts after 0.9 days send both, after 2.0 days
    // only the d7 one; 8 after 1.5 days is too late for d0 and is no d7 count. Exactly 1.0 day
    // still belongs to d0.
    struct Case { int n; double days; std::vector<std::string> events; };
    const Case cases[] = {
        {8, 0.5, {"ads_watched_d0_8"}},
        {8, 1.5, {}},
        {15, 1.0, {"ads_watched_d0_15"}},
        {20, 0.9, {"ads_watched_d0_20", "ads_watched_d7_20"}},
        {20, 2.0, {"ads_watched_d7_20"}},
        {10, 0.2, {"ads_watched_d7_10"}},
        {30, 6.9, {"ads_watched_d7_30"}},
        {30, 7.1, {}},
        {9, 0.1, {}},
        // The clock set years back, before the first launch: no day of the first week.
        {8, -3650, {}},
        {10, -0.5, {}},
    };
    const Engine::DateTime now = Engine::Clock::Now();
    for (const Case& c : cases) {
        sent.clear();
        // Moves the stored first launch and leaves the clock alone: 0.5 puts it half a day back,
        // while -0.5 puts it half a day ahead of now.
        SaveManager::Save("FirstTimeLaunchGame", now.AddDays(-c.days));
        AdvertisingManager::CheckAdsWatchEvent(c.n);
        EXPECT_EQ(Names(), c.events) << c.n << " adverts after " << c.days << " days";
    }
    // A damaged stored first launch at either end of 64 bits counts as no day at all.
    for (std::int64_t ticks : {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
        sent.clear();
        SaveManager::Save("FirstTimeLaunchGame", Engine::DateTime{ticks});
        // 8 is a first-day milestone, so an elapsed time that wrapped round to a small number
        // would show up here as an event.
        AdvertisingManager::CheckAdsWatchEvent(8);
        EXPECT_EQ(Names(), std::vector<std::string>{}) << ticks;
    }
    // The counter is saved after the check, with the new count.
    SaveManager::Save("FirstTimeLaunchGame", now);
    // One short of a milestone: the increment has to check 7 + 1 = 8. A check made with the old
    // count would send nothing.
    SaveManager::Save("VT_AWC", 7);
    sent.clear();
    AdvertisingManager::IncrementAdsWatchCounter();
    EXPECT_EQ(SaveManager::Load<int>("VT_AWC", 0), 8);
    EXPECT_EQ(Names(), std::vector<std::string>{"ads_watched_d0_8"});
}

TEST_F(AdvertisingTest, TheFirstLaunchIsMarkedOnce) {
    Launch();
    const auto& s = AdvertisingManager::Settings();
    // Adding the cooldown to this value gives firstInterstitialShowDelay, so on a first launch one
    // cooldown counted from the "last show" ends exactly at that delay.
    EXPECT_FLOAT_EQ(AdvertisingManager::LastAdShowTime(), static_cast<float>(s.firstInterstitialShowDelay - s.interstitialShowCooldown));
    // The data folder stays the same across a relaunch, so the second start finds the saved mark
    // and begins from 0.
    Relaunch();
    EXPECT_FLOAT_EQ(AdvertisingManager::LastAdShowTime(), 0.f);
}

TEST_F(AdvertisingTest, ConsentIsRaisedOnceToTheHandlersThatWereWaiting) {
    int early = 0, late = 0;
    Launch();
    // Consent has not been received when Launch() returns, so a handler added before the first
    // frame is still in time.
    AdvertisingManager::ConsentReceived.Add(Engine::HandlerKey::Token(this, 2), [&] { ++early; });
    ASSERT_TRUE(FramesUntil([&] { return early > 0; }, 1));
    // Added once the event has been raised. The following second of frames shows that it is not
    // raised again for a handler that comes late.
    AdvertisingManager::ConsentReceived.Add(Engine::HandlerKey::Token(this, 3), [&] { ++late; });
    Frames(60);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 0);
    EXPECT_TRUE(AdvertisingManager::Behaviour()->HasRaisedConsent());
    EXPECT_EQ(AdvertisingManager::Behaviour()->gameObject()->name(), "Advertising Manager Behaviour");
}

TEST_F(AdvertisingTest, OnAndroidTheConsentDialogWaitsForAcceptanceOnce) {
    Engine::Application::SetPlatformOverride(Engine::RuntimePlatform::Android);
    int raised = 0;
    Launch();
    AdvertisingManager::ConsentReceived.Add(Engine::HandlerKey::Token(this, 4), [&] { ++raised; });
    // On desktop consent arrives within this second; here it must still be open, with one dialog
    // waiting.
    Frames(60);
    auto dialogs = world().FindObjectsOfType<UserConsentDialog>(false);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_FALSE(AdvertisingManager::IsConsentReceived());
    EXPECT_EQ(raised, 0);

    UserConsentDialog* dialog = dialogs[0];
    // Kept with the manager's behaviour, so a scene load cannot take it away unanswered.
    EXPECT_EQ(dialog->transform()->parent(), AdvertisingManager::Behaviour()->transform());
    dialog->OpenPrivacyPolicyLink();
    ASSERT_FALSE(Engine::Application::openedUrls().empty());
    EXPECT_EQ(Engine::Application::openedUrls().back(), dialog->privacyPolicyUrl);

    // The accept button, pressed twice before the dialog has gone.
    Engine::UI::Button* accept = nullptr;
    // The button is recognised by its listener's name and not by its place in the dialog, so the
    // layout can change without breaking the test.
    for (auto* b : dialog->gameObject()->GetComponentsInChildren<Engine::UI::Button>(false))
        if (b->onClick.HasListener("Accept")) accept = b;
    ASSERT_NE(accept, nullptr);
    // Pressed from a component's Update() and not from the test body, so the dialog is still alive
    // for the second press. The presses come with the next frame.
    world().CreateObject("Presser")->AddComponent<PressTwiceInAFrame>()->target = accept;
    Frames(1);
    EXPECT_TRUE(SaveManager::Exists("UserConsent"));
    EXPECT_TRUE(net().hasUserConsent());
    EXPECT_TRUE(AdvertisingManager::IsConsentReceived());
    EXPECT_EQ(net().OnRewardedAdHiddenEvent.Count(), 1u) << "the network's callbacks were subscribed twice";
    Frames(2);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(world().FindObjectsOfType<UserConsentDialog>(false).empty());
    ASSERT_TRUE(FramesUntil([] { return AdvertisingManager::IsRewardedAdAvailable(); }, 7));

    // The next launch remembers the answer.
    Relaunch();
    ASSERT_TRUE(FramesUntil([] { return AdvertisingManager::IsConsentReceived(); }, 1));
    EXPECT_TRUE(world().FindObjectsOfType<UserConsentDialog>(true).empty());
}

TEST_F(AdvertisingTest, OnAndroidNoDialogWhereTheNetworkSaysConsentDoesNotApply) {
    Engine::Application::SetPlatformOverride(Engine::RuntimePlatform::Android);
    // The config is copied, changed in one field and set back whole, so its other values stay as
    // they were. This is done before Launch(), so the launch already sees it.
    auto config = net().config();
    config.consentDialogState = Engine::ConsentDialogState::DoesNotApply;
    net().SetConfig(config);
    Launch();
    ASSERT_TRUE(FramesUntil([] { return AdvertisingManager::IsConsentReceived(); }, 1));
    EXPECT_TRUE(world().FindObjectsOfType<UserConsentDialog>(true).empty());
    // Nobody was asked, so no answer may be stored.
    EXPECT_FALSE(SaveManager::Exists("UserConsent"));
}

TEST_F(AdvertisingTest, TheConsoleOpensTheMediationDebugger) {
    LaunchReady();
    QuilloTest::LogCapture log;
    ASSERT_TRUE(Engine::DebugConsole::Current().RunAction("Mediation Debugger"));
    // The network's own record shows that the call arrived; the log line shows what it printed.
    EXPECT_EQ(net().records().back().what, "mediation_debugger");
    EXPECT_TRUE(log.Contains("Mediation debugger: Network: Quillo House Ads;"));
}

TEST_F(AdvertisingTest, TheAdsCommandQueuesOutcomesAndTheTraceShowsTheAdvert) {
    using Json = Engine::Automation::Json;
    std::vector<Json> lines;
    // Commands and writer are shared by the whole program, so the test starts from an empty set
    // and registers what it needs before launching.
    Engine::Automation::Reset();
    Engine::Automation::SetWriter([&](const std::string& l) { lines.push_back(Json::parse(l)); });
    Engine::Automation::RegisterEngineCommands();
    RegisterAdvertisingAutomation();
    LaunchReady();
    // A command may write events besides its reply, so the first line with "ok" is taken as the
    // reply, or a null value if there is none. Clearing lines first keeps an older reply from
    // being found.
    auto reply = [&](const std::string& cmd) {
        lines.clear();
        Engine::Automation::RunLine(cmd);
        for (const Json& l : lines)
            if (l.contains("ok")) return l;
        return Json();
    };
    // The valid "cancel" comes before the bad name, so a command that queued names while still
    // reading them would leave one behind.
    Json r = reply(R"({"cmd":"ads","next":["cancel","nope"]})");
    EXPECT_EQ(r["ok"], false);
    EXPECT_NE(r["error"].get<std::string>().find("\"nope\""), std::string::npos);
    EXPECT_TRUE(net().QueuedOutcomes().empty()) << "a bad line queues nothing";
    EXPECT_EQ(reply(R"({"cmd":"ads"})")["ok"], false);

    // A single name is accepted as well as a list, and the reply gives the queue as an array
    // either way.
    r = reply(R"({"cmd":"ads","next":"click_then_watch"})");
    EXPECT_EQ(r["ok"], true);
    EXPECT_EQ(r["queued"], Json::array({"click_then_watch"}));
    EXPECT_EQ(r["available"], true);
    EXPECT_EQ(reply(R"({"cmd":"state"})")["ads"]["queued"], Json::array({"click_then_watch"}));

    bool rewarded = false;
    AdvertisingManager::ShowRewardedAd("revive", [&](bool v) { rewarded = v; });
    // Cleared after the show has started, so the list below begins with what happens while the
    // advert runs. Six seconds of frames are enough for it to close.
    lines.clear();
    Frames(6 * 60);
    EXPECT_TRUE(rewarded);
    std::vector<std::string> what;
    for (const Json& l : lines)
        if (l.value("event", "") == "ads") what.push_back(l["what"]);
    // The order matters: the reward comes before the advert is hidden, and the next load is
    // requested only after that.
    EXPECT_EQ(what, (std::vector<std::string>{"revenue", "clicked", "rewarded", "hidden", "load_requested"}));
    Engine::Automation::Reset();
    // The writer refers to the local lines vector, so it must be taken off before the test
    // returns.
    Engine::Automation::ResetWriter();
}
