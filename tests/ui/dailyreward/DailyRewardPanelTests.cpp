/*
 * Runs the login reward's pop-up in the whole scene, from consent through the one-second wait to
 * the claim. The checks compare what is on screen with the saved day counter and the money. Later
 * days are reached by moving the engine clock and relaunching on the same data, so the claim time
 * and counter must survive a restart.
 */
#include "framework/currency/GameCurrencyManager.h"
#include "game/reward/DailyRewardManager.h"
#include "platform/core/Transform.h"
#include "ui/GameSceneFixture.h"
#include "ui/common/DeactivateTouchManager.h"

#include <gtest/gtest.h>

namespace {

using Quillo::Scripts::Game::Reward::DailyRewardManager;
using Quillo::Scripts::UI::DeactivateTouchManager;
using Vantor::Scripts::Systems::Currency::GameCurrencyManager;

class DailyRewardPopup : public QuilloTest::GameSceneFixture {
protected:
    void SetUp() override {
        // The base SetUp reads this flag when it builds the launch options, so it must be set
        // before that call.
        dailyRewardDue = true;
        GameSceneFixture::SetUp();
    }
    static constexpr const char* Panel = "Game/Interface/Daily Reward";
    std::string At(const std::string& rest) const { return std::string(Panel) + "/" + rest; }
    // Looks at the parents too, so a pop-up under a hidden panel counts as closed; MenuShown reads
    // only the menu's own switch.
    bool PopupUp() { return Object(At("Popup"))->activeInHierarchy(); }
    bool MenuShown() { return Object(std::string(Menu) + "/Main")->activeSelf(); }
    // Consent, the second's wait and the pop-up's growth.
    void OpenOnLaunch() {
        WaitForConsent();
        // One second of waiting plus 0.4 s for the growth.
        Run(R"({"cmd":"advance","seconds":1.4})");
    }
    Json Claim() {
        // The click's reply is kept before advancing, because the next Run clears lines and
        // returns a reply of its own.
        auto reply = Run(R"({"cmd":"click","button":"Game/Interface/Daily Reward/Popup/Get"})");
        Run(R"({"cmd":"advance","seconds":0.8})");
        return reply;
    }
};

TEST_F(DailyRewardPopup, TheFirstLaunchOffersDayOneOverTheMenuAndTheClaimPaysOnce) {
    WaitForConsent();
    // Stops just short of the one-second wait; the 0.5 s that follows brings the total to 1.4 s.
    Run(R"({"cmd":"advance","seconds":0.9})");
    EXPECT_FALSE(PopupUp()) << "the pop-up waits a second after consent";
    EXPECT_TRUE(DeactivateTouchManager::IsTouchBlocked()) << "touches are blocked while it waits";
    Run(R"({"cmd":"advance","seconds":0.5})");
    ASSERT_TRUE(PopupUp());
    EXPECT_FALSE(MenuShown());
    EXPECT_FALSE(DeactivateTouchManager::IsTouchBlocked());
    EXPECT_TRUE(ActiveSelf(At("Popup/Stage/Money Reward")));
    EXPECT_FALSE(ActiveSelf(At("Popup/Stage/Skin Reward")));
    for (int d = 1; d <= 5; ++d) EXPECT_FALSE(ActiveSelf(At("Popup/Days/Day " + std::to_string(d) + "/Claimed"))) << d;

    const auto reply = Claim();
    EXPECT_EQ(reply.value("button", ""), At("Popup/Get")) << reply.dump();
    EXPECT_EQ(GameCurrencyManager::CurrencyAmount(), 200);
    EXPECT_FALSE(PopupUp());
    EXPECT_TRUE(MenuShown());
    EXPECT_FALSE(DeactivateTouchManager::IsTouchBlocked());
    EXPECT_TRUE(ActiveSelf(At("Popup/Days/Day 1/Claimed")));
    // The counter names the day to be claimed next, so it reads 2 once day 1 is marked.
    EXPECT_EQ(DailyRewardManager::DailyRewardDayCounter(), 2);
    int rewards = 0;
    // Unlike lines, analytics is not emptied by Run, so the claim's event is still here after the
    // advance inside Claim.
    for (const auto& a : analytics) rewards += a.name == "daily_reward";
    EXPECT_EQ(rewards, 1);

    // A scene reload in the same run does not offer it again; neither does a relaunch on
    // the same day.
    Relaunch();
    OpenOnLaunch();
    EXPECT_FALSE(PopupUp());
    EXPECT_EQ(GameCurrencyManager::CurrencyAmount(), 200) << "the claimed money was saved with the claim";
}

TEST_F(DailyRewardPopup, ThirtyHoursLaterDayTwoShowsTheFirstMarkerAndFiftyHoursStartAgain) {
    OpenOnLaunch();
    Claim();
    const auto claimed = Engine::Clock::Now();

    // The clock moves before the relaunch so that the new start already sees the later time.
    Engine::Clock::Set(claimed.AddHours(30));
    Relaunch();
    OpenOnLaunch();
    ASSERT_TRUE(PopupUp());
    EXPECT_TRUE(ActiveSelf(At("Popup/Days/Day 1/Claimed")));
    EXPECT_FALSE(ActiveSelf(At("Popup/Days/Day 2/Claimed")));
    Claim();
    EXPECT_EQ(DailyRewardManager::DailyRewardDayCounter(), 3);

    // Counted from the second claim, not the first: the gap breaks the streak, taking the counter
    // from 3 back to 1 and clearing the markers.
    Engine::Clock::Set(Engine::Clock::Now().AddHours(50));
    Relaunch();
    OpenOnLaunch();
    ASSERT_TRUE(PopupUp());
    EXPECT_EQ(DailyRewardManager::DailyRewardDayCounter(), 1);
    EXPECT_FALSE(ActiveSelf(At("Popup/Days/Day 1/Claimed")));
}

TEST_F(DailyRewardPopup, AnUnclaimedPopupIsOfferedAgainOnTheNextRun) {
    OpenOnLaunch();
    ASSERT_TRUE(PopupUp());
    Relaunch();  // closed with the pop-up open
    OpenOnLaunch();
    EXPECT_TRUE(PopupUp());
    // Showing the pop-up twice must pay nothing; only the claim does.
    EXPECT_EQ(GameCurrencyManager::CurrencyAmount(), 0);
}

}  // namespace
