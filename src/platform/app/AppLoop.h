#pragma once
// The main loop. Windowed: SDL events become focus, pause, quit, resize and pointer input;
// the world runs one frame on real time; the frame is drawn, swapped, and the rest of the
// frame slept away when a frame-rate cap is set. Headless: the same frame on a fixed 1/60 s
// with the null renderer and no window, as fast as the machine goes.
#include "platform/core/World.h"
#include "platform/render/GLWindow.h"

#include <string>

namespace Engine {

class Renderer;

struct AppOptions {
    WindowDesc window;
    long frames = -1;                 // stop after this many frames; -1 runs until Quit
    double headlessFrameTime = 1.0 / 60.0;
    bool headlessRender = false;      // headless: still run the render pass (null renderer counts)
};

class AppLoop {
public:
    // Returns the process exit code: 0 after a quit or the asked frames, 1 if no window or
    // GL context could be made (the reason is logged).
    static int RunWindowed(World& world, const AppOptions& options = {});
    static int RunHeadless(World& world, const AppOptions& options = {});

    // One frame as both loops run it: input's frame, hooks, the world's frame.
    static void Frame(World& world, double deltaSeconds);
    // Turns one SDL event (a const SDL_Event*) into the application's notifications and
    // hands the rest to input. Used by the windowed loop; tests feed it made-up events.
    static void HandleEvent(World& world, const void* sdlEvent);

    // The live window and renderer while RunWindowed runs (null otherwise).
    static GLWindow* window();
    static Renderer* renderer();
    static bool windowed() { return window() != nullptr; }
    // Writes the current frame (windowed) as PNG; false with a message headless.
    static bool SaveScreenshot(World& world, const std::string& path, std::string* error = nullptr);

    // The application is closing (window closed, quit, a termination signal, the end of a
    // script, a relaunch): the world hears it as a trip to the background, focus lost and
    // then pause, so what is kept on leaving (the money, the time it left, the reminders) is
    // kept on closing too. What the world has already heard is not sent again.
    static void Leave(World& world);

    // Clears the focus and pause bookkeeping: the next process starts focused and running.
    static void ResetState();
};

}  // namespace Engine
