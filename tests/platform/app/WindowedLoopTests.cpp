// The real windowed loop on SDL's offscreen driver: a window, frames, a screenshot.
#include "support/Skip.h"
#include "platform/app/AppHooks.h"
#include "platform/app/AppLoop.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// Mesa's driver keeps a few allocations past unloading; they are not ours to free.
struct DriverLeaksIgnored {
    DriverLeaksIgnored() { __lsan_disable(); }
    ~DriverLeaksIgnored() { __lsan_enable(); }
};
#else
struct DriverLeaksIgnored {
    DriverLeaksIgnored() {}  // a guard like its sanitizer twin, so declaring one is no unused variable
};
#endif

using namespace Engine;

namespace {

struct Shooter : Behaviour {
    std::string path;
    int frames = 0;
    bool saved = false;
    void Update() override {
        // Frame 2 reads the frame 1 left in the render target.
        if (++frames == 2) saved = AppLoop::SaveScreenshot(*world(), path);
    }
};

TEST(WindowedLoop, OpensAWindowRunsFramesAndTakesAScreenshot) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
    Application::Reset();
    Input::Reset();
    Screen::Reset();
    QuilloTest::LogCapture logs;
    World world;
    auto* shooter = world.CreateObject("Shooter")->AddComponent<Shooter>();
    shooter->path = QuilloTest::TempDir("windowed") + "/frame.png";
    int created = 0;
    AppHooks::windowCreated.Add(HandlerKey::Token(&created, 0), [&](void* w, void* c) { created += (w && c) ? 1 : 0; });
    AppOptions opts;
    opts.window.hidden = true;
    opts.frames = 3;
    int rc;
    {
        [[maybe_unused]] DriverLeaksIgnored ignore;
        rc = AppLoop::RunWindowed(world, opts);
    }
    AppHooks::windowCreated.Remove(HandlerKey::Token(&created, 0));
    if (rc != 0 && logs.Contains("Cannot open the game window")) QUILLO_SKIP_UNLESS_CI("no GL context on this machine");
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(shooter->frames, 3);
    EXPECT_TRUE(shooter->saved);
    EXPECT_TRUE(std::filesystem::exists(shooter->path));
    EXPECT_EQ(Screen::viewportInWindow(), (ScreenRect{0, 0, 720, 1280}));
    EXPECT_EQ(AppLoop::window(), nullptr);  // gone with the loop
    EXPECT_EQ(Application::urlLauncher(), UrlLauncher::SystemBrowser);
    Application::Reset();
    Screen::Reset();
}

}  // namespace
