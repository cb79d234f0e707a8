#include "framework/graphics/GraphicsManager.h"
#include "framework/core/Settings.h"
#include "framework/debugging/DebuggingManager.h"
#include "framework/debugging/DebuggingSettings.h"
#include "framework/ProcessFixture.h"
#include "platform/app/AppHooks.h"
#include "platform/app/Application.h"
#include "platform/app/QualitySettings.h"
#include "platform/app/SystemInfo.h"
#include "platform/render/Screen.h"
#include "support/WorldFixture.h"

#include <optional>
#include <string>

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

// The tier, and with it the render scale, waits for the window on a desktop: only then is
// the GL device known. A software rasteriser gets the lowest tier, a GPU the highest; the
// debugging settings' graphicsTier overrides either, and a number that names no tier is
// reported and left to the device. Phones pick by memory, and the override wins there too.
// The scale is for the scene only: the screen (and with it the interface) keeps its size,
// except on phones whose tier also lowers the screen's resolution.
TEST_F(Graphics, TheTierSetsTheRenderScale) {
    namespace Debugging = Vantor::Scripts::Systems::Debugging;
    struct Case {
        const char* device;
        bool android;
        int memory;
        int debugTier;
        int tier;       // expected
        float scale;    // expected render scale
        int width;      // expected screen width
        const char* error;
    };
    // The authored tiers: 1 Low 50 %, 2 Medium 75 %, 3 High 100 % (render scale).
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", false, 0, 0, 1, 0.5f, 720, nullptr},
        {"softpipe", false, 0, 0, 1, 0.5f, 720, nullptr},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false, 0, 0, 3, 1.f, 720, nullptr},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", false, 0, 2, 2, 0.75f, 720, nullptr},
        {"AMD Radeon RX 6600 (radeonsi)", false, 0, 1, 1, 0.5f, 720, nullptr},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", false, 0, 4, 1, 0.5f, 720,
         "Debugging System/Settings: graphicsTier 4 is not a tier (1 to 3, or 0 for the device's own); the device's tier is used"},
        {"Adreno (TM) 610", true, 1024, 0, 1, 0.5f, 504, nullptr},
        {"Adreno (TM) 740", true, 8000, 0, 3, 1.f, 720, nullptr},
        {"Adreno (TM) 740", true, 8000, 2, 2, 0.75f, 612, nullptr},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.device) + (c.android ? " (phone)" : "") + ", debug tier " + std::to_string(c.debugTier);
        QuilloTest::LogCapture logs;
        Engine::Screen::Reset();
        Engine::Application::SetPlatformOverride(c.android ? std::optional(Engine::RuntimePlatform::Android) : std::nullopt);
        Engine::SystemInfo::SetSystemMemorySizeOverride(c.memory > 0 ? c.memory : -1);
        Vantor::Scripts::Systems::Core::SettingsRegistry::Override(Debugging::DebuggingManager::SettingsPath,
                                                                   Debugging::DebuggingSettings{true, c.debugTier});
        Launch();
        if (!c.android) {
            EXPECT_FLOAT_EQ(Engine::Screen::renderScale(), 1.f) << label << ": changed before any window opened";
            EXPECT_EQ(GraphicsManager::currentTier(), 0) << label;
            Engine::SystemInfo::SetGraphicsDeviceName(c.device);
            Engine::AppHooks::windowCreated.Invoke(nullptr, nullptr);
        }
        EXPECT_EQ(GraphicsManager::currentTier(), c.tier) << label;
        EXPECT_FLOAT_EQ(Engine::Screen::renderScale(), c.scale) << label;
        EXPECT_EQ(Engine::Screen::width(), c.width) << label;
        if (c.error) EXPECT_EQ(logs.Count(c.error), 1) << label;
        else EXPECT_FALSE(logs.Contains("graphicsTier")) << label;
        Vantor::Scripts::Systems::Core::AppProcess::End();
        EXPECT_FLOAT_EQ(Engine::Screen::renderScale(), 1.f) << label << ": the scale outlived its process";
        Vantor::Scripts::Systems::Core::SettingsRegistry::ClearOverrides();
    }
}

TEST(GraphicsTiers, NoTierQualifiesBelowEveryThreshold) {
    GraphicsQualitySettings a{500, 30, 70, 0}, b{2000, 60, 100, 2};
    EXPECT_EQ(GraphicsManager::PickTier({&a, &b}, 400), nullptr);
    EXPECT_EQ(GraphicsManager::PickTier({&a, &b}, 501), &a);
    EXPECT_EQ(GraphicsManager::PickTier({&a, &b}, 2000), &a);  // strictly below the memory
}
