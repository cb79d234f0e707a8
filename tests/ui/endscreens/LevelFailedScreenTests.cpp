// The level failed screen: the revive offer with its countdown when an advert is ready,
// the failure panel that pays for the robots destroyed, one revive per attempt, restart.
#include "ui/endscreens/EndScreenFixture.h"
#include "game/managers/GameDataManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using Vantor::Scripts::Systems::State::GameState;
using Vantor::Scripts::Systems::State::GameStateManager;
using Quillo::Scripts::Game::Managers::GameDataManager;
using Quillo::Scripts::Game::Session::GameManager;

namespace {
// Each test loses a level, mostly by setting the state directly, and then reads the panels, money,
// analytics and event lines. Without an advert the loss is settled in the same call: 10 per robot
// and 30 per boss are paid and the level finish is reported. With one, the offer opens first and
// both wait until it is declined, fails or runs out, or a revive sends the attempt on. Time passes
// only through Advance, so the countdown is checked on either side of its limits.
const std::string Screen = "Game/Interface/Level Failed";
const std::string Revive = Screen + "/Revive Panel";

class LevelFailedTest : public QuilloTest::EndScreenTest {
protected:
    std::string MoneyLabel() {
        return world().Find(Screen + "/Main Panel/Money/Money Text")->GetComponent<Engine::UI::Text>()->text();
    }
    Engine::UI::Image* Find(const std::string& path, int) { return world().Find(path)->GetComponent<Engine::UI::Image>(); }
};
}  // namespace

TEST_F(LevelFailedTest, WithoutAnAdvertTheFailurePanelPaysForTheRobotsAndReportsTheLoss) {
    struct Case { int robots, bosses, count; float paid; int progress; };
    // The progress is robots over count, cut to a whole percent: 3 of 5 gives 60, and 2 of 7 is
    // 28.57 and gives 28. A boss pays 30 but does not move the progress, so one robot and one boss
    // of 4 give 40 coins and 25 percent.
    for (const Case c : {Case{3, 0, 5, 30.f, 60}, Case{0, 0, 3, 0.f, 0}, Case{2, 0, 7, 20.f, 28}, Case{1, 1, 4, 40.f, 25}}) {
        SCOPED_TRACE(testing::Message() << c.robots << " robots, " << c.bosses << " bosses of " << c.count);
        // Taken afresh in each round, since the money of earlier rounds stays.
        const float before = Money();
        PlayAndEnd(GameState::LevelFailed, c.robots, c.bosses, c.count);
        EXPECT_EQ(Events("haptic", "type", "Failure"), 1);
        EXPECT_EQ(Events("sfx", "clip", "KX_level_fail"), 1);
        EXPECT_FALSE(Active(Revive));
        EXPECT_TRUE(Active(Screen + "/Main Panel"));
        EXPECT_FLOAT_EQ(Money() - before, c.paid);
        EXPECT_EQ(MoneyLabel(), "+" + std::to_string(static_cast<int>(c.paid)));
        EXPECT_TRUE(GameManager::IsFinish);
        const auto* finish = LastAnalytics("level_finish");
        ASSERT_NE(finish, nullptr);
        EXPECT_EQ(finish->parameters["result"], "lose");
        EXPECT_EQ(finish->parameters["progress"], c.progress);
        EXPECT_EQ(finish->parameters["level_number"], 1);

        // Restart ends the round and brings back the menu, from which the next case can press
        // Play.
        ASSERT_EQ(Click("OnRestartButtonClick")["ok"], true);
        EXPECT_EQ(LastInterstitial(), "level_failed");
        Advance(0.1);
        EXPECT_EQ(GameStateManager::CurrentState(), GameState::Menu);
        EXPECT_EQ(State()["level"], 1);  // a loss does not advance
    }
}

TEST_F(LevelFailedTest, TheReviveOfferCountsDownThreeSecondsAndDeclinesSilently) {
    adverts().SetAvailable(true);
    const float before = Money();
    PlayAndEnd(GameState::LevelFailed, 2, 0, 5);
    EXPECT_TRUE(Active(Revive));
    EXPECT_FALSE(Active(Screen + "/Main Panel"));
    EXPECT_TRUE(Active(Revive + "/Revive Active"));
    EXPECT_FALSE(Active(Revive + "/No Thanks"));
    // While the offer is open the level is not yet lost for good, so nothing is paid or reported.
    EXPECT_FLOAT_EQ(Money(), before);
    EXPECT_EQ(LastAnalytics("level_finish"), nullptr);

    Advance(1.05);
    EXPECT_TRUE(Active(Revive + "/No Thanks")) << "the decline shows after 1 s";
    // At 1.05 of 3 s about a third of the time is gone. The wide band only asks that the bar is
    // clearly under way, neither full nor empty.
    const float fill = Find(Revive + "/Timer/Bar", 0)->fillAmount();
    EXPECT_GT(fill, 0.2f);
    EXPECT_LT(fill, 0.8f);
    Advance(1.8);
    EXPECT_TRUE(Active(Revive)) << "still counting at 2.85 s";
    // 1.05 + 1.8 + 0.2 = 3.05 s, just past the end of the countdown.
    Advance(0.2);
    EXPECT_EQ(Events("sfx", "clip", "KX_button"), 0) << "running out declines without the button sound";
    EXPECT_EQ(Events("haptic", "type", "LightImpact"), 1);
    EXPECT_FALSE(Active(Revive));
    EXPECT_TRUE(Active(Screen + "/Main Panel"));
    // The button's tint can still be read although its panel is now hidden; it has turned grey
    // with the decline.
    const Engine::Color grey = Find(Revive + "/Revive Active/Face/Advert", 0)->color();
    EXPECT_FLOAT_EQ(grey.r, 0.5f);
    EXPECT_FLOAT_EQ(Money() - before, 20.f);
    // Two robots of 5 make 40 percent, and the same two robots pay the 20 coins.
    EXPECT_EQ(LastAnalytics("level_finish")->parameters["progress"], 40);
    EXPECT_TRUE(adverts().rewarded.empty());

    // A further 3 s would let a countdown left running end a second time and pay again.
    Advance(3);  // nothing more happens once the level is lost
    EXPECT_FLOAT_EQ(Money() - before, 20.f);
}

TEST_F(LevelFailedTest, NoThanksAndAFailedAdvertBothEndTheLevelWithTheButtonSound) {
    for (const bool viaAdvert : {false, true}) {
        SCOPED_TRACE(viaAdvert ? "the advert failed" : "no thanks");
        adverts().SetAvailable(true);
        // Makes the advert end without a reward. The first round never asks for one, so this
        // matters only in the second.
        adverts().nextRewarded = false;
        PlayAndEnd(GameState::LevelFailed, 1, 0);
        Advance(1.1);
        ASSERT_EQ(Click(viaAdvert ? "OnReviveButtonClick" : "OnNoThanksButtonClick")["ok"], true);
        // A failed advert goes on to the same decline as No Thanks, so the sound of the revive
        // press is followed by that of the decline.
        EXPECT_EQ(Events("sfx", "clip", "KX_button"), viaAdvert ? 2 : 1);  // the revive press has its own
        EXPECT_FALSE(Active(Revive));
        EXPECT_TRUE(Active(Screen + "/Main Panel"));
        EXPECT_EQ(GameDataManager::ReviveCount, 0);
        EXPECT_EQ(GameStateManager::CurrentState(), GameState::LevelFailed);
        ASSERT_EQ(Click("OnRestartButtonClick")["ok"], true);
        Advance(0.1);
    }
    // Two rounds, one request: declining with No Thanks never asks for an advert.
    EXPECT_EQ(adverts().rewarded, std::vector<std::string>{"revive"});
}

TEST_F(LevelFailedTest, AWatchedAdvertRevivesOnceAndASecondLossGoesStraightToTheFailurePanel) {
    adverts().SetAvailable(true);
    int revives = 0;
    const Engine::HandlerKey key = Engine::HandlerKey::Token(this, 1);
    // The handler writes to a local variable by reference while the action is static and outlives
    // the test, so it is removed under the same key at the end.
    GameManager::ReviveAction.Add(key, [&revives] { ++revives; });
    PlayAndEnd(GameState::LevelFailed, 1, 0);
    Advance(0.5);
    // Taken after the loss and before any pay-out, because the open offer has not paid.
    const float before = Money();
    ASSERT_EQ(Click("OnReviveButtonClick")["ok"], true);
    EXPECT_EQ(adverts().rewarded, std::vector<std::string>{"revive"});
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Game);
    EXPECT_EQ(revives, 1);
    EXPECT_EQ(GameDataManager::ReviveCount, 1);
    EXPECT_FALSE(GameManager::IsFinish);
    EXPECT_FALSE(Active(Screen));
    // The revive cancels the loss: the robot destroyed so far is not paid for, and no finish is
    // reported.
    EXPECT_FLOAT_EQ(Money(), before);
    EXPECT_EQ(LastAnalytics("level_finish"), nullptr);

    // The count is for the whole attempt, so the second loss pays 3 x 10 = 30 in one sum, with
    // nothing extra for the robot from before the revive.
    GameManager::EnemiesDead = 3;
    // Clears the first loss's events, so what is read from the lines below belongs to the second.
    lines.clear();
    GameStateManager::SetCurrentState(GameState::LevelFailed);
    // An advert is still available, so it is the revive already used that keeps the offer away.
    EXPECT_FALSE(Active(Revive));
    EXPECT_TRUE(Active(Screen + "/Main Panel"));
    EXPECT_FALSE(Active(Revive + "/Revive Inactive"));
    EXPECT_FLOAT_EQ(Money() - before, 30.f);
    EXPECT_EQ(LastAnalytics("level_finish")->parameters["continue"], 1);
    ASSERT_EQ(Click("OnRestartButtonClick")["ok"], true);
    EXPECT_EQ(LastInterstitial(), "") << "a revived attempt restarts without an interstitial";
    Advance(0.1);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Menu);
    GameManager::ReviveAction.Remove(key);
}

// The real road to the screen: Play and no taps, until a robot strikes.
TEST_F(LevelFailedTest, ARobotsStrikeOpensTheScreenAndRestartPlaysTheSameLevelAgain) {
    QuilloTest::LogCapture logs;
    ASSERT_EQ(Click("OnPlayButtonClick")["ok"], true);
    // Steps of one second, ended as soon as the level is lost. The limit keeps a level in which no
    // robot arrives from looping forever, and the assertion after it reports that case.
    for (int i = 0; i < 30 && GameStateManager::CurrentState() != GameState::LevelFailed; ++i) Advance(1);
    ASSERT_EQ(GameStateManager::CurrentState(), GameState::LevelFailed) << "no robot reached the character within 30 s";
    EXPECT_EQ(State()["screens"], Json::array({"LevelFailedScreen"}));
    EXPECT_TRUE(Active(Screen + "/Main Panel"));
    // Nobody tapped, so no robot was destroyed and both pay and progress are 0.
    EXPECT_EQ(MoneyLabel(), "+0");
    const auto* finish = LastAnalytics("level_finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->parameters["result"], "lose");
    EXPECT_EQ(finish->parameters["progress"], 0);
    ASSERT_EQ(Click("OnRestartButtonClick")["ok"], true);
    Advance(0.1);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Menu);
    EXPECT_EQ(State()["level"], 1);
    ASSERT_EQ(Click("OnPlayButtonClick")["ok"], true) << "the new attempt starts like the first";
    for (const auto& l : logs.lines()) EXPECT_NE(l.level, Engine::LogLevel::Error) << l.text;
}

TEST_F(LevelFailedTest, AnAdvertGoneDuringTheOfferGreysTheButtonWhosePressAsksForNothing) {
    adverts().SetAvailable(true);
    PlayAndEnd(GameState::LevelFailed, 1, 0);
    Advance(0.5);
    adverts().SetAvailable(false);
    Advance(0.05);
    EXPECT_FALSE(Active(Revive + "/Revive Active"));
    // The greyed button takes the press and answers with haptic and sound, so only the empty
    // advert list shows that it asks for nothing.
    ASSERT_EQ(Click(Revive + "/Revive Inactive/Face")["ok"], true);
    EXPECT_EQ(Events("haptic", "type", "LightImpact"), 1);
    EXPECT_EQ(Events("sfx", "clip", "KX_button"), 1);
    EXPECT_TRUE(adverts().rewarded.empty());
    EXPECT_TRUE(Active(Revive)) << "the offer runs on";
    EXPECT_EQ(LastAnalytics("level_finish"), nullptr);
    adverts().SetAvailable(true);  // back before the time is up: the revive can still be had
    Advance(0.05);
    // About 0.6 s of the 3 s have passed, so the offer is still open.
    ASSERT_EQ(Click("OnReviveButtonClick")["ok"], true);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Game);
}

// The attempt record is what reports an attempt the player closed the app in: the regular
// ends clear it, so only a closed attempt is reported as "game_closed" at the next start.
TEST_F(LevelFailedTest, ARegularEndLeavesNoAttemptToReportAndAClosedOneIsReportedOnce) {
    // Counts over all the analytics recorded in the test, relaunches included, so a second report
    // would show as 2.
    auto closedReports = [this] {
        int n = 0;
        for (const auto& r : analytics) n += r.name == "level_finish" && r.parameters.value("result", "") == "game_closed" ? 1 : 0;
        return n;
    };
    auto playThenEnd = [this](GameState end) {
        ASSERT_EQ(Click("OnPlayButtonClick")["ok"], true);
        Advance(0.2);
        // Checked while playing, since a record that was never written would make the later check
        // for a cleared one pass without meaning.
        ASSERT_FALSE(State()["saves"]["CurrentGamePlayProgress"].is_null()) << "the attempt is being kept";
        GameStateManager::SetCurrentState(end);
    };
    playThenEnd(GameState::LevelFailed);
    EXPECT_TRUE(State()["saves"]["CurrentGamePlayProgress"].is_null()) << "cleared the moment the level was lost";
    ASSERT_EQ(Click("OnRestartButtonClick")["ok"], true);
    Advance(0.1);
    EXPECT_EQ(closedReports(), 0);

    ASSERT_EQ(Click("OnPlayButtonClick")["ok"], true);
    Advance(0.5);
    // The app is paused and relaunched with the attempt still running, so no regular end gets to
    // clear the record.
    Run(R"({"cmd":"app","event":"pause"})");
    RelaunchIntoScene();
    EXPECT_EQ(closedReports(), 1);
    // The second relaunch shows that reporting the attempt also clears it; otherwise the count
    // would rise to 2.
    RelaunchIntoScene();
    EXPECT_EQ(closedReports(), 1) << "reported once";

    GameDataManager::ActivateRateUs(3);  // the win goes straight to its main panel
    playThenEnd(GameState::LevelComplete);
    EXPECT_TRUE(State()["saves"]["CurrentGamePlayProgress"].is_null()) << "cleared the moment the level was won";
}
