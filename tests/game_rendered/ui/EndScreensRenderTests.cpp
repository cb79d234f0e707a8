// The end-of-level screens drawn over the running game on Mesa: the win with the rate-us
// popup, the win's main panel, the revive offer and the failure panel. The pictures are
// kept in artefacts/ for people to look at and checked for the colours that must show.
#include "framework/ProcessFixture.h"
#include "framework/state/GameStateManager.h"
#include "game/GameScene.h"
#include "game/session/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/OffscreenGL.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UISystem.h"
#include "support/Skip.h"
#include "ui/endscreens/EndScreenServices.h"
#include "ui/endscreens/LevelCompleteScreen.h"
#include "ui/rateus/RateUsPopup.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Vantor::Scripts::Systems;
using Quillo::Scripts::Game::Session::GameManager;

namespace {

class EndScreensRender : public QuilloTest::ProcessFixture {
protected:
    void SetUp() override {
        ProcessFixture::SetUp();
        std::string error;
        if (!gl.Open(error)) QUILLO_SKIP_UNLESS_CI("no GL context could be created: " << error);
        Core::AppProcess::Options o;
        o.dataDir = dataDir;
        o.assetsDir = QuilloTest::SourcePath("assets");
        o.registry = Quillo::Scripts::Game::Managers::ManagerRegistry::Declarations();
        o.registerScenes = [](Engine::World& w) { Quillo::Scripts::Game::GameScene::Register(w); };
        o.firstScene = 0;
        Core::AppProcess::Launch(std::move(o));
        world().SetRendering(true);
        world().GetSystem<Engine::RenderSystem>().SetRenderer(gl.renderer.get());
        Engine::UI::UISystem::drawListReady.Add(Engine::HandlerKey::Token(this, 0), [this](const Engine::DrawList2D& l) {
            world().GetSystem<Engine::RenderSystem>().SubmitOverlay(l);
        });
        launched = true;
    }
    void TearDown() override {
        if (launched) {
            Engine::UI::UISystem::drawListReady.Remove(Engine::HandlerKey::Token(this, 0));
            world().GetSystem<Engine::RenderSystem>().SetRenderer(nullptr);
            Quillo::Scripts::UI::EndScreenServices::ResetStatics();
        }
        ProcessFixture::TearDown();
        gl.Close();
    }
    void Show(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) {
            world().Frame(1.0 / 60.0);
            gl.window->Swap();
        }
    }
    Engine::Image Shot(const std::string& name) {
        const std::string dir = std::string(QUILLO_BINARY_DIR) + "/artefacts";
        std::filesystem::create_directories(dir);
        std::string error;
        EXPECT_TRUE(gl.renderer->SaveScreenshot(dir + "/" + name, &error)) << error;
        Engine::Image img;
        EXPECT_TRUE(gl.renderer->ReadPixels(img, error)) << error;
        return img;
    }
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

    QuilloTest::OffscreenGL gl;
    bool launched = false;
};

bool Gold(const std::uint8_t* p) { return p[0] > 230 && p[1] > 170 && p[1] < 215 && p[2] < 80; }
bool White(const std::uint8_t* p) { return p[0] > 245 && p[1] > 245 && p[2] > 245; }
bool ButtonGreen(const std::uint8_t* p) { return p[1] > 170 && p[0] < 80 && p[2] < 120; }

}  // namespace

TEST_F(EndScreensRender, TheWinWithTheRateUsPopupAndThenItsMainPanel) {
    Show(0.2);
    End(State::GameState::LevelComplete, 3);
    Show(1.5);  // the close button has slid in and the stars' wave has passed
    auto* popup = world().Find("Game/Interface/Level Complete/Rate Us Popup")->GetComponent<Quillo::Scripts::UI::RateUsPopup>();
    ASSERT_NE(popup, nullptr);
    popup->OnStarButtonClick(4);
    Show(0.5);
    Engine::Image rate = Shot("level_complete_rate_us.png");
    ASSERT_EQ(rate.width, 720);
    EXPECT_GT(Count(rate, White), 150000) << "the popup's white card";
    EXPECT_GT(Count(rate, Gold), 8000) << "four lit stars";

    popup->OnActiveRateUsButtonClick();
    Show(2.6);  // Next has grown in
    Engine::Image win = Shot("level_complete.png");
    EXPECT_GT(Count(win, ButtonGreen), 20000) << "the result badge";
    EXPECT_LT(Count(win, White), 150000) << "the popup is gone";
}

TEST_F(EndScreensRender, TheReviveOfferAndTheFailurePanel) {
    Quillo::Scripts::UI::EndScreenServices::IsRewardedAdAvailable = [] { return true; };
    Show(0.2);
    End(State::GameState::LevelFailed, 2);
    Show(1.5);  // half the countdown; the decline is showing
    Engine::Image revive = Shot("level_failed_revive.png");
    ASSERT_EQ(revive.width, 720);
    EXPECT_GT(Count(revive, ButtonGreen), 20000) << "the revive button";
    EXPECT_GT(Count(revive, [](const std::uint8_t* p) { return p[0] > 230 && p[1] > 180 && p[2] < 90; }), 5000)
        << "what is left of the countdown ring";

    Show(2);  // the countdown ran out
    Engine::Image lost = Shot("level_failed.png");
    EXPECT_GT(Count(lost, [](const std::uint8_t* p) { return p[0] > 200 && p[1] < 100 && p[2] < 90; }), 20000) << "the failure badge";
}
