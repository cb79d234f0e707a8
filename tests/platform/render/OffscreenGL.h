#pragma once
// A hidden window with a GLES 3.0 context on Mesa (SDL's offscreen driver unless the
// environment chose another, as Xvfb runs do), for rendered tests and benchmarks.
#include "platform/render/GLES3Renderer.h"
#include "platform/render/GLWindow.h"
#include "platform/render/Screen.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace QuilloTest {

struct OffscreenGL {
    std::unique_ptr<Engine::GLWindow> window;
    std::unique_ptr<Engine::GLES3Renderer> renderer;

    // False with the reason when no context (or no renderer) could be made.
    bool Open(std::string& error) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
        Engine::Screen::Reset();
        Engine::WindowDesc desc;
        desc.hidden = true;
        window = Engine::GLWindow::Create(desc, error);
        if (!window) return false;
        renderer = Engine::GLES3Renderer::Create(window->isES(), error);
        return renderer != nullptr;
    }
    void Close() {
        renderer.reset();
        window.reset();
        Engine::Screen::Reset();
    }
};

}  // namespace QuilloTest
