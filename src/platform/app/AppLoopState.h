#pragma once
// The loop's state shared by the headless part (AppLoop.cpp) and the windowed part
// (AppLoopWindowed.cpp), which alone touches SDL, so a program that never opens a window
// links no SDL.
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UISystem.h"

#include <exception>
#include <string>

namespace Engine {

class GLWindow;
class Renderer;

namespace detail {

struct LoopState {
    GLWindow* window = nullptr;
    Renderer* renderer = nullptr;
    bool minimised = false;
    bool backgrounded = false;
};
extern LoopState g_loop;

// Pause follows "not visible": minimised or sent to the background; sent once per change.
inline void UpdatePause(World& world) {
    const bool paused = g_loop.minimised || g_loop.backgrounded;
    if (paused == Application::isPaused()) return;
    Application::SetPaused(paused);
    world.SendApplicationPause(paused);
}

inline void SetFocus(World& world, bool focused) {
    if (focused == Application::isFocused()) return;
    Application::SetFocused(focused);
    world.SendApplicationFocus(focused);
}

// The UI's frame list goes to this world's renderer.
struct OverlayBridge {
    World* world;
    explicit OverlayBridge(World& w) : world(&w) {
        UI::UISystem::drawListReady.Add(HandlerKey::Token(this, 0), [this](const DrawList2D& l) { world->GetSystem<RenderSystem>().SubmitOverlay(l); });
    }
    ~OverlayBridge() { UI::UISystem::drawListReady.Remove(HandlerKey::Token(this, 0)); }
    OverlayBridge(const OverlayBridge&) = delete;
    OverlayBridge& operator=(const OverlayBridge&) = delete;
};

inline void RaiseQuitting() {
    try {
        Application::quitting.Invoke();
    } catch (const std::exception& e) {
        Log::System(LogLevel::Error, std::string("A quitting handler failed: ") + e.what());
    }
}

}  // namespace detail
}  // namespace Engine
