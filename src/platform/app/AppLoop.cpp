#include "platform/app/AppLoop.h"

#include "platform/app/AppHooks.h"
#include "platform/app/Application.h"
#include "platform/app/QualitySettings.h"
#include "platform/app/SystemInfo.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/GLES3Renderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/UISystem.h"

#include <SDL.h>

#include <chrono>
#include <exception>
#include <memory>
#include <thread>

namespace Engine {

namespace {

struct LoopState {
    GLWindow* window = nullptr;
    Renderer* renderer = nullptr;
    bool minimised = false;
    bool backgrounded = false;
};
LoopState g_loop;

// Pause follows "not visible": minimised or sent to the background; sent once per change.
void UpdatePause(World& world) {
    const bool paused = g_loop.minimised || g_loop.backgrounded;
    if (paused == Application::isPaused()) return;
    Application::SetPaused(paused);
    world.SendApplicationPause(paused);
}

void SetFocus(World& world, bool focused) {
    if (focused == Application::isFocused()) return;
    Application::SetFocused(focused);
    world.SendApplicationFocus(focused);
}

void ApplyLetterbox(GLWindow& window) {
    int w = 0, h = 0;
    window.DrawableSize(w, h);
    Screen::SetViewportInWindow(Screen::Letterbox(w, h, Screen::width(), Screen::height()), w, h);
}

// The UI's frame list goes to this world's renderer.
struct OverlayBridge {
    World* world;
    explicit OverlayBridge(World& w) : world(&w) {
        UI::UISystem::drawListReady.Add(HandlerKey::Token(this, 0), [this](const DrawList2D& l) { world->GetSystem<RenderSystem>().SubmitOverlay(l); });
    }
    ~OverlayBridge() { UI::UISystem::drawListReady.Remove(HandlerKey::Token(this, 0)); }
};

void RaiseQuitting() {
    try {
        Application::quitting.Invoke();
    } catch (const std::exception& e) {
        Log::System(LogLevel::Error, std::string("A quitting handler failed: ") + e.what());
    }
}

}  // namespace

GLWindow* AppLoop::window() { return g_loop.window; }
Renderer* AppLoop::renderer() { return g_loop.renderer; }

void AppLoop::ResetState() {
    g_loop.minimised = g_loop.backgrounded = false;
    Application::SetFocused(true);
    Application::SetPaused(false);
}

void AppLoop::Leave(World& world) {
    SetFocus(world, false);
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

int AppLoop::RunHeadless(World& world, const AppOptions& options) {
    Application::SetUrlLauncher(UrlLauncher::RecordOnly);
    const bool wasRendering = world.rendering();
    world.SetRendering(options.headlessRender);
    world.GetSystem<RenderSystem>().SetRenderer(nullptr);  // the built-in null renderer
    OverlayBridge bridge(world);
    for (long f = 0; (options.frames < 0 || f < options.frames) && !Application::quitRequested(); ++f)
        Frame(world, options.headlessFrameTime);
    world.SetRendering(wasRendering);
    if (Application::quitRequested()) {
        Leave(world);
        RaiseQuitting();
    }
    return 0;
}

int AppLoop::RunWindowed(World& world, const AppOptions& options) {
    // Real mouse clicks arrive as touches too, as on a phone (pushed events are not converted).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    std::string error;
    WindowDesc desc = options.window;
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
    std::unique_ptr<GLES3Renderer> renderer = GLES3Renderer::Create(window->isES(), error);
    if (!renderer) {
        Log::System(LogLevel::Error, "Cannot start the renderer: " + error);
        return 1;
    }
    SystemInfo::SetGraphicsDeviceName(window->glRenderer());
    Application::SetUrlLauncher(UrlLauncher::SystemBrowser);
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
    unsigned appliedRequests = ~0u;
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

        const double dt = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        Frame(world, f == 0 ? 0.0 : dt);
        window->Swap();
        Application::ReapLaunchers(false);

        // The cap sleeps what is left of the frame. It holds with vertical sync on too:
        // some drivers (offscreen, many virtual displays) ignore the swap interval.
        const int fps = Application::targetFrameRate();
        if (fps > 0) {
            const auto due = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(due);
        }
    }
    if (Application::quitRequested()) {
        Leave(world);
        RaiseQuitting();
    }
    AppHooks::windowClosing.Invoke();
    rs.SetRenderer(nullptr);
    g_loop.window = nullptr;
    g_loop.renderer = nullptr;
    renderer.reset();
    window.reset();
    return 0;
}

bool AppLoop::SaveScreenshot(World& world, const std::string& path, std::string* error) {
    return world.GetSystem<RenderSystem>().renderer().SaveScreenshot(path, error);
}

}  // namespace Engine
