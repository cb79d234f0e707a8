// The level complete screen and its rate-us popup, driven as a player would: the win is
// reported and the progression advances when the screen opens, the money is paid once
// (and once more for a watched advert), and Next loads the next level.
#include "ui/endscreens/EndScreenFixture.h"
#include "game/managers/GameDataManager.h"
#include "game/solution/SolutionPlayer.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using Vantor::Scripts::Systems::State::GameState;
using Vantor::Scripts::Systems::State::GameStateManager;
using Quillo::Scripts::Game::Managers::GameDataManager;
using Quillo::Scripts::Game::Session::GameManager;

namespace {
// The tests play a level, switch the game state by hand or through the recorded solution, and read
// the result back from the object tree, the saved state, the analytics and the captured event
// lines. The state change opens the screen and, unless the popup comes first, pays in the same
// call, so money is checked without letting time pass. Time moves on only through Advance, which
// is why animations are checked at chosen seconds. A win pays 50, plus 10 per robot and 30 per
// boss, so the expected sums follow from the counts given to PlayAndEnd.
const std::string Screen = "Game/Interface/Level Complete";
const std::string Popup = Screen + "/Rate Us Popup";

class LevelCompleteTest : public QuilloTest::EndScreenTest {
protected:
    // The rating request of the first completion answered for good beforehand, as the
    // popup's Rate does, so the wins here open the main panel at once.
    void RateOnceBefore() {
        GameDataManager::ActivateRateUs(3);
        ASSERT_FALSE(GameDataManager::CanShowRateUs());
        // Dropping the events recorded so far leaves LastAnalytics only what the win under test
        // sends.
        analytics.clear();
    }
    // Next grows in over 2.3 s; before that it has no size to press.
    nlohmann::json PressNext() {
        // 2.4 s is just past the 2.3 s growth. The reply is returned unchecked, so each caller
        // asserts "ok" itself and a failure points at the calling test.
        Advance(2.4);
        return Click("OnNextButtonClick");
    }
    // This is the text the player sees, which counts up after a pay-out, while Money() holds the
    // new total at once. Compare it only after enough time has been advanced.
    std::string MoneyDisplay() {
        return world().Find("Game/Interface/Money Panel/Amount")->GetComponent<Engine::UI::Text>()->text();
    }
    // Flying coins are children of this object until they land, so the count goes from 10 right
    // after a pay-out back to 0.
    int Coins() { return world().Find("Game/Interface/Money Panel/Coins")->transform()->childCount(); }
    std::string MoneyLabel() {
        // A missing label or text component gives an empty string, so the comparison in the test
        // fails with a readable message instead of a crash.
        auto* go = world().Find(Screen + "/Main Panel/Money/Money Text");
        auto* t = go ? go->GetComponent<Engine::UI::Text>() : nullptr;
        return t ? t->text() : "";
    }
};
}  // namespace

TEST_F(LevelCompleteTest, AWinIsReportedBeforeTheLevelAdvancesAndPaysOnceWithoutAnAdvert) {
    QuilloTest::LogCapture logs;
    RateOnceBefore();  // level 1 won: now on level 2
    const float before = Money();
    // Three robots and one boss are destroyed. PlayAndEnd starts the attempt and ends it in the
    // given state, and everything checked up to the first Advance has happened within that call.
    PlayAndEnd(GameState::LevelComplete, 3, 1);
    EXPECT_EQ(Events("haptic", "type", "Success"), 1);
    EXPECT_EQ(Events("sfx", "clip", "KX_level_complete"), 1);
    EXPECT_TRUE(GameManager::IsFinish);
    const auto* finish = LastAnalytics("level_finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->parameters["result"], "win");
    EXPECT_EQ(finish->parameters["progress"], 100);
    EXPECT_EQ(finish->parameters["level_number"], 1);  // the level just won, not the next one
    EXPECT_EQ(finish->parameters["level_name"], "level_1");
    EXPECT_EQ(GameDataManager::CurrentLevel(), 2);
    Json st = State();
    // The live level and the saved one are checked separately, since the advance must reach the
    // store and not only memory.
    EXPECT_EQ(st["saves"]["CurrentLevel"], 2);
    EXPECT_EQ(st["screens"], Json::array({"LevelCompleteScreen"}));

    // 3 robots and a boss: 50 + 30 + 30.
    EXPECT_FLOAT_EQ(Money() - before, 110.f);
    EXPECT_EQ(MoneyLabel(), "+110");
    EXPECT_EQ(Coins(), 10) << "the burst from the label to the money display";
    EXPECT_FALSE(Active(Popup));
    EXPECT_TRUE(Active(Screen + "/Main Panel/Level Complete Icon"));
    EXPECT_FALSE(Active(Screen + "/Main Panel/Level Boss Complete Icon"));
    // No advert is ready: the greyed double-money button.
    EXPECT_FALSE(Active(Screen + "/Main Panel/Get X2 Active"));
    EXPECT_TRUE(Active(Screen + "/Main Panel/Get X2 Inactive"));
    // Next grows in after 2 s.
    EXPECT_NEAR(world().Find(Screen + "/Next")->transform()->localScale().x, 0.f, 1e-4);
    // At 2.4 s the growth is over, so the scale must be the full 1.
    Advance(2.4);
    EXPECT_NEAR(world().Find(Screen + "/Next")->transform()->localScale().x, 1.f, 1e-4);

    Advance(1);  // nothing more is paid while the screen stays
    EXPECT_FLOAT_EQ(Money() - before, 110.f);
    // The display shows whole numbers, hence the cast: a balance of 40 before the win would have
    // to read "150" here.
    EXPECT_EQ(MoneyDisplay(), std::to_string(static_cast<int>(before) + 110)) << "the display has counted to the new total";
    EXPECT_EQ(Coins(), 0) << "the coins have landed";
    // Checked before Next is pressed, so it covers the win, the pay-out and the animations.
    for (const auto& l : logs.lines()) EXPECT_NE(l.level, Engine::LogLevel::Error) << l.text;
    ASSERT_EQ(Click("OnNextButtonClick")["ok"], true);
    EXPECT_EQ(Events("haptic", "type", "LightImpact"), 1);
    EXPECT_EQ(Events("sfx", "clip", "KX_button"), 1);
    EXPECT_EQ(LastInterstitial(), "level_complete");
    // The scene change needs a step of time to take effect, so the menu and the new level are
    // checked only after it.
    Advance(0.1);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Menu);  // a new scene, for level 2
    EXPECT_EQ(State()["level"], 2);
    EXPECT_FALSE(Active(Screen));
}

TEST_F(LevelCompleteTest, AWatchedAdvertPaysTheSameAmountAgainAndNextSkipsTheInterstitial) {
    RateOnceBefore();
    adverts().SetAvailable(true);
    const float before = Money();
    PlayAndEnd(GameState::LevelComplete, 3, 1);
    // A short step before the buttons are read, so the screen can take up the advert's
    // availability.
    Advance(0.05);
    EXPECT_TRUE(Active(Screen + "/Main Panel/Get X2 Active"));
    EXPECT_FALSE(Active(Screen + "/Main Panel/Get X2 Inactive"));

    // A skipped advert changes nothing; the offer stays.
    adverts().nextRewarded = false;
    // The click itself succeeds although the advert brings no reward; only the unchanged money and
    // the remaining button show that nothing was granted.
    ASSERT_EQ(Click("OnGetX2ButtonClick")["ok"], true);
    EXPECT_FLOAT_EQ(Money() - before, 110.f);
    EXPECT_TRUE(Active(Screen + "/Main Panel/Get X2 Active"));

    adverts().nextRewarded = true;
    ASSERT_EQ(Click("OnGetX2ButtonClick")["ok"], true);
    // The skipped request is recorded as well, so two entries stand against a single extra
    // payment.
    EXPECT_EQ(adverts().rewarded, (std::vector<std::string>{"get_x2_money", "get_x2_money"}));
    // 110 for the win and 110 again for the advert make 220.
    EXPECT_FLOAT_EQ(Money() - before, 220.f);
    Advance(0.3);  // the label's pulse ends on the doubled amount
    EXPECT_EQ(MoneyLabel(), "+220");
    // Neither form of the button is left, so the doubling cannot be taken twice.
    EXPECT_FALSE(Active(Screen + "/Main Panel/Get X2 Active"));
    EXPECT_FALSE(Active(Screen + "/Main Panel/Get X2 Inactive"));

    ASSERT_EQ(PressNext()["ok"], true);
    // An empty name means no interstitial was shown: the rewarded advert already watched takes its
    // place.
    EXPECT_EQ(LastInterstitial(), "");
    Advance(0.1);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Menu);
    EXPECT_EQ(State()["level"], 2);
}

TEST_F(LevelCompleteTest, ABossLevelShowsOnlyTheBossPictureAndAnEmptyLevelStillPays50) {
    RateOnceBefore();
    const float before = Money();
    ASSERT_EQ(Click("OnPlayButtonClick")["ok"], true);
    // The boss flag and both counts are set after Play and before the state change, because the
    // screen reads them as it opens. With nobody destroyed the sum is 50 + 0 + 0.
    GameManager::IsBossFightLevel = true;
    GameManager::EnemiesDead = 0;
    GameManager::BossesDead = 0;
    GameStateManager::SetCurrentState(GameState::LevelComplete);
    EXPECT_TRUE(Active(Screen + "/Main Panel/Level Boss Complete Icon"));
    EXPECT_FALSE(Active(Screen + "/Main Panel/Level Complete Icon"));
    EXPECT_FLOAT_EQ(Money() - before, 50.f);
    EXPECT_EQ(LastAnalytics("level_finish")->parameters["level_type"], "boss");
}

// ---- the rate-us popup ----

TEST_F(LevelCompleteTest, TheFirstWinAsksForARatingAndPaysOnlyWhenThePopupCloses) {
    const float before = Money();
    PlayAndEnd(GameState::LevelComplete, 2, 0);
    EXPECT_TRUE(Active(Popup));
    EXPECT_FALSE(Active(Screen + "/Main Panel"));
    EXPECT_FALSE(Active(Screen + "/Next"));
    // The level is already won, but the pay-out waits until the popup is closed.
    EXPECT_FLOAT_EQ(Money(), before);

    // The first second belongs to the opening: the close button slides in, taps do nothing.
    Advance(0.5);
    // The replies to these two clicks are not asserted; what counts is that the popup stays open
    // and no rating is sent.
    Click("OnStarButtonClick");
    Click("OnClosePopupButtonClick");
    EXPECT_TRUE(Active(Popup));
    EXPECT_EQ(LastAnalytics("rate_us"), nullptr);
    // 0.5 + 0.6 = 1.1 s, just past the opening second, so the close button must be at rest at its
    // final height.
    Advance(0.6);
    EXPECT_NEAR(world().Find(Popup + "/Close")->GetComponent<Engine::UI::RectTransform>()->anchoredPosition().y, 420.f, 0.5f);

    ASSERT_EQ(Click(Popup + "/Close")["ok"], true);
    EXPECT_FALSE(Active(Popup));
    EXPECT_TRUE(Active(Screen + "/Main Panel"));
    EXPECT_FLOAT_EQ(Money() - before, 70.f);
    const auto* rate = LastAnalytics("rate_us");
    ASSERT_NE(rate, nullptr);
    // Zero stands for a close without a star, which also shows that the star tapped during the
    // opening was not kept.
    EXPECT_EQ(rate->parameters["rate_result"], 0);
    EXPECT_EQ(rate->parameters["show_reason"], "new_player");
    Json saves = State()["saves"];
    EXPECT_EQ(saves["RateUsShowed"], true);
    // With true as the default, a key that was never written passes as well; only a stored false,
    // the mark of a finished rating, fails.
    EXPECT_NE(saves.value("CanShowRateUs", true), false);  // a close only postpones
    EXPECT_TRUE(saves.contains("LastTimeRateUsFiveStarsDate"));
}

TEST_F(LevelCompleteTest, AClosedPopupComesBackOnlyADayLaterAndItsAnswerIsARetry) {
    PlayAndEnd(GameState::LevelComplete, 0, 0);
    Advance(1.1);
    Click("OnClosePopupButtonClick");
    ASSERT_EQ(PressNext()["ok"], true);
    Advance(0.1);

    // Within the day: straight to the main panel, after a relaunch too.
    RelaunchIntoScene();
    // The clock moves after the relaunch, so the time of the first showing has to come from the
    // store for the popup to stay away.
    Run(R"({"cmd":"clock","advance_hours":23})");
    PlayAndEnd(GameState::LevelComplete, 0, 0);
    EXPECT_FALSE(Active(Popup));
    EXPECT_TRUE(Active(Screen + "/Main Panel"));
    ASSERT_EQ(PressNext()["ok"], true);
    Advance(0.1);

    // 23 + 1.1 = 24.1 hours since the popup was closed, just over the day.
    Run(R"({"cmd":"clock","advance_hours":1.1})");
    PlayAndEnd(GameState::LevelComplete, 0, 0);
    ASSERT_TRUE(Active(Popup));
    Advance(1.1);
    Click(Popup + "/Card/Stars/Star 4");
    Click("OnActiveRateUsButtonClick");
    const auto* rate = LastAnalytics("rate_us");
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->parameters["rate_result"], 4);
    EXPECT_EQ(rate->parameters["show_reason"], "daily_retry");
    // Four stars are recorded but open no page; the next test shows that five do.
    EXPECT_EQ(EventCount("url"), 0);
    EXPECT_EQ(State()["saves"]["CanShowRateUs"], false);  // rated: never asked again
}

TEST_F(LevelCompleteTest, TheLastStarChosenCountsAndFiveStarsOpenTheStorePage) {
    PlayAndEnd(GameState::LevelComplete, 0, 0);
    Advance(1.1);
    ASSERT_EQ(Click(Popup + "/Card/Stars/Star 3")["ok"], true);
    EXPECT_TRUE(Active(Popup + "/Card/Rate Active"));
    EXPECT_FALSE(Active(Popup + "/Card/Rate Inactive"));
    ASSERT_EQ(Click(Popup + "/Card/Stars/Star 5")["ok"], true);
    // Gives the stars' colour change time to finish before the glyphs are compared.
    Advance(0.5);
    auto colour = [&](int i) {
        return world().Find(Popup + "/Card/Stars/Star " + std::to_string(i) + "/Glyph")->GetComponent<Engine::UI::Text>()->color();
    };
    EXPECT_EQ(colour(5), colour(1));  // all five lit
    ASSERT_EQ(Click("OnActiveRateUsButtonClick")["ok"], true);
    int urls = 0;
    // Lines without an "event" field fall back to an empty string and are passed over.
    for (auto& l : lines)
        if (l.value("event", "") == "url") {
            ++urls;
            EXPECT_NE(l["url"].get<std::string>().find("play.google.com"), std::string::npos) << l.dump();
        }
    EXPECT_EQ(urls, 1);
    // Star 3 was pressed first, so a 5 here means the later choice replaced it rather than adding
    // to it.
    EXPECT_EQ(LastAnalytics("rate_us")->parameters["rate_result"], 5);
    EXPECT_FALSE(Active(Popup));
    EXPECT_TRUE(Active(Screen + "/Main Panel"));
}

TEST_F(LevelCompleteTest, RatePressedBeforeAStarShowsTheHintWhichFadesOut) {
    PlayAndEnd(GameState::LevelComplete, 0, 0);
    Advance(1.1);
    const std::string hint = Popup + "/Card/Help Text";
    ASSERT_EQ(Click("OnInactiveRateUsButtonClick")["ok"], true);
    EXPECT_TRUE(Active(hint));
    EXPECT_TRUE(Active(Popup)) << "the greyed button only hints";
    EXPECT_EQ(LastAnalytics("rate_us"), nullptr);
    // The two checks bracket the fade: the hint is still there 1.2 s after the press and gone by
    // 1.7 s.
    Advance(1.2);
    EXPECT_TRUE(Active(hint));
    Advance(0.5);
    EXPECT_FALSE(Active(hint));

    // A star chosen while the hint shows starts its fade: gone 1.5 s later.
    Click("OnInactiveRateUsButtonClick");
    Advance(0.2);
    Click(Popup + "/Card/Stars/Star 2");
    // Measured from the star, the hint is still there at 1.2 s and gone by 1.6 s.
    Advance(1.2);
    EXPECT_TRUE(Active(hint));
    Advance(0.4);
    EXPECT_FALSE(Active(hint));
}

// The real road to the screen: level 1 won by its recorded solution.
TEST_F(LevelCompleteTest, Level1WonByItsSolutionAsksForARatingThenPaysForItsRobotsAndNextPlaysLevel2) {
    QuilloTest::LogCapture logs;
    const float before = Money();
    const auto result = Quillo::Scripts::Game::Solution::SolutionPlayer::Play(1);
    ASSERT_TRUE(result.won) << result.message;
    ASSERT_EQ(GameStateManager::CurrentState(), GameState::LevelComplete);
    // The number comes from the solution itself, so the expected pay-out follows it if the
    // recorded solution changes: 4 robots would give 50 + 40 = 90.
    const int robots = GameManager::EnemiesDead;
    EXPECT_GT(robots, 0);
    EXPECT_TRUE(Active(Popup)) << "the first completed level asks for a rating";
    EXPECT_FLOAT_EQ(Money(), before);
    Advance(1.1);
    ASSERT_EQ(Click(Popup + "/Close")["ok"], true);
    EXPECT_FLOAT_EQ(Money() - before, 50.f + 10.f * robots);
    EXPECT_EQ(MoneyLabel(), "+" + std::to_string(50 + 10 * robots));
    ASSERT_EQ(PressNext()["ok"], true);
    Advance(0.1);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Menu);
    EXPECT_EQ(State()["level"], 2);
    // Read in the new scene, so the total must have carried over from the finished level.
    EXPECT_EQ(MoneyDisplay(), std::to_string(static_cast<int>(before) + 50 + 10 * robots));
    for (const auto& l : logs.lines()) EXPECT_NE(l.level, Engine::LogLevel::Error) << l.text;
}
