// The local advert network: initialisation, loads and their failures, the full-screen
// advert with its scripted and played outcomes, and what it records.
#include "platform/services/ads/AdvertOverlay.h"
#include "platform/services/ads/LocalAdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {
// The mediation debugger test spells this id out in its expected text, so the two have to change
// together.
constexpr const char* kUnit = "950159236acdc2e8";

// Installs a new local network for each test and writes its events into calls as short words, in
// the order they fire. Tests can then compare a whole sequence at once, which also catches events
// that are extra, missing or out of order.
class LocalAdNetworkTest : public QuilloTest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        AdNetwork::SetCurrent(std::make_unique<LocalAdNetwork>());
        // A borrowed pointer: ownership went into SetCurrent, so net is not to be used once
        // TearDown has replaced the network.
        net = dynamic_cast<LocalAdNetwork*>(&AdNetwork::Current());
        // Every handler gets its own number next to this, which keeps their keys apart.
        net->OnSdkInitializedEvent.Add(HandlerKey::Token(this, 1), [this](const AdSdkConfiguration& c) { calls.push_back("init " + c.countryCode); });
        net->OnRewardedAdLoadedEvent.Add(HandlerKey::Token(this, 2), [this](const std::string&, const AdInfo&) { calls.push_back("loaded"); });
        net->OnRewardedAdLoadFailedEvent.Add(HandlerKey::Token(this, 3), [this](const std::string&, const AdErrorInfo& e) {
            // The code becomes part of the word, so an error -1000 reads "load_failed -1000" and a
            // wrong code fails the comparison.
            calls.push_back("load_failed " + std::to_string(e.code));
        });
        net->OnRewardedAdDisplayFailedEvent.Add(HandlerKey::Token(this, 4), [this](const std::string&, const AdErrorInfo& e, const AdInfo&) {
            calls.push_back("display_failed " + std::to_string(e.code));
        });
        net->OnRewardedAdDisplayedEvent.Add(HandlerKey::Token(this, 5), [this](const std::string&, const AdInfo&) { calls.push_back("displayed"); });
        net->OnRewardedAdClickedEvent.Add(HandlerKey::Token(this, 6), [this](const std::string&, const AdInfo&) { calls.push_back("clicked"); });
        net->OnRewardedAdReceivedRewardEvent.Add(HandlerKey::Token(this, 7), [this](const std::string&, const AdInfo&) { calls.push_back("reward"); });
        net->OnRewardedAdHiddenEvent.Add(HandlerKey::Token(this, 8), [this](const std::string&, const AdInfo&) { calls.push_back("hidden"); });
        // Keeps the info and unit as well, because the word alone cannot show which placement or
        // amount was paid.
        net->OnAdRevenuePaidEvent.Add(HandlerKey::Token(this, 9), [this](const std::string& unit, const AdInfo& i) {
            calls.push_back("revenue");
            revenue = i;
            revenueUnit = unit;
        });
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the network goes while the world it was used with still stands.
        AdNetwork::SetCurrent(nullptr);
        WorldFixture::TearDown();
    }
    // Initialised with a good key and one advert loaded.
    void Ready() {
        net->SetSdkKey("nYqBNt9QqF7oKx1sSkeSxW");
        net->InitializeSdk();
        // Long enough for the initialisation to be reported, which takes more than 0.2 and at most
        // 0.4 seconds.
        Advance(0.4);
        net->LoadRewardedAd(kUnit);
        // Covers the load delay, which lies between 0.9 and 1.1 seconds.
        Advance(1.1);
        // A failed ASSERT returns from this helper only; the test that called it carries on.
        ASSERT_TRUE(net->IsLoaded(kUnit));
        // Drops "init US" and "loaded", so a test's expected list starts with what it does itself.
        // It also lets a test call Ready again for its next advert.
        calls.clear();
    }
    // Both conditions are needed: the mediation debugger uses the same canvas, so an enabled
    // canvas alone does not mean an advert is up. The host is null after Shutdown, hence the check
    // before using it.
    bool OverlayVisible() {
        GameObject* host = net->OverlayObject();
        return host && host->GetComponent<UI::Canvas>()->enabled() && host->transform()->Find("Advert")->gameObject()->activeSelf();
    }

    LocalAdNetwork* net = nullptr;
    std::vector<std::string> calls;
    AdInfo revenue;
    std::string revenueUnit;
};
}  // namespace

// Each name is turned into text and parsed back, so a name changed on one side only is caught.
TEST(TestAdOutcomes, NamesAndTheShortFormsParseAndNothingElse) {
    for (TestAdOutcome o : {TestAdOutcome::Watch, TestAdOutcome::Cancel, TestAdOutcome::ClickThenWatch,
                            TestAdOutcome::DisplayFailure, TestAdOutcome::LoadFailure, TestAdOutcome::NoFill})
        EXPECT_EQ(ParseTestAdOutcome(TestAdOutcomeName(o)), o) << TestAdOutcomeName(o);
    EXPECT_EQ(ParseTestAdOutcome("click_watch"), TestAdOutcome::ClickThenWatch);
    EXPECT_EQ(ParseTestAdOutcome("display_fail"), TestAdOutcome::DisplayFailure);
    EXPECT_EQ(ParseTestAdOutcome("load_fail"), TestAdOutcome::LoadFailure);
    // Matching is exact: a capital letter, a trailing space or a mere fragment gives nullopt, not
    // a near match.
    for (const char* bad : {"Watch", "", "watch ", "fail"}) EXPECT_EQ(ParseTestAdOutcome(bad), std::nullopt) << bad;
}

TEST_F(LocalAdNetworkTest, InitialisesAfterItsDelayOnceAndReportsTheConfiguration) {
    net->SetSdkKey("nYqBNt9QqF7oKx1sSkeSxW");
    net->InitializeSdk();
    // The second request comes while the first is pending and must not lead to a second "init US".
    net->InitializeSdk();
    Advance(0.2);
    EXPECT_TRUE(calls.empty());
    Advance(0.2);
    EXPECT_EQ(calls, std::vector<std::string>{"init US"});
    EXPECT_TRUE(net->IsInitialized());
}

TEST_F(LocalAdNetworkTest, LoadOutcomesAreTakenByLoadsAndShowOutcomesWait) {
    Ready();
    net->QueueOutcome(TestAdOutcome::Cancel);  // for the next show: a load leaves it queued
    net->QueueOutcome(TestAdOutcome::LoadFailure);
    // A load looks at the front of the queue only. Cancel stands there, so the LoadFailure behind
    // it is not reached, the load succeeds and both outcomes remain.
    net->LoadRewardedAd(kUnit);
    Advance(1.1);
    EXPECT_EQ(calls, std::vector<std::string>{"loaded"});
    ASSERT_EQ(net->QueuedOutcomes().size(), 2u);

    struct Case { TestAdOutcome outcome; std::string call; };
    for (const Case& c : {Case{TestAdOutcome::LoadFailure, "load_failed -1000"}, Case{TestAdOutcome::NoFill, "load_failed 204"}}) {
        // Without this the Cancel left at the front would shield the outcome under test, and the
        // load would succeed.
        net->ClearOutcomes();
        net->QueueOutcome(c.outcome);
        calls.clear();
        net->LoadRewardedAd(kUnit);
        net->LoadRewardedAd(kUnit);  // one in flight: the second is ignored
        // Just short of the load delay; the further 0.2 brings it to 1.1, where the answer has to
        // be in.
        Advance(0.9);
        EXPECT_TRUE(calls.empty()) << "a load answers after its delay";
        Advance(0.2);
        EXPECT_EQ(calls, std::vector<std::string>{c.call});
        // The unit had an advert from the loads above, so a failed load also leaves it with none.
        EXPECT_FALSE(net->IsLoaded(kUnit));
        // A load outcome is used up by the load it decides, so it cannot fail the next one as
        // well.
        EXPECT_TRUE(net->QueuedOutcomes().empty());
    }
}

TEST_F(LocalAdNetworkTest, AnInvalidKeyStillInitialisesButNoAdvertLoads) {
    for (const char* key : {"", "has space in it", "bad/key"}) {
        EXPECT_FALSE(LocalAdNetwork::IsWellFormedSdkKey(key)) << key;
    }
    QuilloTest::LogCapture log;
    // Ready is not used here because it sets a well-formed key. The bad key shows only at the
    // load: initialisation still reports, then the load answers -5001.
    net->SetSdkKey("");
    net->InitializeSdk();
    Advance(0.4);
    net->LoadRewardedAd(kUnit);
    Advance(1.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"init US", "load_failed -5001"}));
    EXPECT_TRUE(log.Contains("is not valid"));
}

TEST_F(LocalAdNetworkTest, ScriptedOutcomesPlayTheAdvertToTheirEnd) {
    struct Case {
        TestAdOutcome outcome;
        std::vector<std::string> calls;
        // Time the case needs to finish: 5.7 seconds reach the reward and the end, 1.6 are enough
        // for a cancelled advert.
        double seconds;
    };
    const Case cases[] = {
        {TestAdOutcome::Watch, {"displayed", "revenue", "reward", "hidden"}, 5.7},
        {TestAdOutcome::Cancel, {"displayed", "revenue", "hidden"}, 1.6},
        {TestAdOutcome::ClickThenWatch, {"displayed", "revenue", "clicked", "reward", "hidden"}, 5.7},
        {TestAdOutcome::DisplayFailure, {"display_failed -23"}, 0.1},
    };
    for (const Case& c : cases) {
        // Showing uses up the loaded advert, so every case loads another one on the same network.
        Ready();
        net->QueueOutcome(c.outcome);
        net->ShowRewardedAd(kUnit, "revive");
        // Checked before time moves on: the overlay is up as soon as the show call returns, and a
        // display failure does not bring it up at all.
        EXPECT_EQ(OverlayVisible(), c.outcome != TestAdOutcome::DisplayFailure) << TestAdOutcomeName(c.outcome);
        EXPECT_FALSE(net->IsLoaded(kUnit)) << "an advert is shown once";
        Advance(c.seconds);
        // Revenue follows being displayed, not being watched to the end, so Cancel has "revenue"
        // but no "reward".
        EXPECT_EQ(calls, c.calls) << TestAdOutcomeName(c.outcome);
        EXPECT_FALSE(net->IsShowing());
        EXPECT_FALSE(OverlayVisible());
    }
}

TEST_F(LocalAdNetworkTest, TheAdvertRunsOnUnscaledTimeAndPaysRevenuePerImpression) {
    Ready();
    // Scaled time stands still from here, as in a paused game; an advert counting on it would not
    // finish within the 5.7 seconds.
    Time::SetTimeScale(0);
    net->QueueOutcome(TestAdOutcome::Watch);
    net->ShowRewardedAd(kUnit, "get_x2_money");
    Advance(5.7);
    // The scale is global, so it is put back before it can reach another test.
    Time::SetTimeScale(1);
    EXPECT_EQ(calls.back(), "hidden");
    EXPECT_EQ(revenueUnit, kUnit);
    EXPECT_EQ(revenue.placement, "get_x2_money");
    EXPECT_EQ(revenue.networkName, "Quillo House Ads");
    EXPECT_DOUBLE_EQ(revenue.revenue, 0.012);
    EXPECT_EQ(net->impressions(), 1);
}

TEST_F(LocalAdNetworkTest, ThePlayerClosesEarlyForNothingOrWaitsForTheReward) {
    Ready();
    net->ShowRewardedAd(kUnit, "revive");
    // Early enough that the reward is still outstanding, so closing now gives "hidden" without
    // "reward".
    Advance(2.1);
    GameObject* host = net->OverlayObject();
    // Looked up once and used again for the second advert: closing an advert hides the overlay but
    // keeps its object.
    auto* overlay = host->GetComponent<AdvertOverlay>();
    EXPECT_EQ(overlay->countdownText()->text(), "Reward in 3");
    overlay->installButton()->Press();
    // No time passes between the presses and the check, so both must raise their events directly.
    overlay->closeButton()->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"displayed", "revenue", "clicked", "hidden"}));

    Ready();
    net->ShowRewardedAd(kUnit, "revive");
    Advance(8);  // not scripted: it waits for the player after the reward
    EXPECT_TRUE(net->IsShowing());
    EXPECT_EQ(overlay->countdownText()->text(), "Reward earned");
    overlay->closeButton()->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"displayed", "revenue", "reward", "hidden"}));
}

TEST_F(LocalAdNetworkTest, ShowingWithoutALoadedAdvertFailsToDisplay) {
    Ready();
    // The unit was not loaded, which gives the same code, -24, as asking for a second advert while
    // one is up. Neither refusal disturbs the advert on screen.
    net->ShowRewardedAd("another unit", "revive");
    net->ShowRewardedAd(kUnit, "revive");
    net->ShowRewardedAd(kUnit, "revive");  // one is on screen already
    Advance(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"display_failed -24", "displayed", "revenue", "display_failed -24"}));
}

TEST_F(LocalAdNetworkTest, ShutdownDropsWhatWasPendingAndTheAdvertOnScreen) {
    Ready();
    net->ShowRewardedAd(kUnit, "revive");
    Advance(0.1);
    // Still waiting for its delay when Shutdown comes, so there is both a load and a visible
    // advert to drop.
    net->LoadRewardedAd(kUnit);
    net->Shutdown();
    // Longer than the load delay and the advert's run, so a timer that survived would have added
    // to calls by now. Shutdown itself sends no "hidden" either.
    Advance(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"displayed", "revenue"}));
    EXPECT_FALSE(net->IsShowing());
    EXPECT_FALSE(net->IsInitialized());
    EXPECT_EQ(net->OverlayObject(), nullptr);
}

TEST_F(LocalAdNetworkTest, EverythingItDoesIsRecorded) {
    std::vector<std::string> seen;
    // Added before Ready so that the initialisation and load records are seen too.
    net->onRecord.Add(HandlerKey::Token(this, 20), [&](const AdNetworkRecord& r) { seen.push_back(r.what); });
    Ready();
    net->SetHasUserConsent(true);
    net->SetTargetingKeywords({"ram:good"});
    net->QueueOutcome(TestAdOutcome::ClickThenWatch);
    net->ShowRewardedAd(kUnit, "revive");
    Advance(5.7);
    net->ShowMediationDebugger();
    // Records have their own words: "shown" and "rewarded" stand where the events give "displayed"
    // and "reward". Settings and queued outcomes are recorded as well, though they raise no event
    // in calls.
    EXPECT_EQ(seen, (std::vector<std::string>{"sdk_initialize_requested", "sdk_initialized", "load_requested", "loaded", "consent",
                                              "keywords", "outcome_queued", "shown", "revenue", "clicked", "rewarded", "hidden",
                                              "mediation_debugger"}));
    // The debugger's record carries its text, which reflects the consent set above.
    EXPECT_NE(net->records().back().detail.find("User consent: given"), std::string::npos);
}

TEST_F(LocalAdNetworkTest, TheMediationDebuggerShowsOverTheGameUntilClosed) {
    Ready();
    net->ShowMediationDebugger();
    auto* overlay = net->OverlayObject()->GetComponent<AdvertOverlay>();
    ASSERT_TRUE(overlay->IsDebuggerShown());
    EXPECT_TRUE(net->OverlayObject()->GetComponent<UI::Canvas>()->enabled());
    EXPECT_NE(overlay->debuggerText()->text().find("Loaded: 950159236acdc2e8"), std::string::npos);
    // Closing must also disable the canvas it shares with the advert, or an empty layer would stay
    // over the game.
    overlay->OnCloseDebuggerButtonClick();
    EXPECT_FALSE(overlay->IsDebuggerShown());
    EXPECT_FALSE(net->OverlayObject()->GetComponent<UI::Canvas>()->enabled());
}

TEST_F(LocalAdNetworkTest, TheAdvertTakesEveryTouchWhileUpAndNoneAfter) {
    GameObject* game = world->CreateObject("Game Canvas");
    game->AddComponent<UI::Canvas>();
    GameObject* play = world->CreateObject("Play", game->transform());
    play->AddComponent<UI::Image>();
    play->AddComponent<UI::Button>();
    play->GetComponent<UI::RectTransform>()->SetSizeDelta({400, 400});
    Ready();
    // A frame follows each change before the next raycast, so the UI is asked about the new state
    // and not the one before.
    Frames(1);
    auto& ui = UI::UISystem::Of(*world);
    const Vector2 centre = ui.ScreenCenterOf(play->GetComponent<UI::RectTransform>());
    EXPECT_EQ(ui.Raycast(centre)->gameObject(), play);
    net->ShowRewardedAd(kUnit, "revive");
    Frames(1);
    // Guards the dereference below, since a raycast that hits nothing gives null.
    ASSERT_NE(ui.Raycast(centre), nullptr);
    // The same child OverlayVisible looks up by name, so renaming it breaks both.
    EXPECT_EQ(ui.Raycast(centre)->gameObject()->name(), "Advert");
    // Closes from code instead of through the button; the touch area has to go either way.
    net->CloseAdvert();
    Frames(1);
    EXPECT_EQ(ui.Raycast(centre)->gameObject(), play);
}
