/*
 * Turns the calls of a frame into tallies: BeginFrame clears them, then DrawScene and DrawOverlay
 * add to them for each view and list.
 */
#include "platform/render/NullRenderer.h"

namespace Engine {

void NullRenderer::BeginFrame(int width, int height) {
    width_ = width;
    height_ = height;
    // Saved across the reset, since this count runs over all frames while the others start again
    // at zero.
    const std::uint64_t frames = stats_.frames + 1;
    stats_ = {};
    stats_.frames = frames;
}

void NullRenderer::DrawScene(const SceneView& view) {
    ++stats_.scenes;
    for (const auto* list : {&view.opaque, &view.transparent})
        for (const MeshDraw& d : *list) {
            ++stats_.meshDraws;
            ++stats_.drawCalls;
            // The mesh is read unchecked: BuildView lists no draw without one.
            stats_.triangles += static_cast<int>(d.mesh->triangleCount());
        }
    for (const BillboardDraw& b : view.billboards) stats_.billboards += static_cast<int>(b.billboards->size());
    stats_.lineStrips += static_cast<int>(view.lines.size());
}

void NullRenderer::DrawOverlay(const DrawList2D& list) {
    ++stats_.overlayLists;
    stats_.overlayTriangles += static_cast<int>(list.indices.size() / 3);
}

bool NullRenderer::ReadPixels(Image&, std::string& error) {
    error = "the null renderer has no pixels (headless mode draws nothing)";
    return false;
}

}  // namespace Engine
