// The local network's full-screen advert drawn on Mesa, a second into its countdown: the
// dark page covers the whole frame, the install button is green where it is laid out, and
// the countdown and title are glyphs. The frame is kept as build/.../artefacts/advert.png.
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenGL.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/ads/AdvertOverlay.h"
#include "platform/services/ads/LocalAdNetwork.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "support/Skip.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Engine;

namespace {
int Count(const Image& img, int x0, int y0, int w, int h, bool (*pred)(const std::uint8_t*)) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(img.height, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x0 + w); ++x)
            n += pred(&img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4]) ? 1 : 0;
    return n;
}
}  // namespace

TEST(AdvertOverlayRendered, TheFullScreenAdvertCoversTheFrame) {
    QuilloTest::OffscreenGL gl;
    std::string error;
    if (!gl.Open(error)) QUILLO_SKIP_UNLESS_CI("no GL context could be created: " << error);
    {
        World world;
        world.SetRendering(true);
        world.GetSystem<RenderSystem>().SetRenderer(gl.renderer.get());
        UI::UISystem::drawListReady.Add(HandlerKey::Token(&world, 0),
                                        [&world](const DrawList2D& l) { world.GetSystem<RenderSystem>().SubmitOverlay(l); });
        GameObject* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();

        AdNetwork::SetCurrent(std::make_unique<LocalAdNetwork>());
        auto& net = dynamic_cast<LocalAdNetwork&>(AdNetwork::Current());
        net.SetSdkKey("nYqBNt9QqF7oKx1sSkeSxW");
        net.InitializeSdk();
        net.LoadRewardedAd("unit");
        for (int i = 0; i < 90; ++i) world.Frame(1.0 / 60.0);
        ASSERT_TRUE(net.IsLoaded("unit"));
        net.ShowRewardedAd("unit", "revive");
        for (int i = 0; i < 70; ++i) {
            world.Frame(1.0 / 60.0);
            gl.window->Swap();
        }
        auto* overlay = net.OverlayObject()->GetComponent<AdvertOverlay>();
        EXPECT_EQ(overlay->countdownText()->text(), "Reward in 4");

        const std::string dir = std::string(QUILLO_BINARY_DIR) + "/artefacts";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(gl.renderer->SaveScreenshot(dir + "/advert.png", &error)) << error;
        Image img;
        ASSERT_TRUE(gl.renderer->ReadPixels(img, error)) << error;
        ASSERT_EQ(img.width, 720);

        // Rows from the bottom: the install button's centre sits 210 px up.
        auto green = [](const std::uint8_t* p) { return p[1] > 150 && p[0] < 90 && p[2] < 130; };
        EXPECT_GT(Count(img, 360 - 240, 210 - 50, 480, 100, green), 20000);
        auto pageDark = [](const std::uint8_t* p) { return p[0] < 60 && p[1] < 80 && p[2] < 110; };
        EXPECT_GT(Count(img, 0, 330, 720, 200, pageDark), 720 * 200 / 2) << "the page does not cover the game";
        // The title's white glyphs in the middle of the page, not a block.
        auto white = [](const std::uint8_t* p) { return p[0] > 220 && p[1] > 220 && p[2] > 220; };
        const int title = Count(img, 60, 640 + 30 - 55, 600, 110, white);
        EXPECT_GT(title, 1500);
        EXPECT_LT(title, 600 * 110 / 2);
        // The orange icon above it.
        auto orange = [](const std::uint8_t* p) { return p[0] > 220 && p[1] > 110 && p[1] < 170 && p[2] < 90; };
        EXPECT_GT(Count(img, 360 - 150, 640 + 260 - 150, 300, 300, orange), 20000);

        AdNetwork::SetCurrent(nullptr);
        UI::UISystem::drawListReady.Remove(HandlerKey::Token(&world, 0));
    }
    gl.Close();
}
