// The windowed loop: the only part of the loop that touches SDL and GL.
#include "platform/app/AppLoop.h"

#include "platform/app/AppHooks.h"
#include "platform/app/AppLoopState.h"
#include "platform/app/QualitySettings.h"
#include "platform/app/SystemInfo.h"
#include "platform/input/Input.h"
#include "platform/render/GLES3Renderer.h"
#include "platform/render/Screen.h"

#include <SDL.h>

#include <chrono>
#include <memory>
#include <thread>

namespace Engine {

using detail::g_loop;
using detail::OverlayBridge;
using detail::RaiseQuitting;
using detail::SetFocus;
using detail::UpdatePause;

namespace {

// Depends on both the window's drawable size and the Screen size, so it has to run again when
// either changes: at start, on a size event and after a resolution request.
void ApplyLetterbox(GLWindow& window) {
    int w = 0, h = 0;
    window.DrawableSize(w, h);
    Screen::SetViewportInWindow(Screen::Letterbox(w, h, Screen::width(), Screen::height()), w, h);
}

}  // namespace

// The hooks' handled flag is looked at only on the last line. Quit, background and window events
// are acted on even if a hook consumed them, and since those cases return, Input receives just the
// types that the switch does not name.
void AppLoop::HandleEvent(World& world, const void* raw) {
    const auto& e = *static_cast<const SDL_Event*>(raw);
    bool handled = false;
    try {
        AppHooks::sdlEvent.Invoke(raw, handled);
    } catch (const std::exception& ex) {
        Log::System(LogLevel::Error, std::string("An SDL event hook failed: ") + ex.what());
    }
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: Application::Quit(); return;
        case SDL_APP_WILLENTERBACKGROUND:
            // backgrounded and minimised are separate flags because pause is their OR: returning
            // to the foreground while still minimised leaves the world paused.
            g_loop.backgrounded = true;
            UpdatePause(world);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            g_loop.backgrounded = false;
            UpdatePause(world);
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocus(world, true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: SetFocus(world, false); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    g_loop.minimised = true;
                    UpdatePause(world);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    g_loop.minimised = false;
                    UpdatePause(world);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The window is null unless RunWindowed is active, for example when tests feed
                    // events in.
                    if (g_loop.window) ApplyLetterbox(*g_loop.window);
                    break;
                case SDL_WINDOWEVENT_CLOSE: Application::Quit(); break;
                default: break;
            }
            return;
        default: break;
    }
    if (!handled) Input::HandleSdlEvent(raw);
}

// Sets up window, renderer and world in that order, runs frames until the limit or a quit request,
// then takes the same things down in reverse. Both failure returns come before g_loop is filled
// in, so window() stays null after them.
int AppLoop::RunWindowed(World& world, const AppOptions& options) {
    // Real mouse clicks arrive as touches too, as on a phone (pushed events are not converted).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    std::string error;
    WindowDesc desc = options.window;
    // One unusable dimension replaces both: 0 by 720 takes the whole Screen size and does not keep
    // the 720.
    if (desc.width <= 0 || desc.height <= 0) {
        desc.width = Screen::width();
        desc.height = Screen::height();
    }
    desc.swapInterval = QualitySettings::vSyncCount() > 0 ? 1 : 0;
    std::unique_ptr<GLWindow> window = GLWindow::Create(desc, error);
    if (!window) {
        Log::System(LogLevel::Error, "Cannot open the game window: " + error);
        return 1;
    }
    // The window must exist by now, since it tells the renderer whether the context is GL ES.
    std::unique_ptr<GLES3Renderer> renderer = GLES3Renderer::Create(window->isES(), error);
    if (!renderer) {
        Log::System(LogLevel::Error, "Cannot start the renderer: " + error);
        return 1;
    }
    SystemInfo::SetGraphicsDeviceName(window->glRenderer());
    Application::SetUrlLauncher(UrlLauncher::SystemBrowser);
    // g_loop and the render system only borrow these pointers. The two unique_ptrs own the
    // objects, so the borrowed copies have to be cleared before the owners are reset below.
    g_loop.window = window.get();
    g_loop.renderer = renderer.get();
    Screen::SetSize(desc.width, desc.height);
    ApplyLetterbox(*window);
    world.SetRendering(true);
    RenderSystem& rs = world.GetSystem<RenderSystem>();
    rs.SetRenderer(renderer.get());
    OverlayBridge bridge(world);
    AppHooks::windowCreated.Invoke(window->sdlWindow(), window->glContext());

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // ~0u stands for nothing applied yet. The first pass then sets the screen saver and the
    // letterbox but leaves size and full screen alone, as the window has just been created from
    // desc.
    unsigned appliedRequests = ~0u;
    // Starts at the interval the window was created with, so the swap interval is touched only
    // when the setting differs from it.
    int appliedVSync = desc.swapInterval;
    for (long f = 0; (options.frames < 0 || f < options.frames) && !Application::quitRequested(); ++f) {
        const auto frameStart = Clock::now();
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(world, &e);

        // Requests made by game code last frame: resolution, sleep, vertical sync.
        if (appliedRequests != Screen::requestVersion()) {
            if (appliedRequests != ~0u) {
                window->SetSize(Screen::width(), Screen::height());
                window->SetFullscreen(Screen::fullScreen());
            }
            if (Screen::sleepTimeout() == SleepTimeout::NeverSleep) SDL_DisableScreenSaver();
            else SDL_EnableScreenSaver();
            appliedRequests = Screen::requestVersion();
            ApplyLetterbox(*window);
        }
        const int vsync = QualitySettings::vSyncCount() > 0 ? 1 : 0;
        if (vsync != appliedVSync) {
            window->SetSwapInterval(vsync);
            appliedVSync = vsync;
        }

        // Measured from one frame start to the next, so dt includes the previous frame's swap and
        // the sleep of the cap. The first frame has no predecessor and gets 0.0.
        const double dt = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        Frame(world, f == 0 ? 0.0 : dt);
        window->Swap();
        // Does not wait: a browser launcher that is still running must not hold up the frame.
        Application::ReapLaunchers(false);

        // The cap sleeps what is left of the frame. It holds with vertical sync on too:
        // some drivers (offscreen, many virtual displays) ignore the swap interval.
        const int fps = Application::targetFrameRate();
        // At a cap of 60 the frame is due about 16.7 ms after frameStart. If the work took 20 ms,
        // that moment has passed and sleep_until returns at once.
        if (fps > 0) {
            const auto due = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(due);
        }
    }
    // A loop that ends on its frame limit alone sends neither the trip to the background nor the
    // quitting event.
    if (Application::quitRequested()) {
        Leave(world);
        RaiseQuitting();
    }
    // Handlers run while the window and context still exist. The renderer is destroyed before the
    // window because its GL objects need the context to be released.
    AppHooks::windowClosing.Invoke();
    rs.SetRenderer(nullptr);
    g_loop.window = nullptr;
    g_loop.renderer = nullptr;
    renderer.reset();
    window.reset();
    return 0;
}

}  // namespace Engine
