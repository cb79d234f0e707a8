#pragma once
// The drawing backend behind the render system. GLES3Renderer draws with the GPU;
// NullRenderer draws nothing but counts what it was given, so headless runs keep the
// same frame and tests can see what would have been drawn.
#include "platform/render/DrawList2D.h"
#include "platform/render/Image.h"
#include "platform/render/SceneView.h"
#include "platform/render/Screen.h"

#include <cstdint>
#include <string>

namespace Engine {

struct RenderStats {
    std::uint64_t frames = 0;
    // Last frame's counts.
    int scenes = 0;
    int meshDraws = 0;      // mesh renderers drawn (after culling)
    int drawCalls = 0;      // backend calls (instanced batches count once)
    int triangles = 0;
    int billboards = 0;
    int lineStrips = 0;
    int overlayLists = 0;
    int overlayTriangles = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual const char* name() const = 0;
    // Whether ReadPixels can return a real frame.
    virtual bool hasPixels() const = 0;

    // One frame at the game's resolution: scenes, then overlays, then EndFrame puts the
    // result into the window's letterbox (leaving the window's framebuffer bound, so
    // overlay hooks such as a debug console draw over everything).
    virtual void BeginFrame(int width, int height) = 0;
    virtual void DrawScene(const SceneView& view) = 0;
    virtual void DrawOverlay(const DrawList2D& list) = 0;
    virtual void EndFrame(const ScreenRect& windowViewport, int windowWidth, int windowHeight) = 0;
    // Waits until the GPU has finished (timing: swaps do not throttle offscreen).
    virtual void Finish() {}

    // The last finished frame at the game's resolution, rows bottom to top.
    virtual bool ReadPixels(Image& out, std::string& error) = 0;
    // Writes the last finished frame as PNG (opaque). False with a message on failure;
    // an existing file at path is only replaced by a complete new one.
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

    const RenderStats& stats() const { return stats_; }

protected:
    RenderStats stats_;
};

// Writes an image as an opaque PNG (alpha forced to 255), via a temporary file renamed
// into place. Creates missing parent folders.
bool WritePng(const Image& image, const std::string& path, std::string& error);

}  // namespace Engine
