/*
 * Checks which object takes a touch as the game opens: first the loading cover, then the touch
 * blocker, then the menu itself. Tests click through automation, read the receiving object's path
 * in the reply and compare the game state, which a blocked click must leave at Menu. Time moves in
 * steps the tests ask for, so short advances can land on either side of the one-second wait after
 * consent. The last test puts raw pointer events into the input queue instead.
 */
#include "framework/state/GameStateManager.h"
#include "game/managers/GameDataManager.h"
#include "game/rope/RopeController.h"
#include "game/solution/SolutionPlayer.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "platform/app/Application.h"
#include "ui/GameSceneFixture.h"
#include "ui/common/DeactivateTouchManager.h"

using namespace Vantor::Scripts::Systems;
using Quillo::Scripts::UI::DeactivateTouchManager;
using State::GameState;
using State::GameStateManager;

namespace {
class Touch : public QuilloTest::GameSceneFixture {
protected:
    // The reply's "ui" field holds the path of the object that took the touch, which is the cover
    // or the blocker when one lies over the button.
    Json ClickPlay() { return Run(R"({"cmd":"click","button":"Game/Interface/Main Menu/Main/Play"})"); }
    void Advance(double s) { Run(R"({"cmd":"advance","seconds":)" + std::to_string(s) + "}"); }
    void TearDown() override {
        // The phone test also clears this at its end, but a failed ASSERT returns before reaching
        // that line; clearing it here keeps Android from leaking into the next test.
        Engine::Application::SetPlatformOverride(std::nullopt);
        GameSceneFixture::TearDown();
    }
    static constexpr const char* Blocker = "Game/Interface/Touch Blocker/Blocker";
};
}  // namespace

TEST_F(Touch, TheFirstSceneWaitsForConsentAndOneSecondMore) {
    EXPECT_TRUE(ActiveSelf("Game/Interface/Loading Screen"));
    Json click = ClickPlay();
    EXPECT_EQ(click["ui"], "Game/Interface/Loading Screen") << "the cover catches the touch";
    // Run empties lines before each command, so these counts cover just the click above.
    EXPECT_EQ(Count("state", "value", "Game"), 0);
    EXPECT_EQ(Count("sfx", "clip", "KX_button"), 0);

    WaitForConsent();
    EXPECT_FALSE(ActiveSelf("Game/Interface/Loading Screen")) << "the cover goes with consent";
    // Half a second falls inside the one-second wait; the 0.6 s further down brings the total to
    // 1.1 s, just past it.
    Advance(0.5);
    click = ClickPlay();
    EXPECT_EQ(click["ui"], Blocker) << "the blocker holds one second more";
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Menu);
    Advance(0.6);
    EXPECT_FALSE(ActiveSelf(Blocker));
    click = ClickPlay();
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Game) << click.dump();
}

TEST_F(Touch, OnAPhoneTheCoverWaitsForTheConsentDialogsAnswer) {
    Engine::Application::SetPlatformOverride(Engine::RuntimePlatform::Android);
    Relaunch();  // a phone's first start: the network asks for consent
    Advance(2);
    EXPECT_TRUE(ActiveSelf("Game/Interface/Loading Screen"));
    EXPECT_NE(ClickPlay()["ui"], "Game/Interface/Main Menu/Main/Play") << "the dialog and the cover are above it";
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Menu);
    Json accept = Run(R"({"cmd":"click","handler":"Accept"})");
    ASSERT_EQ(accept["ok"], true) << accept.dump() << " (the dialog must stand above the cover)";
    Frames(2);
    EXPECT_FALSE(ActiveSelf("Game/Interface/Loading Screen"));
    Advance(1.1);
    ClickPlay();
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Game);

    Relaunch();  // the answer is saved: no dialog, and the cover goes as soon as the network is up
    WaitForConsent();
    EXPECT_FALSE(ActiveSelf("Game/Interface/Loading Screen"));
    Engine::Application::SetPlatformOverride(std::nullopt);
}

TEST_F(Touch, ABlockedTouchDoesNothing) {
    GrantConsent();
    DeactivateTouchManager::DeactivateTouch();  // an advert starts
    // Two clicks aimed by handler and one raw tap aimed by position: either way the blocker must
    // be what receives the touch.
    for (const char* line : {R"({"cmd":"click","handler":"OnPlayButtonClick"})", R"({"cmd":"click","handler":"OnSettingsButtonClick"})",
                             R"({"cmd":"tap","screen":[360,250]})"}) {
        Json r = Run(line);
        EXPECT_EQ(r["ui"], Blocker) << line;
    }
    // Gives a click that slipped through time to change the state before the check.
    Advance(0.5);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Menu);
    EXPECT_EQ(Count("sfx", "clip", "KX_button"), 0);
    EXPECT_EQ(Count("haptic", "type", "LightImpact"), 0);
    DeactivateTouchManager::ActivateTouch();
    ClickPlay();
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Game);
}

TEST_F(Touch, BlockingInTheSecondAfterConsentCancelsThePendingUnblock) {
    WaitForConsent();
    Advance(0.5);
    EXPECT_TRUE(DeactivateTouchManager::IsUnblockPending());
    DeactivateTouchManager::DeactivateTouch();
    EXPECT_FALSE(DeactivateTouchManager::IsUnblockPending());
    // With the earlier 0.5 s this makes 2 s since consent, well past the moment when the cancelled
    // unblock would have come.
    Advance(1.5);
    EXPECT_TRUE(ActiveSelf(Blocker)) << "stays until asked to open";
    DeactivateTouchManager::ActivateTouch();
    EXPECT_FALSE(ActiveSelf(Blocker));
}

TEST_F(Touch, LaterLoadsOfTheSceneAreOpenAtOnce) {
    GrantConsent();
    // This reloads the scene within the same process, where consent is already settled, so neither
    // the cover nor the wait should return.
    SetLevel(1);
    EXPECT_FALSE(ActiveSelf(Blocker));
    EXPECT_FALSE(ActiveSelf("Game/Interface/Loading Screen"));
    ClickPlay();
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Game);
}

// Fifteen fast taps on a button, made while the game is busy with it (as the player's taps
// pile up during a scene load): the first one presses it and the rest belong to the screen
// that went, so they neither press Play on the next menu nor fire ropes into the floor.
TEST_F(Touch, FastTapsOnAButtonDoNotFallThroughToTheNextScreen) {
    GrantConsent();
    struct Case { const char* what; const char* button; int levelAfter; GameState stateAfter; };
    // One press of Next moves from level 3 to 4 and stops at the menu, with no level_start; one
    // press of Play stays on level 3 and enters the game, with exactly one.
    for (const Case c : {Case{"Next on the won level 3", "Game/Interface/Level Complete/Next/Face", 4, GameState::Menu},
                         Case{"Play on level 3", "Game/Interface/Main Menu/Main/Play", 3, GameState::Game}}) {
        // Next exists on screen only after a win, so that case plays the level through first; Play
        // needs just a fresh menu.
        if (std::string(c.button).find("Next") != std::string::npos) {
            const auto won = Quillo::Scripts::Game::Solution::SolutionPlayer::Play(3);
            ASSERT_TRUE(won.won) << won.message;
            Advance(1.2);
            // The popup may stand over the Next button, so it is closed when it appears.
            if (ActiveSelf("Game/Interface/Level Complete/Rate Us Popup")) Run(R"({"cmd":"click","handler":"OnClosePopupButtonClick"})");
            Advance(2.5);
        } else {
            SetLevel(3);
            Advance(0.4);  // the player sees the menu before tapping it
        }
        Engine::GameObject* button = Object(c.button);
        ASSERT_TRUE(button && button->activeInHierarchy()) << c.what;
        // The point is taken once, while the button is still there; later taps land on the same
        // spot whatever screen has replaced it.
        const Engine::Vector2 at =
            Engine::UI::UISystem::Of(world()).ScreenCenterOf(button->GetComponent<Engine::UI::RectTransform>());
        // Drops events recorded during the setup above, such as those of the played level, so that
        // only starts caused by the taps are counted.
        analytics.clear();
        // No frame runs between these calls, so all thirty events are already waiting when Advance
        // begins.
        for (int i = 0; i < 15; ++i) {
            Engine::Input::Queue(Engine::Input::Source::Mouse, 0, Engine::PointerEvent::Kind::Down, at);
            Engine::Input::Queue(Engine::Input::Source::Mouse, 0, Engine::PointerEvent::Kind::Up, at);
        }
        Advance(1.5);
        EXPECT_EQ(GameStateManager::CurrentState(), c.stateAfter) << c.what;
        EXPECT_EQ(Quillo::Scripts::Game::Managers::GameDataManager::CurrentLevel(), c.levelAfter) << c.what;
        int levelStarts = 0;
        for (const auto& a : analytics) levelStarts += a.name == "level_start";
        EXPECT_EQ(levelStarts, c.stateAfter == GameState::Game ? 1 : 0) << c.what;
        EXPECT_TRUE(world().FindObjectsOfType<Quillo::Scripts::Game::Rope::RopeController>().empty()) << c.what << ": ropes were fired";
        SetLevel(3);
    }
}
