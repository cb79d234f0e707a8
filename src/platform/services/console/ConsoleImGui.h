#pragma once
#include "platform/services/console/DebugConsole.h"
#include "platform/services/console/FpsOverlay.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace Engine {

// Draws the debug console and the FPS overlay with Dear ImGui over the game's frame.
// The application calls Init once its window and GL context exist, hands it every SDL
// event, calls Draw after the frame is rendered (context current, window framebuffer
// bound) and Shutdown before the context goes.
class ConsoleImGui {
public:
    explicit ConsoleImGui(DebugConsole& console = DebugConsole::Current(), FpsOverlay& overlay = FpsOverlay::Current());
    ~ConsoleImGui();
    ConsoleImGui(const ConsoleImGui&) = delete;
    ConsoleImGui& operator=(const ConsoleImGui&) = delete;

    // sdlWindow is an SDL_Window*, glContext an SDL_GLContext. False (and a log line)
    // when drawing cannot start; the console's logic keeps working without it.
    bool Init(void* sdlWindow, void* glContext);
    // sdlEvent is a const SDL_Event*. True when the console takes the event (a click or
    // key meant for it), so the game should not act on it as well.
    bool ProcessSdlEvent(const void* sdlEvent);
    void Draw();
    void Shutdown();
    bool initialised() const { return initialised_; }

    // The application's hook signatures, so wiring is one line each:
    //   windowCreated -> OnWindowCreated, sdlEvent -> OnSdlEvent, overlay -> Draw,
    //   windowClosing -> Shutdown.
    void OnWindowCreated(void* sdlWindow, void* glContext) { Init(sdlWindow, glContext); }
    void OnSdlEvent(const void* sdlEvent, bool& handled) {
        if (ProcessSdlEvent(sdlEvent)) handled = true;
    }

    // Pointer input for windows SDL's mouse state does not reach (the offscreen driver,
    // automation): window pixels, origin top-left.
    void InjectMouse(float x, float y, bool down);
    void ClearInjectedMouse() { injected_ = false; }

    // What the last Draw produced, for tests and diagnostics.
    int lastVertexCount() const { return lastVertexCount_; }
    const std::string& lastError() const { return lastError_; }
    // Where an action's button was drawn (window pixels), so injected clicks can reach it.
    std::optional<std::pair<float, float>> ActionButtonCentre(const std::string& action) const;

private:
    void DrawOverlay();
    void DrawConsole();
    void DrawActions();
    void DrawVariables();
    void DrawLog();

    DebugConsole& console_;
    FpsOverlay& overlay_;
    void* window_ = nullptr;
    void* context_ = nullptr;  // ImGuiContext*, ours alone
    bool initialised_ = false;
    bool injected_ = false;
    float injectedX_ = 0, injectedY_ = 0;
    bool injectedDown_ = false;
    std::uint64_t lastCounter_ = 0;
    std::uint64_t seenLogVersion_ = 0;
    int lastVertexCount_ = 0;
    std::map<std::string, std::pair<float, float>> actionButtons_;
    std::string lastError_;  // the last action or variable error, shown in the window
};

}  // namespace Engine
