#pragma once
// Where the modules that need the raw platform (input, the debug console) plug into the
// application's loop, without anyone above the platform layer seeing SDL: events travel
// as const void* (a const SDL_Event*), the window as void* (SDL_Window*, SDL_GLContext).
#include "platform/core/Event.h"
#include "platform/render/RenderHooks.h"

namespace Engine {

struct AppHooks {
    // Every SDL event, before the game sees it. A handler that consumes the event (a click
    // on the debug console) sets handled, and the game's input never gets it.
    static inline Event<const void*, bool&> sdlEvent;
    // Around each frame (events already pumped; input's frame already begun).
    static inline Event<> beforeFrame;
    static inline Event<> afterFrame;
    // Drawing over everything with the GL context current (the same event as the render
    // system's overlay hooks).
    static inline Event<>& overlay = RenderHooks::overlay;
    // The window and its GL context exist (SDL_Window*, SDL_GLContext) / are about to go.
    static inline Event<void*, void*> windowCreated;
    static inline Event<> windowClosing;
};

}  // namespace Engine
