#pragma once
// The whole game drawn on Mesa in this process, as the game's window loop draws it: the
// scene on a fresh data folder, the interface's frame list handed to the renderer, and
// pictures written into the build folder (artefacts/) for people to look at.
#include "support/Skip.h"
#include "framework/advertising/AdvertisingManager.h"
#include "framework/composition/AppProcess.h"
#include "game/GameProcessFixture.h"
#include "platform/core/Clock.h"
#include "platform/render/OffscreenGL.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UISystem.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace QuilloTest {

class RenderedGame : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!gl.Open(error)) QUILLO_SKIP_UNLESS_CI("no GL context could be created: " << error);
        Engine::Clock::Set(*Engine::DateTime::ParseIso("2026-12-22T10:00:00"));
        Vantor::Scripts::Systems::Core::AppProcess::Launch(GameSceneLaunch(TempDir("screens-render"), dailyRewardDue));
        world().SetRendering(true);
        world().GetSystem<Engine::RenderSystem>().SetRenderer(gl.renderer.get());
        Engine::UI::UISystem::drawListReady.Add(Engine::HandlerKey::Token(this, 0), [this](const Engine::DrawList2D& l) {
            world().GetSystem<Engine::RenderSystem>().SubmitOverlay(l);
        });
        Frames(2);
    }
    void TearDown() override {
        Engine::UI::UISystem::drawListReady.Remove(Engine::HandlerKey::Token(this, 0));
        if (Vantor::Scripts::Systems::Core::AppProcess::Running()) Vantor::Scripts::Systems::Core::AppProcess::End();
        gl.Close();
        Engine::Clock::UseSystemTime();
    }
    // Frames (not drawn) until the advert network has settled consent.
    void Consent() {
        using Vantor::Scripts::Systems::Advertising::AdvertisingManager;
        world().SetRendering(false);
        for (int i = 0; i < 300 && !AdvertisingManager::IsConsentReceived(); ++i) world().Frame(1.0 / 60.0);
        world().SetRendering(true);
        ASSERT_TRUE(AdvertisingManager::IsConsentReceived());
    }
    Engine::World& world() { return Vantor::Scripts::Systems::Core::AppProcess::World(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world().Frame(1.0 / 60.0);
            gl.window->Swap();
        }
    }
    Engine::Image Shoot(const std::string& name) {
        const std::string dir = std::string(QUILLO_BINARY_DIR) + "/artefacts";
        std::filesystem::create_directories(dir);
        std::string error;
        EXPECT_TRUE(gl.renderer->SaveScreenshot(dir + "/" + name, &error)) << error;
        Engine::Image img;
        EXPECT_TRUE(gl.renderer->ReadPixels(img, error)) << error;
        return img;
    }

    OffscreenGL gl;
    bool dailyRewardDue = false;  // set before SetUp to open on the login reward
};

}  // namespace QuilloTest
