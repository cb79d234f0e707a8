#include "framework/graphics/GraphicsManager.h"
#include "framework/ProcessFixture.h"
#include "platform/app/AppHooks.h"
#include "platform/app/Application.h"
#include "platform/app/QualitySettings.h"
#include "platform/app/SystemInfo.h"
#include "platform/render/Screen.h"

using namespace Vantor::Scripts::Systems::Graphics;

namespace {
class Graphics : public QuilloTest::ProcessFixture {
protected:
    void TearDown() override {
        ProcessFixture::TearDown();
        Engine::Application::SetPlatformOverride(std::nullopt);
        Engine::SystemInfo::SetSystemMemorySizeOverride(-1);
        Engine::SystemInfo::SetGraphicsDeviceName("Null Device");
        Engine::Screen::Reset();
        Engine::QualitySettings::Reset();
    }
};
}  // namespace

TEST_F(Graphics, DesktopRunsAtSixtyWithoutVerticalSyncAndNeverSleeps) {
    Launch();
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(Engine::QualitySettings::vSyncCount(), 0);
    EXPECT_EQ(Engine::Screen::sleepTimeout(), Engine::SleepTimeout::NeverSleep);
}

TEST_F(Graphics, PhonesTakeTheHighestTierBelowTheirMemory) {
    struct Case { int memory; int fps; int quality; int width; };
    // The authored tiers: 0 MB -> 30 fps, quality 0, 70 %; 2500 -> 60, 1, 85 %; 5000 -> 60, 2, 100 %.
    const Case cases[] = {{1024, 30, 0, 504}, {3000, 60, 1, 612}, {8000, 60, 2, 720}};
    for (const Case& c : cases) {
        Engine::Application::SetPlatformOverride(Engine::RuntimePlatform::Android);
        Engine::SystemInfo::SetSystemMemorySizeOverride(c.memory);
        Engine::Screen::Reset();
        Launch();
        EXPECT_EQ(Engine::Application::targetFrameRate(), c.fps) << c.memory;
        EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), c.quality) << c.memory;
        EXPECT_EQ(Engine::Screen::width(), c.width) << c.memory;
        EXPECT_EQ(Engine::QualitySettings::vSyncCount(), 0);
        Vantor::Scripts::Systems::Core::AppProcess::End();
    }
}

// The render scale waits for the window: only then is the GL device known. A software
// rasteriser gets the lowest tier's 70 %, for the scene only: the screen (and with it the
// interface) keeps its full size. Headless nothing is read or changed.
TEST_F(Graphics, ASoftwareRasteriserDrawsTheSceneAtTheLowestTiersScale) {
    struct Case { const char* device; float scale; };
    const Case cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", 0.7f}, {"softpipe", 0.7f}, {"AMD Radeon RX 6600 (radeonsi)", 1.f}};
    for (const Case& c : cases) {
        Launch();
        EXPECT_FLOAT_EQ(Engine::Screen::renderScale(), 1.f) << "changed before any window opened";
        Engine::SystemInfo::SetGraphicsDeviceName(c.device);
        Engine::AppHooks::windowCreated.Invoke(nullptr, nullptr);
        EXPECT_FLOAT_EQ(Engine::Screen::renderScale(), c.scale) << c.device;
        EXPECT_EQ(Engine::Screen::width(), 720) << c.device;
        Vantor::Scripts::Systems::Core::AppProcess::End();
        EXPECT_FLOAT_EQ(Engine::Screen::renderScale(), 1.f) << "the scale outlived its process";
    }
}

TEST(GraphicsTiers, NoTierQualifiesBelowEveryThreshold) {
    GraphicsQualitySettings a{500, 30, 70, 0}, b{2000, 60, 100, 2};
    EXPECT_EQ(GraphicsManager::PickTier({&a, &b}, 400), nullptr);
    EXPECT_EQ(GraphicsManager::PickTier({&a, &b}, 501), &a);
    EXPECT_EQ(GraphicsManager::PickTier({&a, &b}, 2000), &a);  // strictly below the memory
}
