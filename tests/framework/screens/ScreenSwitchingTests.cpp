/*
 * Checks that the interface follows the game state. When a UIManager wakes, it finds the screens
 * below it, sets the state to Menu, and from then on shows the screen bound to a new state and
 * hides the one before. Interface roots are therefore built inactive and switched on last, once
 * the screens and their states are in place. The final test presses the main menu's buttons and
 * follows their effect on the game state and the saved vibration switch.
 */
#include "framework/screens/MainMenuScreen.h"
#include "framework/screens/UIManager.h"
#include "framework/state/GameStateManager.h"
#include "framework/vibration/VibrationManager.h"
#include "framework/ProcessFixture.h"

using namespace Vantor::Scripts;
using Systems::State::GameState;
using Systems::State::GameStateManager;

namespace {
class Screens : public QuilloTest::ProcessFixture {
protected:
    void SetUp() override {
        ProcessFixture::SetUp();
        Launch();
    }
    // An interface root with a screen per listed state; the last one starts inactive.
    Engine::GameObject* BuildInterface(std::initializer_list<GameState> states) {
        auto* root = world().CreateObject("Canvas", nullptr, false);
        int i = 0;
        for (GameState s : states) {
            // For {Menu, Game} the counter runs 1, 2; only 2 equals the size, so Game is created
            // inactive.
            bool last = ++i == static_cast<int>(states.size());
            auto* go = world().CreateObject(std::string("Screen ") + Systems::State::ToString(s), root->transform(), !last);
            go->AddComponent<UI::UIScreen>()->state = s;
        }
        root->AddComponent<UI::UIManager>();
        // This wakes the switcher, so it must follow the loop: a screen added later would not be
        // there when it looks.
        root->SetActive(true);
        return root;
    }
    bool Shown(GameState s) {
        // Hidden screens are asked for as well, so the lookup by path has to find inactive
        // objects.
        return world().Find(std::string("Canvas/Screen ") + Systems::State::ToString(s))->activeSelf();
    }
};
}  // namespace

TEST_F(Screens, SwitcherSetsMenuAndShowsTheBoundScreenEvenIfItStartedInactive) {
    BuildInterface({GameState::Menu, GameState::Game, GameState::LevelComplete});
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Menu);
    EXPECT_TRUE(Shown(GameState::Menu));
    GameStateManager::SetCurrentState(GameState::LevelComplete);  // started inactive
    EXPECT_TRUE(Shown(GameState::LevelComplete));
    EXPECT_FALSE(Shown(GameState::Menu));
    EXPECT_FALSE(Shown(GameState::Game));
}

TEST_F(Screens, StateWithoutAScreenKeepsTheCurrentOne) {
    BuildInterface({GameState::Menu, GameState::Game});
    // PreGame has no screen here, so the switcher leaves Menu up instead of showing an empty
    // interface.
    GameStateManager::SetCurrentState(GameState::PreGame);
    EXPECT_TRUE(Shown(GameState::Menu));
}

TEST_F(Screens, ReloadWhileAlreadyInMenuDoesNotSwitch) {
    BuildInterface({GameState::Menu, GameState::Game});
    // Works as a probe: had the second switcher's write of Menu raised the event, the first one
    // would have hidden this screen again.
    world().Find("Canvas/Screen Game")->SetActive(true);  // shown by hand
    auto* again = world().CreateObject("Other");
    again->AddComponent<UI::UIManager>();  // a new switcher writing Menu again: no event
    EXPECT_TRUE(Shown(GameState::Game));
}

TEST_F(Screens, TwoScreensForOneStateAreReportedAndTheSwitcherStaysOut) {
    QuilloTest::LogCapture logs;
    auto* root = world().CreateObject("Canvas", nullptr, false);
    for (int i = 0; i < 2; ++i) world().CreateObject("Dup", root->transform())->AddComponent<UI::UIScreen>()->state = GameState::Game;
    root->AddComponent<UI::UIManager>();
    root->SetActive(true);
    EXPECT_TRUE(logs.Contains("Two screens are bound to the state Game"));
    // The switcher gave up before its usual write of Menu, so the state never left None.
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::None);
}

TEST_F(Screens, SwitcherUnsubscribesWhenDestroyed) {
    auto* root = BuildInterface({GameState::Menu});
    // Compared with an earlier count, since the event holds handlers besides the switcher's. No
    // frame runs after Destroy, so the switcher has to unsubscribe within that call.
    const auto before = GameStateManager::OnGameStateChange.Count();
    world().Destroy(root);
    EXPECT_EQ(GameStateManager::OnGameStateChange.Count(), before - 1);
    GameStateManager::SetCurrentState(GameState::Game);  // no dangling handler
}

TEST_F(Screens, MainMenuPlaysAndTogglesVibrationIcons) {
    // Created inactive so that the icon list is filled before the menu wakes and sets the icons
    // from the saved switch.
    auto* menuGo = world().CreateObject("Menu", nullptr, false);
    auto* icon = world().CreateObject("Crossed", menuGo->transform());
    auto* menu = menuGo->AddComponent<UI::MainMenuScreen>();
    menu->turnedOffVibrationIcons.push_back(icon);
    menuGo->SetActive(true);
    EXPECT_FALSE(icon->activeSelf());  // a fresh installation vibrates
    menu->OnToggleVibrationButtonClick();
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_FALSE(Systems::Vibration::VibrationManager::CanVibrate());
    Relaunch();
    EXPECT_FALSE(Systems::Vibration::VibrationManager::CanVibrate());  // saved
    // Start from Menu, so that Game at the end can only come from the play button.
    GameStateManager::SetCurrentState(GameState::Menu);
    UI::MainMenuScreen* m2 = world().CreateObject("Menu2")->AddComponent<UI::MainMenuScreen>();
    m2->OnPlayButtonClick();
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Game);
}
