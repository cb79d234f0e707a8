// Draws the test scene on a real GL stack (llvmpipe under SDL's offscreen driver in CI)
// and checks the picture region by region, so a blank or garbled frame fails.
#include "support/Skip.h"
#include "platform/render/OffscreenGL.h"
#include "platform/render/SmokeScene.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/GLES3Renderer.h"
#include "platform/render/GLWindow.h"
#include "platform/render/Screen.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

using namespace Engine;
using QuilloTest::PixelRect;

namespace {

struct Stats {
    double r = 0, g = 0, b = 0;  // means, 0..255
    double spread = 0;           // mean absolute deviation over channels
};

Stats RegionStats(const Image& img, PixelRect r) {
    Stats s;
    const double n = static_cast<double>(r.w) * r.h;
    auto px = [&](int x, int y) { return &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4]; };
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const std::uint8_t* p = px(x, y);
            s.r += p[0];
            s.g += p[1];
            s.b += p[2];
        }
    s.r /= n;
    s.g /= n;
    s.b /= n;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const std::uint8_t* p = px(x, y);
            s.spread += std::abs(p[0] - s.r) + std::abs(p[1] - s.g) + std::abs(p[2] - s.b);
        }
    s.spread /= n * 3;
    return s;
}

double Distance(const Stats& s, const Color& c) {
    return std::abs(s.r - c.r * 255) + std::abs(s.g - c.g * 255) + std::abs(s.b - c.b * 255);
}

PixelRect Around(const Vector3& screen, int half) {
    return {static_cast<int>(screen.x) - half, static_cast<int>(screen.y) - half, half * 2, half * 2};
}

int CountPixels(const Image& img, PixelRect r, bool (*pred)(const std::uint8_t*)) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) n += pred(&img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4]) ? 1 : 0;
    return n;
}

class RenderedTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!gl.Open(error)) {
            Log::System(LogLevel::Warning, "Rendered test skipped, no GL context: " + error);
            QUILLO_SKIP_UNLESS_CI("no GL context could be created: " << error);
        }
        window = gl.window.get();
        renderer = gl.renderer.get();
        world = std::make_unique<World>();
        world->SetRendering(true);
        world->GetSystem<RenderSystem>().SetRenderer(renderer);
    }
    void TearDown() override {
        world.reset();
        gl.Close();
        RenderSettings::Reset();
    }
    void Frame() {
        world->Frame(1.0 / 60.0);
        window->Swap();
    }

    QuilloTest::SmokeScene scene;  // outlives the world: its materials are used by renderers
    QuilloTest::OffscreenGL gl;
    GLWindow* window = nullptr;
    GLES3Renderer* renderer = nullptr;
    std::unique_ptr<World> world;
};

TEST_F(RenderedTest, SmokeSceneShowsSkyFogBoxesUiParticlesAndRope) {
    scene.Build(*world);
    ASSERT_TRUE(scene.textBaked) << "could not bake text from the WenQuanYi font";
    for (int i = 0; i < 3; ++i) Frame();

    const std::string path = std::string(QUILLO_BINARY_DIR) + "/screenshots/smoke.png";
    std::string error;
    ASSERT_TRUE(renderer->SaveScreenshot(path, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 10000u);  // a real picture, not a flat one

    Image img;
    ASSERT_TRUE(renderer->ReadPixels(img, error)) << error;
    ASSERT_EQ(img.width, 720);
    ASSERT_EQ(img.height, 1280);
    EXPECT_GT(RegionStats(img, {0, 0, 720, 1280}).spread, 10) << "frame is nearly uniform";

    // Sky: a gradient from deep blue at the top towards the pale horizon.
    const Stats top = RegionStats(img, {300, 1220, 120, 40});
    const Stats lower = RegionStats(img, {300, 900, 120, 40});
    EXPECT_GT(top.b, top.r + 60) << "top of the frame is not sky blue";
    EXPECT_GT(lower.r, top.r + 20) << "sky shows no gradient";

    // Boxes: the near one lit orange, the far one pulled towards the fog colour.
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const Stats nearBox = RegionStats(img, Around(cam->WorldToScreenPoint(scene.nearBox->transform()->position()), 6));
    const Stats farBox = RegionStats(img, Around(cam->WorldToScreenPoint(scene.farBox->transform()->position()), 2));
    EXPECT_GT(nearBox.r, nearBox.b + 60) << "near box is not orange where the camera maths puts it";
    EXPECT_LT(Distance(farBox, scene.fogColor), Distance(nearBox, scene.fogColor) - 60) << "far box is not fogged";
    EXPECT_GT(farBox.b, nearBox.b + 40);

    // Rope: red pixels around the strip's lowest point.
    const Vector3 rope = cam->WorldToScreenPoint(scene.ropeMid);
    EXPECT_GT(CountPixels(img, Around(rope, 8), [](const std::uint8_t* p) { return p[0] > 150 && p[1] < 80 && p[2] < 80; }), 20);

    // Particles: yellow dots around the puff's centre.
    const Vector3 puff = cam->WorldToScreenPoint(scene.particleCentre);
    EXPECT_GT(CountPixels(img, Around(puff, 30), [](const std::uint8_t* p) { return p[0] > 180 && p[1] > 160 && p[2] < 120; }), 200);

    // UI: the panel's and button's colours, a non-uniform image, white glyphs on the panel.
    EXPECT_LT(Distance(RegionStats(img, {scene.panel.x + 10, scene.panel.y + 5, 20, 20}), scene.panelColor), 6);
    const Stats button = RegionStats(img, {scene.button.x + 20, scene.button.y + 20, scene.button.w - 40, scene.button.h - 40});
    EXPECT_LT(Distance(button, scene.buttonColor), 6);
    EXPECT_LT(button.spread, 1);
    EXPECT_GT(RegionStats(img, scene.image).spread, 40) << "image quad lost its texture";
    const PixelRect label{scene.textRect.x, scene.textRect.y, scene.text.width, scene.text.height};
    const int white = CountPixels(img, label, [](const std::uint8_t* p) { return p[0] > 220 && p[1] > 220 && p[2] > 220; });
    EXPECT_GT(white, 400) << "label glyphs missing";
    EXPECT_LT(white, label.w * label.h / 2) << "label is a white block, not glyphs";

    // Frames repeat exactly when nothing changes (golden images stay feasible).
    Frame();
    Image again;
    ASSERT_TRUE(renderer->ReadPixels(again, error));
    EXPECT_TRUE(again.rgba == img.rgba);
}

TEST_F(RenderedTest, LetterboxesAWideWindowAndKeepsTheGameResolution) {
    scene.Build(*world, 8);
    // A square window: the 9:16 game sits centred with bars left and right.
    Screen::SetViewportInWindow(Screen::Letterbox(800, 800, 720, 1280), 800, 800);
    Frame();
    Image img;
    std::string error;
    ASSERT_TRUE(renderer->ReadPixels(img, error)) << error;
    EXPECT_EQ(img.width, 720);
    EXPECT_EQ(img.height, 1280);
    EXPECT_EQ(Screen::viewportInWindow().width, 450);
    EXPECT_EQ(Screen::viewportInWindow().x, 175);
}

// A render scale below 1 draws the scene small and stretches it, but the picture keeps
// the game's size, the scene's regions keep their colours, and the interface is drawn at
// full size over it: a quad's edge falls on the exact pixel. Its texture is a deferred
// image, made only now that a renderer draws it.
TEST_F(RenderedTest, AScaledSceneKeepsTheGameSizeAndASharpInterface) {
    scene.Build(*world, 8);
    Image green;
    green.name = "deferred green";
    int made = 0;
    green.Defer(4, 4, [&made] {
        ++made;
        std::vector<std::uint8_t> px(4 * 4 * 4, 255);
        for (std::size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 2] = 0;
        return px;
    });
    DrawList2D list;
    QuilloTest::Quad(list, &green, false, {101, 301, 100, 100}, Color::White());
    world->CreateObject("Marker")->AddComponent<QuilloTest::OverlaySubmitter>()->list = &list;
    std::string error;
    Image full, scaled;
    Frame();
    ASSERT_TRUE(renderer->ReadPixels(full, error)) << error;
    Screen::SetRenderScale(0.5f);
    Frame();
    Frame();
    ASSERT_TRUE(renderer->ReadPixels(scaled, error)) << error;
    Screen::SetRenderScale(1.f);
    EXPECT_EQ(made, 1);
    ASSERT_EQ(scaled.width, 720);
    ASSERT_EQ(scaled.height, 1280);
    // The sky and the near box read the same, give or take the softer edges.
    for (PixelRect r : {PixelRect{300, 1220, 120, 40}, PixelRect{300, 900, 120, 40}}) {
        const Stats a = RegionStats(full, r), b = RegionStats(scaled, r);
        EXPECT_LT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 12) << r.y;
    }
    auto at = [&](int x, int y) { return &scaled.rgba[(static_cast<std::size_t>(y) * scaled.width + x) * 4]; };
    EXPECT_EQ(at(101, 350)[1], 255) << "the quad's first column is not its own colour";
    EXPECT_EQ(at(101, 350)[0], 0);
    EXPECT_NE(at(100, 350)[0], 0) << "the quad bleeds past its edge";
}

// The interface is drawn at full resolution whatever the render scale: the panel (with
// its label), the textured image and the button come out pixel for pixel the same at every
// scale, while the scene under them does change.
TEST_F(RenderedTest, TheRenderScaleLeavesTheInterfacesPixelsAlone) {
    scene.Build(*world, 8);
    ASSERT_TRUE(scene.textBaked) << "could not bake text from the WenQuanYi font";
    auto region = [](const Image& img, PixelRect r) {
        std::vector<std::uint8_t> out;
        for (int y = r.y; y < r.y + r.h; ++y) {
            const auto* row = &img.rgba[(static_cast<std::size_t>(y) * img.width + r.x) * 4];
            out.insert(out.end(), row, row + static_cast<std::size_t>(r.w) * 4);
        }
        return out;
    };
    const PixelRect sceneArea{0, 500, 720, 700};
    std::string error;
    Image full;
    Frame();
    ASSERT_TRUE(renderer->ReadPixels(full, error)) << error;
    for (float scale : {0.75f, 0.5f, 0.25f}) {
        Screen::SetRenderScale(scale);
        Frame();
        Image img;
        ASSERT_TRUE(renderer->ReadPixels(img, error)) << error;
        ASSERT_EQ(img.width, 720);
        ASSERT_EQ(img.height, 1280);
        for (PixelRect r : {scene.panel, scene.image, scene.button})
            EXPECT_TRUE(region(img, r) == region(full, r)) << "scale " << scale << ": the interface at " << r.x << "," << r.y << " changed";
        EXPECT_FALSE(region(img, sceneArea) == region(full, sceneArea)) << "scale " << scale << ": the scene was not drawn smaller";
    }
    Screen::SetRenderScale(1.f);
}

// The window gets the frame composed straight into it; a screenshot composes the same
// frame again at the game's size. Both must show the same picture, at full and at a
// reduced scale, and a second read of one frame gives the same bytes.
TEST_F(RenderedTest, TheWindowShowsWhatTheScreenshotShows) {
    scene.Build(*world, 8);
    std::string error;
    for (float scale : {1.f, 0.5f}) {
        Screen::SetRenderScale(scale);
        world->Frame(1.0 / 60.0);
        Image shown, shot, again;
        ASSERT_TRUE(renderer->ReadWindow(shown, error)) << error;
        ASSERT_TRUE(renderer->ReadPixels(shot, error)) << error;
        ASSERT_TRUE(renderer->ReadPixels(again, error)) << error;
        window->Swap();
        ASSERT_EQ(shown.width, shot.width);
        ASSERT_EQ(shown.height, shot.height);
        int differ = 0;
        for (std::size_t i = 0; i < shot.rgba.size(); i += 4)
            differ += shot.rgba[i] != shown.rgba[i] || shot.rgba[i + 1] != shown.rgba[i + 1] || shot.rgba[i + 2] != shown.rgba[i + 2];
        EXPECT_EQ(differ, 0) << "scale " << scale;
        EXPECT_TRUE(again.rgba == shot.rgba) << "scale " << scale;
    }
    Screen::SetRenderScale(1.f);
}

TEST_F(RenderedTest, ScreenshotBeforeAnyFrameFailsWithAReason) {
    std::string error;
    const std::string path = QuilloTest::TempDir("render-shot") + "/early.png";
    EXPECT_FALSE(renderer->SaveScreenshot(path, &error));
    EXPECT_NE(error.find("no frame"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(RenderedTest, BadTexturesAreReportedByNameAndDrawnPlain) {
    QuilloTest::LogCapture logs;
    Image broken;
    broken.width = 64;
    broken.height = 64;
    broken.name = "Textures/broken";
    broken.rgba.resize(10);  // far too short for 64x64
    DrawList2D list;
    QuilloTest::Quad(list, &broken, false, {0, 0, 100, 100}, {0.2f, 0.4f, 0.9f, 1});
    auto* go = world->CreateObject("Canvas");
    go->AddComponent<QuilloTest::OverlaySubmitter>()->list = &list;
    Frame();
    Frame();
    EXPECT_EQ(logs.Count("Texture 'Textures/broken': pixel data shorter than 64x64 RGBA; drawn untextured"), 1);
    Image img;
    std::string error;
    ASSERT_TRUE(renderer->ReadPixels(img, error));
    EXPECT_LT(Distance(RegionStats(img, {10, 10, 50, 50}), {0.2f, 0.4f, 0.9f, 1}), 6);
}

}  // namespace
