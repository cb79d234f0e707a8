/*
 * Makes the window and its context together, trying ES first and desktop core second, and keeps
 * the first pair whose context reports at least version 3.0. A failed try frees what it made and
 * adds its reason to one running text, which becomes the caller's error if both fail. The
 * attributes are global SDL state read when a window is created, so they are set before each new
 * window. The remaining methods pass the stored handles back to SDL.
 */
#include "platform/render/GLWindow.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace Engine {

namespace {

SDL_Window* MakeWindow(const WindowDesc& d) {
    // No high-DPI drawable: window and drawable pixels stay the same, so pointer
    // coordinates and the letterbox agree.
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (d.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= d.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    return SDL_CreateWindow(d.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, d.width, d.height, flags);
}

// Has to run before MakeWindow, because SDL chooses the window's pixel format from these values.
// The reset keeps settings from an earlier try out of the next one.
void SetAttributes(bool es) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The game draws into its own render target; the window needs no depth of its own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

}  // namespace

std::unique_ptr<GLWindow> GLWindow::Create(const WindowDesc& desc, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video could not start: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<GLWindow> w(new GLWindow());
    std::string why;
    // The window is made again for each profile, since attributes changed later do not affect an
    // existing window.
    for (bool es : {true, false}) {
        SetAttributes(es);
        auto* win = MakeWindow(desc);
        if (!win) {
            why += std::string(es ? "ES 3.0" : "GL 3.3") + " window: " + SDL_GetError() + "; ";
            continue;
        }
        SDL_GLContext ctx = SDL_GL_CreateContext(win);
        if (!ctx) {
            why += std::string(es ? "ES 3.0" : "GL 3.3") + " context: " + SDL_GetError() + "; ";
            SDL_DestroyWindow(win);
            continue;
        }
        SDL_GL_MakeCurrent(win, ctx);
        // Epoxy reads the version of whatever context is current.
        const int version = epoxy_gl_version();
        // Epoxy gives ten times the major version plus the minor, so ES 3.0 reads as 30 and GL 3.3
        // as 33.
        if (version < 30) {
            why += "context version " + std::to_string(version) + " is too old; ";
            SDL_GL_DeleteContext(ctx);
            SDL_DestroyWindow(win);
            continue;
        }
        w->window_ = win;
        w->context_ = ctx;
        // Asked of the context itself, not copied from the loop's es, so the flag describes what
        // the driver really gave.
        w->es_ = !epoxy_is_desktop_gl();
        w->windowId_ = SDL_GetWindowID(win);
        const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        // glGetString can return null, and a std::string must not be built from a null pointer.
        w->version_ = v ? v : "";
        w->renderer_ = r ? r : "";
        // The interval applies to the current context, so this comes after SDL_GL_MakeCurrent.
        w->SetSwapInterval(desc.swapInterval);
        Log::System(LogLevel::Info, "GL context: " + w->version_ + " on " + w->renderer_);
        return w;
    }
    error = "no GL context: " + why;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
}

GLWindow::~GLWindow() {
    // The context goes before the window it was created for.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GLWindow::DrawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h); }
void GLWindow::Swap() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }
void GLWindow::MakeCurrent() { SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_)); }

void GLWindow::SetSwapInterval(int interval) {
    // Not every driver can (offscreen EGL cannot sync): a refusal just leaves it unthrottled.
    if (SDL_GL_SetSwapInterval(interval) != 0 && interval != 0)
        Log::System(LogLevel::Info, std::string("Vertical sync unavailable: ") + SDL_GetError());
}

void GLWindow::SetSize(int w, int h) {
    // Zero or negative sizes are ignored and the window keeps its present size.
    if (w > 0 && h > 0) SDL_SetWindowSize(static_cast<SDL_Window*>(window_), w, h);
}

void GLWindow::SetFullscreen(bool on) {
    // The desktop kind of fullscreen covers the screen at its current resolution without switching
    // the display mode; 0 returns to a window.
    SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace Engine
