#pragma once
// An SDL window with a GL context: OpenGL ES 3.0 first (what phones have), desktop GL 3.3
// core if ES cannot be had. SDL stays inside the .cpp; callers see opaque handles.
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

struct WindowDesc {
    std::string title = "Quillo";
    int width = 720;
    int height = 1280;
    bool resizable = true;
    bool hidden = false;
    int swapInterval = 0;  // 0 off, 1 vertical sync
};

class GLWindow {
public:
    // Null with a message when no window or no usable context can be made.
    static std::unique_ptr<GLWindow> Create(const WindowDesc& desc, std::string& error);
    ~GLWindow();
    GLWindow(const GLWindow&) = delete;
    GLWindow& operator=(const GLWindow&) = delete;

    void* sdlWindow() const { return window_; }    // SDL_Window*
    void* glContext() const { return context_; }   // SDL_GLContext
    bool isES() const { return es_; }
    const std::string& glVersion() const { return version_; }
    const std::string& glRenderer() const { return renderer_; }
    std::uint32_t windowId() const { return windowId_; }

    void DrawableSize(int& w, int& h) const;
    void Swap();
    void SetSwapInterval(int interval);
    void SetSize(int w, int h);
    void SetFullscreen(bool on);
    void MakeCurrent();

private:
    GLWindow() = default;
    void* window_ = nullptr;
    void* context_ = nullptr;
    bool es_ = false;
    std::uint32_t windowId_ = 0;
    std::string version_, renderer_;
};

}  // namespace Engine
