#pragma once
// The GPU backend: OpenGL ES 3.0 shaders (run on desktop GL 3.3 too), one directional
// light with ambient, fog, a gradient or cube sky, instanced opaque batches, billboards,
// ribbons and the UI's 2D lists. Cameras draw into an offscreen target at the render
// scale's share of the game's resolution; the frame is then composed straight into the
// window's letterbox (the scene stretched in, the interface over it at full resolution).
// Screenshots compose the same frame at the game's size when asked. Needs a current GL
// context (GLWindow) for its whole life.
#include "platform/render/Renderer.h"

#include <memory>
#include <string>

namespace Engine {

class GLES3Renderer final : public Renderer {
public:
    // Null with a message if the shaders cannot be built on the current context.
    static std::unique_ptr<GLES3Renderer> Create(bool es, std::string& error);
    ~GLES3Renderer() override;

    const char* name() const override { return "GLES3"; }
    bool hasPixels() const override { return true; }
    void BeginFrame(int width, int height) override;
    void DrawScene(const SceneView& view) override;
    void DrawOverlay(const DrawList2D& list) override;
    void EndFrame(const ScreenRect& windowViewport, int windowWidth, int windowHeight) override;
    void Finish() override;
    bool ReadPixels(Image& out, std::string& error) override;
    // The window's picture as the last frame left it, before the swap (tests).
    bool ReadWindow(Image& out, std::string& error);

    // Frees the GPU copy of an image now (an owner about to free the image calls this;
    // unused copies are otherwise freed after a few seconds).
    void ForgetImage(const Image* image);
    std::size_t cachedTextureCount() const;
    std::size_t cachedMeshCount() const;

private:
    struct State;
    GLES3Renderer();
    std::unique_ptr<State> s_;
};

}  // namespace Engine
