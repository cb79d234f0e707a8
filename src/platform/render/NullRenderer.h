/*
 * Serves as the render system's fallback when no other renderer is set, keeping just the last
 * frame size beside the inherited tallies.
 */
#pragma once
// The headless backend: draws nothing, counts everything, never touches a GPU.
#include "platform/render/Renderer.h"

namespace Engine {

class NullRenderer final : public Renderer {
public:
    const char* name() const override { return "Null"; }
    // Makes RenderSystem::Render skip the overlay hooks, which expect a real framebuffer.
    bool hasPixels() const override { return false; }
    void BeginFrame(int width, int height) override;
    void DrawScene(const SceneView& view) override;
    void DrawOverlay(const DrawList2D& list) override;
    void EndFrame(const ScreenRect&, int, int) override {}
    bool ReadPixels(Image& out, std::string& error) override;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_ = 0, height_ = 0;
};

}  // namespace Engine
