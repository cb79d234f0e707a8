/*
 * Runs the loop without a window and holds what both loops share: the single frame, the leaving
 * step and the state reset. A frame passes through the before-hooks, input's begin, the world,
 * input's end and the after-hooks. RunHeadless repeats it on a fixed time step until the frame
 * limit or a quit request; after a quit, Leave comes before the quitting event.
 */
#include "platform/app/AppLoop.h"

#include "platform/app/AppHooks.h"
#include "platform/app/AppLoopState.h"
#include "platform/input/Input.h"

namespace Engine {

namespace detail {
LoopState g_loop;
}
using detail::g_loop;
using detail::OverlayBridge;
using detail::RaiseQuitting;
using detail::SetFocus;
using detail::UpdatePause;

GLWindow* AppLoop::window() { return g_loop.window; }
Renderer* AppLoop::renderer() { return g_loop.renderer; }

void AppLoop::ResetState() {
    // The flags are written directly, so no world hears a focus or pause message from a reset.
    g_loop.minimised = g_loop.backgrounded = false;
    Application::SetFocused(true);
    Application::SetPaused(false);
}

void AppLoop::Leave(World& world) {
    SetFocus(world, false);
    // With backgrounded set, UpdatePause arrives at paused whatever minimised holds.
    g_loop.backgrounded = true;
    UpdatePause(world);
}

void AppLoop::Frame(World& world, double dt) {
    // No exception escapes a frame, whoever hooked into it.
    try {
        AppHooks::beforeFrame.Invoke();
    } catch (const std::exception& e) {
        Log::System(LogLevel::Error, std::string("A before-frame hook failed: ") + e.what());
    }
    Input::BeginFrame();
    world.Frame(dt);
    Input::EndFrame();
    try {
        AppHooks::afterFrame.Invoke();
    } catch (const std::exception& e) {
        Log::System(LogLevel::Error, std::string("An after-frame hook failed: ") + e.what());
    }
}

int AppLoop::RunHeadless(World& world, const AppOptions& options) {
    Application::SetUrlLauncher(UrlLauncher::RecordOnly);
    const bool wasRendering = world.rendering();
    world.SetRendering(options.headlessRender);
    world.GetSystem<RenderSystem>().SetRenderer(nullptr);  // the built-in null renderer
    OverlayBridge bridge(world);
    // A limit of 3 runs f = 0, 1, 2 and a limit of 0 runs no frame.
    for (long f = 0; (options.frames < 0 || f < options.frames) && !Application::quitRequested(); ++f)
        Frame(world, options.headlessFrameTime);
    world.SetRendering(wasRendering);
    if (Application::quitRequested()) {
        Leave(world);
        RaiseQuitting();
    }
    return 0;
}

bool AppLoop::SaveScreenshot(World& world, const std::string& path, std::string* error) {
    return world.GetSystem<RenderSystem>().renderer().SaveScreenshot(path, error);
}

}  // namespace Engine
