/*
 * Checks that one logging setting decides whether the debugging tools exist, and that corner
 * double taps operate them. The fixture overrides the setting, launches the process and looks up
 * the gesture behaviour in the world. Taps are fed in directly with explicit times and positions,
 * so the timing limit can be tested to the millisecond without waiting. A separate test loads the
 * setting from the asset folders instead of overriding it.
 */
#include "framework/debugging/DebugEvents.h"
#include "framework/debugging/DebugHosts.h"
#include "framework/debugging/DebuggingManager.h"
#include "framework/debugging/DebuggingSettings.h"
#include "framework/bus/PubSubManager.h"
#include "framework/currency/GameCurrencyManager.h"
#include "framework/ProcessFixture.h"
#include "platform/core/Log.h"
#include "platform/services/console/DebugConsole.h"
#include "platform/services/console/FpsOverlay.h"

using namespace Vantor::Scripts::Systems;
using Debugging::DebuggingManagerBehaviour;

namespace {
int g_uiToggles = 0;
void OnToggleUi() { ++g_uiToggles; }

class Debug : public QuilloTest::ProcessFixture {
protected:
    void LaunchWithLogs(bool on) {
        // The override has to be in place before Launch, since the tools are created or left out
        // during the launch.
        Core::SettingsRegistry::Override(Debugging::DebuggingManager::SettingsPath, Debugging::DebuggingSettings{on});
        Launch();
    }
    // Returns null both when the object is missing and when it lacks the component, so callers
    // must check before sending taps.
    DebuggingManagerBehaviour* Gestures() {
        auto* go = world().Find("Systems Managers Behaviours/Debugging Manager Behaviour");
        return go ? go->GetComponent<DebuggingManagerBehaviour>() : nullptr;
    }
    void TearDown() override {
        // Console and overlay are reached through global accessors, so an open console or a
        // visible overlay would carry over into the next test.
        Engine::DebugConsole::Current().Close();
        Engine::FpsOverlay::Current().SetMode(Engine::FpsOverlayMode::Disabled);
        ProcessFixture::TearDown();
    }
};
}  // namespace

TEST_F(Debug, LogsOffMeansNoConsoleNoOverlayNoGesturesAndASilentLogger) {
    LaunchWithLogs(false);
    EXPECT_FALSE(Engine::Log::Enabled());
    EXPECT_EQ(Gestures(), nullptr);
    EXPECT_FALSE(Debugging::DebugConsoleHost::Available());
    EXPECT_EQ(world().Find("Systems Managers Behaviours/LunarConsole"), nullptr);
}

TEST_F(Debug, LogsOnBringsTheToolsUp) {
    LaunchWithLogs(true);
    EXPECT_TRUE(Engine::Log::Enabled());
    EXPECT_NE(Gestures(), nullptr);
    EXPECT_TRUE(Debugging::DebugConsoleHost::Available());
    EXPECT_NE(world().Find("Systems Managers Behaviours/Advanced FPS Counter"), nullptr);
}

TEST_F(Debug, DoubleTapsInTheCornersWithin400Milliseconds) {
    LaunchWithLogs(true);
    auto* g = Gestures();
    ASSERT_NE(g, nullptr);
    // Top right: 401 ms apart opens nothing, 399 ms apart opens the console.
    g->HandleRelease(1000, 0.98f, 0.99f);
    g->HandleRelease(1401, 0.98f, 0.99f);
    EXPECT_FALSE(Engine::DebugConsole::Current().IsOpen());
    // The late tap at 1401 was not thrown away: it began a new pair, and 1800 - 1401 = 399 ms
    // completes it.
    g->HandleRelease(1800, 0.98f, 0.99f);
    EXPECT_TRUE(Engine::DebugConsole::Current().IsOpen());
    // Top left toggles the overlay both ways.
    g->HandleRelease(5000, 0.02f, 0.99f);
    g->HandleRelease(5100, 0.02f, 0.99f);
    EXPECT_EQ(Engine::FpsOverlay::Current().mode(), Engine::FpsOverlayMode::Shown);
    // A single further tap is enough here. The release at 5100 ended one pair and also starts the
    // next, so 5200 completes a second double tap and hides the overlay again.
    g->HandleRelease(5200, 0.02f, 0.99f);
    EXPECT_EQ(Engine::FpsOverlay::Current().mode(), Engine::FpsOverlayMode::Disabled);
    // Bottom left publishes the interface toggle; the middle of the screen does nothing.
    g_uiToggles = 0;
    PubSub::PubSubManager::RegisterListener<Debugging::ActivateDeactivateUIEvent>(&OnToggleUi);
    g->HandleRelease(9000, 0.02f, 0.01f);
    g->HandleRelease(9100, 0.02f, 0.01f);
    // This release comes only 100 ms after the last one but lies outside the corner, so it does
    // not form another pair and the count stays at 1.
    g->HandleRelease(9200, 0.5f, 0.5f);
    EXPECT_EQ(g_uiToggles, 1);
}

// The shipped settings: a debug build logs, a release build reads the overlay and does not.
TEST(DebuggingSettingsAssets, LogsAreOnInDebugBuildsAndOffInReleaseBuilds) {
    Engine::Resources::SetRoot(QuilloTest::SourcePath("assets"));
    EXPECT_TRUE(Core::LoadSettings<Debugging::DebuggingSettings>(Debugging::DebuggingManager::SettingsPath).logsEnabled);
    // The overlay takes precedence over the root for the same settings path. Loading again must
    // pick this up, so the value read a moment ago may not be reused.
    Engine::Resources::SetOverlay(QuilloTest::SourcePath("assets-release"));
    EXPECT_FALSE(Core::LoadSettings<Debugging::DebuggingSettings>(Debugging::DebuggingManager::SettingsPath).logsEnabled);
    Engine::Resources::SetOverlay("");
}
