// The end-of-level screens drawn over the running game on Mesa: the win with the rate-us
// popup, the win's main panel, the revive offer and the failure panel. The pictures are
// kept in artefacts/ for people to look at and checked for the colours that must show.
#include "framework/advertising/AdvertisingManager.h"
#include "framework/state/GameStateManager.h"
#include "game/session/GameManager.h"
#include "game_rendered/ui/RenderedGameFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "ui/endscreens/EndScreenServices.h"
#include "ui/endscreens/LevelCompleteScreen.h"
#include "ui/rateus/RateUsPopup.h"

using namespace Vantor::Scripts::Systems;
using Quillo::Scripts::Game::Session::GameManager;

namespace {

class EndScreensRender : public QuilloTest::RenderedGame {
protected:
    // Waits for the advert network (its local test mode) to have an advert ready, as it
    // mostly has: the offers then show their active look.
    void AdvertReady() {
        using Vantor::Scripts::Systems::Advertising::AdvertisingManager;
        for (int i = 0; i < 8 * 60 && !AdvertisingManager::IsRewardedAdAvailable(); ++i) Frames(1);
        ASSERT_TRUE(AdvertisingManager::IsRewardedAdAvailable()) << "no advert loaded within 8 s";
    }
    void Show(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    static int Count(const Engine::Image& img, bool (*pred)(const std::uint8_t*)) {
        int n = 0;
        for (std::size_t i = 0; i + 3 < img.rgba.size(); i += 4) n += pred(&img.rgba[i]) ? 1 : 0;
        return n;
    }
    void End(State::GameState state, int robots) {
        State::GameStateManager::SetCurrentState(State::GameState::Game);
        GameManager::EnemiesDead = robots;
        State::GameStateManager::SetCurrentState(state);
    }
};

bool Gold(const std::uint8_t* p) { return p[0] > 230 && p[1] > 170 && p[1] < 215 && p[2] < 80; }
bool White(const std::uint8_t* p) { return p[0] > 245 && p[1] > 245 && p[2] > 245; }
bool ButtonGreen(const std::uint8_t* p) { return p[1] > 170 && p[0] < 80 && p[2] < 120; }

}  // namespace

TEST_F(EndScreensRender, TheWinWithTheRateUsPopupAndThenItsMainPanel) {
    Consent();
    AdvertReady();  // the offer as it mostly looks
    Show(1.2);  // the loading cover has gone
    End(State::GameState::LevelComplete, 3);
    Show(1.5);  // the close button has slid in and the stars' wave has passed
    auto* popup = world().Find("Game/Interface/Level Complete/Rate Us Popup")->GetComponent<Quillo::Scripts::UI::RateUsPopup>();
    ASSERT_NE(popup, nullptr);
    popup->OnStarButtonClick(4);
    Show(0.5);
    Engine::Image rate = Shoot("level_complete_rate_us.png");
    ASSERT_EQ(rate.width, 720);
    EXPECT_GT(Count(rate, White), 150000) << "the popup's white card";
    EXPECT_GT(Count(rate, Gold), 8000) << "four lit stars";

    popup->OnActiveRateUsButtonClick();
    Show(2.6);  // Next has grown in
    Engine::Image win = Shoot("level_complete.png");
    EXPECT_GT(Count(win, ButtonGreen), 60000) << "the result badge and the double-money offer";
    EXPECT_LT(Count(win, White), 150000) << "the popup is gone";
}

TEST_F(EndScreensRender, TheReviveOfferAndTheFailurePanel) {
    Consent();
    AdvertReady();
    Show(1.2);  // the loading cover has gone
    End(State::GameState::LevelFailed, 2);
    Show(1.5);  // half the countdown; the decline is showing
    Engine::Image revive = Shoot("level_failed_revive.png");
    ASSERT_EQ(revive.width, 720);
    EXPECT_GT(Count(revive, ButtonGreen), 20000) << "the revive button";
    EXPECT_GT(Count(revive, [](const std::uint8_t* p) { return p[0] > 230 && p[1] > 180 && p[2] < 90; }), 5000)
        << "what is left of the countdown ring";

    Show(2);  // the countdown ran out
    Engine::Image lost = Shoot("level_failed.png");
    EXPECT_GT(Count(lost, [](const std::uint8_t* p) { return p[0] > 200 && p[1] < 100 && p[2] < 90; }), 20000) << "the failure badge";
}
