#pragma once
// Drawing over everything: raised by the render system after the game's frame and its UI,
// with the window's framebuffer bound and the GL context current (a debug console, an FPS
// overlay). Not raised by the null renderer's frames.
#include "platform/core/Event.h"

namespace Engine {

struct RenderHooks {
    static inline Event<> overlay;
};

}  // namespace Engine
