// The main menu and the heads-up display of a fight, drawn by the whole game on Mesa. The
// pictures are kept in the build folder (artefacts/) for people to look at; the checks
// make sure the interface is really there: the coloured pieces stand where the layout
// puts them.
#include "game/enemy/EnemyController.h"
#include "game/player/PlayerMoveController.h"
#include "framework/advertising/AdvertisingManager.h"
#include "framework/composition/AppProcess.h"
#include "framework/state/GameStateManager.h"
#include "game/GameScene.h"
#include "game/managers/GameDataManager.h"
#include "game/managers/ManagerRegistry.h"
#include "game/session/GameManager.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UISystem.h"
#include "platform/render/OffscreenGL.h"
#include "game/GameProcessFixture.h"
#include "game_rendered/PixelCount.h"
#include "game_rendered/ui/RenderedGameFixture.h"
#include "support/WorldFixture.h"
#include "ui/hud/HudScreen.h"
#include "ui/menu/MainMenuScreen.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
using namespace Vantor::Scripts::Systems;
using Quillo::Scripts::Game::Session::GameManager;

// The tests drive the game through its own handlers and static events, then look for colours
// around the places where the scene objects stand.
class ScreensRender : public QuilloTest::RenderedGame {
protected:
    static int Count(const Engine::Image& img, Engine::Vector2 at, int half, bool (*pred)(const std::uint8_t*)) {
        return QuilloTest::CountPixels(img, at.x, at.y, half, pred);
    }
    // A missing object fails the test with its path, and the point returned lies outside the
    // picture, so the later checks can still run.
    Engine::Vector2 At(const std::string& path) {
        Engine::GameObject* go = world().Find(path);
        EXPECT_NE(go, nullptr) << path;
        if (!go) return {-100, -100};
        const Engine::Vector3 p = go->transform()->position();
        return {p.x, p.y};
    }
};

// The four ranges are disjoint, so no pixel counts for two colours: Gold needs green above 150
// where Red needs it below 110, and White needs blue above 220 where Gold needs it below 110.
bool Green(const std::uint8_t* p) { return p[1] > 150 && p[0] < 120 && p[2] < 140; }
bool Gold(const std::uint8_t* p) { return p[0] > 200 && p[1] > 150 && p[2] < 110; }
bool White(const std::uint8_t* p) { return p[0] > 220 && p[1] > 220 && p[2] > 220; }
bool Red(const std::uint8_t* p) { return p[0] > 180 && p[1] < 110 && p[2] < 110; }
}  // namespace

TEST_F(ScreensRender, LoadingCoverUntilConsent) {
    // Consent() is left out on purpose here: with the two frames of SetUp only 12 have run, or 0.2
    // s, and the cover must still be up.
    Frames(10);
    const Engine::Image img = Shoot("loading.png");
    EXPECT_GT(Count(img, At("Game/Interface/Loading Screen/Badge"), 60, Gold), 2000) << "no badge on the cover";
    EXPECT_GT(Count(img, At("Game/Interface/Loading Screen/Title"), 150, White), 1500) << "no title";
    EXPECT_EQ(Count(img, At("Game/Interface/Main Menu/Main/Play"), 40, Green), 0) << "the menu shows through the cover";
}

TEST_F(ScreensRender, MainMenu) {
    Consent();
    Frames(70);  // the cover gone, the level behind settled
    const Engine::Image img = Shoot("menu.png");
    ASSERT_EQ(img.width, 720);
    // The cover has to be switched off, not just faded out; Find must still return it while it is
    // inactive.
    EXPECT_EQ(world().Find("Game/Interface/Loading Screen")->activeSelf(), false);
    EXPECT_GT(Count(img, At("Game/Interface/Main Menu/Main/Play"), 40, Green), 2000) << "no green Play button";
    // The small half size keeps the search close to this one dot. The level is 1 because the scene
    // starts on a fresh data folder.
    EXPECT_GT(Count(img, At("Game/Interface/Main Menu/Main/Level Panel/Dots/Dot 1"), 8, Gold), 60) << "level 1 lights the first dot";
    EXPECT_GT(Count(img, At("Game/Interface/Main Menu/Main/Level Panel/Level"), 60, White), 300) << "no level label";
    EXPECT_GT(Count(img, At("Game/Interface/Money Panel/Icon"), 20, Gold), 300) << "no money display";

    world().FindObjectOfType<Quillo::Scripts::UI::MainMenuScreen>()->OnSettingsButtonClick();
    // Half a second for the bar to open; the pictures before and after it are separate, so the
    // buttons are looked for only in the second.
    Frames(30);
    const Engine::Image open = Shoot("menu-settings.png");
    EXPECT_GT(Count(open, At("Game/Interface/Main Menu/Settings/Panel/Sound"), 30, White), 100) << "no sound button in the open bar";
    EXPECT_GT(Count(open, At("Game/Interface/Main Menu/Settings/Panel/Privacy Policy"), 30, White), 100) << "no privacy button";
}

TEST_F(ScreensRender, HudDuringABossFight) {
    Consent();
    auto* menu = world().FindObjectOfType<Quillo::Scripts::UI::MainMenuScreen>();
    ASSERT_NE(menu, nullptr);
    // A boss level as the HUD sees it, for the marker and the health panel.
    GameManager::IsBossFightLevel = true;
    // The boss flag is set before this call so that it already holds when play begins.
    menu->OnPlayButtonClick();
    Frames(150);  // walking to the first fight
    // The fight is played out by calls and events alone: no enemy has to be beaten for the HUD to
    // react.
    GameManager::EnemyDieAction(false);
    Quillo::Scripts::Game::Player::PlayerMoveController::OnBossWoken.Invoke(true);
    Frames(24);
    // The wake event comes 24 frames earlier, so the boss panel has had 0.4 s to appear before its
    // health changes. The 40 frames that follow let the bar settle before the picture.
    Quillo::Scripts::Game::Enemy::EnemyController::OnBossHealthChanged.Invoke(0.6f);
    Frames(40);
    const Engine::Image img = Shoot("hud.png");
    EXPECT_GT(Count(img, At("Game/Interface/Hud/Progress/Current Level"), 20, Green), 300) << "no current level badge";
    EXPECT_GT(Count(img, At("Game/Interface/Hud/Progress/Boss Icon"), 20, Red), 150) << "no boss marker";
    EXPECT_GT(Count(img, At("Game/Interface/Hud/Boss Panel/Health"), 30, Red), 400) << "no boss health bar";
    // This reads the object's own active flag, so a money display that was merely covered or off
    // the picture would fail.
    EXPECT_EQ(world().Find("Game/Interface/Money Panel")->activeSelf(), false) << "the money display is hidden during play";
}
