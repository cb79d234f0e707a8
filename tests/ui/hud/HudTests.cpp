/*
 * Exercises the in-game HUD in two ways: a pure placement rule for the boss marker is checked
 * against a table of numbers, and the live scene is driven much as a player would drive it.
 * Presses and passing time go in as JSON commands through Run, while deaths, boss events and state
 * changes are raised directly on the game's static members. Results are read back from images and
 * active flags of scene objects found by path. Consent is granted after the scene is built and
 * before Play is pressed.
 */
#include "framework/bus/PubSubManager.h"
#include "framework/debugging/DebugEvents.h"
#include "framework/state/GameStateManager.h"
#include "game/enemy/EnemyController.h"
#include "game/player/PlayerMoveController.h"
#include "game/session/GameManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/GameSceneFixture.h"
#include "ui/common/RestartScene.h"
#include "ui/hud/HudScreen.h"

using namespace Vantor::Scripts::Systems;
using Quillo::Scripts::Game::Session::GameManager;
using Quillo::Scripts::UI::HudScreen;
using State::GameState;
using State::GameStateManager;

// With f = (enemies - 1) / enemies, the share of the bar filled when the boss alone is left, x is
// f * width - width / 2, because the marker is measured from the middle of the bar. Five enemies
// on a width of 400 give 0.8 * 400 - 200 = 120.
struct MarkerCase {
    int enemies;
    float width;
    float x;
};
class BossMarker : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(BossMarker, StandsWhereTheBarWillBeWhenAllButTheBossAreDown) {
    EXPECT_NEAR(HudScreen::BossIconPosition(GetParam().enemies, GetParam().width), GetParam().x, 1e-3);
}

// Above f = 0.85 the formula gives way to a fixed place. Seven enemies would land near 142.9 by
// the formula, yet 160 is expected; ten give 160 either way, so the case of seven is the one that
// tells the two apart. One enemy gives f = 0, the left end of the bar.
INSTANTIATE_TEST_SUITE_P(Rule, BossMarker,
                         ::testing::Values(MarkerCase{5, 400, 0.8f * 400 - 200},  // f = 0.8
                                           MarkerCase{10, 400, 160},              // f = 0.9 > 0.85: the fixed place
                                           MarkerCase{7, 400, 160},                 // f = 0.857, just above 0.85
                                           MarkerCase{6, 400, 5.f / 6 * 400 - 200},  // f just below
                                           MarkerCase{2, 400, 0}, MarkerCase{1, 400, -200},
                                           MarkerCase{5, 600, 0.8f * 600 - 300},
                                           MarkerCase{0, 400, -200}));  // nothing counted: no division by zero

namespace {
class Hud : public QuilloTest::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        GrantConsent();
    }
    void Play() { ASSERT_EQ(Run(R"({"cmd":"click","handler":"OnPlayButtonClick"})")["ok"], true); }
    // std::to_string writes a plain decimal such as 0.250000, which is a valid JSON number.
    void Advance(double s) { Run(R"({"cmd":"advance","seconds":)" + std::to_string(s) + "}"); }
    // The path is relative to the HUD. The object must exist and carry an Image, since Fill and
    // Alpha dereference the result at once.
    Engine::UI::Image* Image(const std::string& rest) {
        return Object("Game/Interface/Hud/" + rest)->GetComponent<Engine::UI::Image>();
    }
    float Fill(const std::string& rest) { return Image(rest)->fillAmount(); }
    float Alpha(const std::string& rest) { return Image(rest)->color().a; }
};
}  // namespace

TEST_F(Hud, OnABossLevelTheMarkerStandsByTheRuleAndOtherwiseIsHidden) {
    for (bool boss : {false, true}) {
        // Set before Play, so the HUD meets the value when it is shown.
        GameManager::IsBossFightLevel = boss;  // as the level build decides it
        Play();
        EXPECT_EQ(ActiveSelf("Game/Interface/Hud/Progress/Boss Icon"), boss);
        if (boss) {
            auto* icon = Object("Game/Interface/Hud/Progress/Boss Icon")->GetComponent<Engine::UI::RectTransform>();
            EXPECT_NEAR(icon->anchoredPosition().x, HudScreen::BossIconPosition(GameManager::EnemiesCount, 400), 1e-3);
            EXPECT_EQ(icon->anchoredPosition().y, 0) << "the height stays as laid out";
        }
        SetLevel(1);  // a new attempt, a new HUD
        GrantConsent();
    }
}

TEST_F(Hud, TheBarFollowsTheDeadInHalfASecond) {
    Play();
    EXPECT_EQ(Fill("Progress/Bar"), 0);
    // Four robots and a boss, as the level's session counts them.
    GameManager::EnemiesCount = 5;
    // The counters are static and start from zero here, so the two deaths below give exactly 2 / 5
    // = 0.4.
    GameManager::EnemiesDead = 0;
    GameManager::BossesDead = 0;
    GameManager::EnemyDieAction(false);
    GameManager::EnemyDieAction(false);
    // Half-way through, an even run would stand near 0.2; the wide bounds prove that the bar is
    // moving without fixing its easing.
    Advance(0.25);
    EXPECT_GT(Fill("Progress/Bar"), 0.05f);
    EXPECT_LT(Fill("Progress/Bar"), 0.38f);
    Advance(0.3);
    EXPECT_NEAR(Fill("Progress/Bar"), 0.4f, 1e-3);
}

TEST_F(Hud, TheBossPanelAppearsFollowsTheHealthAndFadesAtZero) {
    Play();
    EXPECT_FALSE(ActiveSelf("Game/Interface/Hud/Boss Panel"));
    Quillo::Scripts::Game::Player::PlayerMoveController::OnBossWoken.Invoke(true);  // the walk wakes a boss
    EXPECT_TRUE(ActiveSelf("Game/Interface/Hud/Boss Panel"));
    // No time has passed since the boss woke, so this is the starting pose: a full bar that is
    // still transparent.
    EXPECT_EQ(Fill("Boss Panel/Health"), 1);
    EXPECT_EQ(Alpha("Boss Panel/Background"), 0);
    Advance(0.35);
    for (const char* part : {"Boss Panel/Background", "Boss Panel/Lines", "Boss Panel/Health"}) EXPECT_EQ(Alpha(part), 1) << part;

    Quillo::Scripts::Game::Enemy::EnemyController::OnBossHealthChanged.Invoke(0.6f);  // the boss is hurt
    // The middle between 1 and 0.6 is 0.8, so these bounds catch both a jump to the new value and
    // a bar that has not started.
    Advance(0.15);
    EXPECT_LT(Fill("Boss Panel/Health"), 0.95f);
    EXPECT_GT(Fill("Boss Panel/Health"), 0.65f);
    Advance(0.2);
    EXPECT_NEAR(Fill("Boss Panel/Health"), 0.6f, 1e-3);
    EXPECT_EQ(Alpha("Boss Panel/Health"), 1);

    Quillo::Scripts::Game::Enemy::EnemyController::OnBossHealthChanged.Invoke(0);  // and dies
    // Emptying and fading run one after the other: the first 0.35 s brings the fill to 0 with the
    // background still visible, and the second brings the alpha to 0.
    Advance(0.35);
    EXPECT_NEAR(Fill("Boss Panel/Health"), 0, 1e-3);
    EXPECT_GT(Alpha("Boss Panel/Background"), 0) << "the fade starts once the bar is empty";
    Advance(0.35);
    for (const char* part : {"Boss Panel/Background", "Boss Panel/Lines", "Boss Panel/Health"}) EXPECT_EQ(Alpha(part), 0) << part;
    EXPECT_TRUE(ActiveSelf("Game/Interface/Hud/Boss Panel")) << "still there, only invisible";
}

TEST_F(Hud, TheMoneyDisplayShowsInEveryStateButGame) {
    Play();
    EXPECT_FALSE(ActiveSelf("Game/Interface/Money Panel"));
    GameStateManager::SetCurrentState(GameState::PreGame);  // no screen of its own
    EXPECT_TRUE(ActiveSelf("Game/Interface/Hud")) << "the HUD stays";
    EXPECT_TRUE(ActiveSelf("Game/Interface/Money Panel"));
    GameStateManager::SetCurrentState(GameState::Game);
    EXPECT_FALSE(ActiveSelf("Game/Interface/Money Panel"));
    GameStateManager::SetCurrentState(GameState::LevelFailed);
    EXPECT_TRUE(ActiveSelf("Game/Interface/Money Panel"));
}

TEST_F(Hud, TheConsoleSwitchesTheWholeInterfaceOffAndOn) {
    // The event carries no value: one publish flips the interface off, and the same event flips it
    // back on.
    PubSub::PubSubManager::Publish(Debugging::ActivateDeactivateUIEvent{});
    EXPECT_FALSE(ActiveSelf("Game/Interface"));
    EXPECT_EQ(Run(R"({"cmd":"click","handler":"OnPlayButtonClick"})")["ok"], false) << "nothing to press";
    PubSub::PubSubManager::Publish(Debugging::ActivateDeactivateUIEvent{});
    EXPECT_TRUE(ActiveSelf("Game/Interface"));
    EXPECT_TRUE(ActiveSelf("Game/Interface/Main Menu"));
}

TEST_F(Hud, RestartLoadsTheLevelAgainFromTheMenu) {
    Play();
    Advance(0.2);
    QuilloTest::LogCapture logs;
    // A baseline, so the check below concerns this press alone.
    const int felt = Count("haptic", "type", "LightImpact");
    ASSERT_EQ(Run(R"({"cmd":"click","button":"Game/Interface/Hud/Restart"})")["ok"], true);
    EXPECT_EQ(Count("haptic", "type", "LightImpact"), felt + 1) << "the press is felt";
    Frames(2);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Menu);
    EXPECT_TRUE(ActiveSelf("Game/Interface/Main Menu"));
    EXPECT_FALSE(ActiveSelf("Game/Interface/Touch Blocker/Blocker")) << "a later load opens at once";
    EXPECT_FALSE(ActiveSelf("Game/Interface/Loading Screen"));
    // Playing once more shows that the reloaded scene is usable. The log capture was opened before
    // the press, so it covers the restart and this second start.
    Play();
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Game);
    for (const auto& l : logs.lines()) EXPECT_NE(l.level, Engine::LogLevel::Error) << l.text;
}
