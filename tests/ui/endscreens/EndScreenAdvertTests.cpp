// The end screens on the real advertising manager and the advert network's test mode,
// driven by the automation "ads" command: a watched advert pays the level money again or
// revives, a cancelled one changes nothing but the offer, and the game is paused while an
// advert is on screen.
#include "ui/endscreens/EndScreenFixture.h"
#include "framework/advertising/AdvertisingManager.h"
#include "game/managers/GameDataManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

using Vantor::Scripts::Systems::Advertising::AdvertisingManager;
using Vantor::Scripts::Systems::State::GameState;
using Vantor::Scripts::Systems::State::GameStateManager;
using Quillo::Scripts::Game::Managers::GameDataManager;

namespace {
class EndScreenAdvertTest : public QuilloTest::EndScreenTest {
protected:
    void SetUp() override {
        EndScreenTest::SetUp();
        GameDataManager::ActivateRateUs(3);
        for (int i = 0; i < 8 * 60 && !AdvertisingManager::IsRewardedAdAvailable(); ++i) Frames(1);
        ASSERT_TRUE(AdvertisingManager::IsRewardedAdAvailable()) << "no advert loaded within 8 s";
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1);
        EndScreenTest::TearDown();
    }
    bool UseRecordingAdverts() const override { return false; }  // the real network this time
    // Runs until the advert on screen has closed (its reward, if any, delivered).
    void WatchUntilClosed() {
        for (int i = 0; i < 60 && AdvertisingManager::HasPendingRewardedCallback(); ++i) Advance(0.5);
        ASSERT_FALSE(AdvertisingManager::HasPendingRewardedCallback()) << "the advert never closed";
    }
};
}  // namespace

TEST_F(EndScreenAdvertTest, AWatchedAdvertPaysTheLevelMoneyAgainWhileTheGameWaits) {
    const float before = Money();
    PlayAndEnd(GameState::LevelComplete, 3, 1);
    ASSERT_EQ(Run(R"({"cmd":"ads","next":"watch"})")["ok"], true);
    ASSERT_EQ(Click("OnGetX2ButtonClick")["ok"], true);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.f) << "the game is paused behind the advert";
    WatchUntilClosed();
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.f);
    EXPECT_FLOAT_EQ(Money() - before, 220.f);
    Advance(0.3);
    EXPECT_EQ(world().Find("Game/Interface/Level Complete/Main Panel/Money/Money Text")->GetComponent<Engine::UI::Text>()->text(),
              "+220");
    EXPECT_FALSE(Active("Game/Interface/Level Complete/Main Panel/Get X2 Active"));
}

TEST_F(EndScreenAdvertTest, ACancelledReviveAdvertLosesTheLevelAndAWatchedOneRevives) {
    for (const char* outcome : {"cancel", "watch"}) {
        SCOPED_TRACE(outcome);
        for (int i = 0; i < 8 * 60 && !AdvertisingManager::IsRewardedAdAvailable(); ++i) Frames(1);
        PlayAndEnd(GameState::LevelFailed, 1, 0);
        ASSERT_TRUE(Active("Game/Interface/Level Failed/Revive Panel"));
        ASSERT_EQ(Run(std::string(R"({"cmd":"ads","next":")") + outcome + "\"}")["ok"], true);
        ASSERT_EQ(Click("OnReviveButtonClick")["ok"], true);
        WatchUntilClosed();
        if (std::string(outcome) == "cancel") {
            EXPECT_EQ(GameStateManager::CurrentState(), GameState::LevelFailed);
            EXPECT_TRUE(Active("Game/Interface/Level Failed/Main Panel"));
            EXPECT_EQ(GameDataManager::ReviveCount, 0);
            ASSERT_EQ(Click("OnRestartButtonClick")["ok"], true);
            Advance(0.1);
        } else {
            EXPECT_EQ(GameStateManager::CurrentState(), GameState::Game);
            EXPECT_EQ(GameDataManager::ReviveCount, 1);
        }
    }
}
