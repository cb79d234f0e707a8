// The local network's full-screen advert drawn on Mesa, a second into its countdown: the
// dark page covers the whole frame, the install button is green where it is laid out, and
// the countdown and title are glyphs. The frame is kept as build/.../artefacts/advert.png.
#include "platform/render/RenderedWorld.h"
#include "platform/services/ads/AdvertOverlay.h"
#include "platform/services/ads/LocalAdNetwork.h"
#include "platform/ui/Text.h"
#include "support/Skip.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Engine;
using QuilloTest::CountPixels;

TEST(AdvertOverlayRendered, TheFullScreenAdvertCoversTheFrame) {
    QuilloTest::RenderedWorld r;
    std::string error;
    if (!r.Open(error)) QUILLO_SKIP_UNLESS_CI("no GL context could be created: " << error);
    AdNetwork::SetCurrent(std::make_unique<LocalAdNetwork>());
    auto& net = dynamic_cast<LocalAdNetwork&>(AdNetwork::Current());
    net.SetSdkKey("nYqBNt9QqF7oKx1sSkeSxW");
    net.InitializeSdk();
    net.LoadRewardedAd("unit");
    r.Frames(90);
    ASSERT_TRUE(net.IsLoaded("unit"));
    net.ShowRewardedAd("unit", "revive");
    r.Frames(70);
    auto* overlay = net.OverlayObject()->GetComponent<AdvertOverlay>();
    EXPECT_EQ(overlay->countdownText()->text(), "Reward in 4");

    const std::string dir = std::string(QUILLO_BINARY_DIR) + "/artefacts";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(r.gl.renderer->SaveScreenshot(dir + "/advert.png", &error)) << error;
    Image img;
    ASSERT_TRUE(r.gl.renderer->ReadPixels(img, error)) << error;
    ASSERT_EQ(img.width, 720);

    // Rows from the bottom: the install button's centre sits 210 px up.
    auto green = [](const std::uint8_t* p) { return p[1] > 150 && p[0] < 90 && p[2] < 130; };
    EXPECT_GT(CountPixels(img, 360 - 240, 210 - 50, 480, 100, green), 20000);
    auto pageDark = [](const std::uint8_t* p) { return p[0] < 60 && p[1] < 80 && p[2] < 110; };
    EXPECT_GT(CountPixels(img, 0, 330, 720, 200, pageDark), 720 * 200 / 2) << "the page does not cover the game";
    // The title's white glyphs in the middle of the page, not a block.
    auto white = [](const std::uint8_t* p) { return p[0] > 220 && p[1] > 220 && p[2] > 220; };
    const int title = CountPixels(img, 60, 640 + 30 - 55, 600, 110, white);
    EXPECT_GT(title, 1500);
    EXPECT_LT(title, 600 * 110 / 2);
    // The orange icon above it.
    auto orange = [](const std::uint8_t* p) { return p[0] > 220 && p[1] > 110 && p[1] < 170 && p[2] < 90; };
    EXPECT_GT(CountPixels(img, 360 - 150, 640 + 260 - 150, 300, 300, orange), 20000);

    // The mediation debugger over the page, kept beside it.
    net.ShowMediationDebugger();
    r.Frames(2);
    ASSERT_TRUE(r.gl.renderer->SaveScreenshot(dir + "/mediation_debugger.png", &error)) << error;
    ASSERT_TRUE(r.gl.renderer->ReadPixels(img, error)) << error;
    auto light = [](const std::uint8_t* p) { return p[0] > 230 && p[1] > 230 && p[2] > 235; };
    EXPECT_GT(CountPixels(img, 0, 0, 720, 400, light), 720 * 400 / 2) << "the debugger's page is not drawn";
    AdNetwork::SetCurrent(nullptr);
}
