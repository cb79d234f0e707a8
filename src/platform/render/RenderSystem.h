#pragma once
// Draws the world once per rendered frame: every enabled camera's view in ascending depth,
// then the UI draw lists submitted during the frame (in submission order), then the
// cameras marked drawOverInterface, then the overlay hooks. Renderer components register here when enabled, so nothing walks the
// scene to find them.
#include "platform/core/World.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneView.h"

#include <vector>

namespace Engine {

class Camera;
class MeshRenderer;
class Light;
class LineStripRenderer;
class BillboardRenderer;

class RenderSystem final : public WorldSystem {
public:
    int Order() const override { return 1000; }  // after every other system's phase work
    void Render() override;
    void OnSceneUnloaded() override;

    // Not owned; null goes back to the built-in null renderer.
    void SetRenderer(Renderer* r) { renderer_ = r; }
    Renderer& renderer() { return renderer_ ? *renderer_ : null_; }

    // Copies the list; it is drawn over this frame's scene. Lists from earlier frames
    // that never got drawn (headless frames skip rendering) are dropped, not piled up.
    void SubmitOverlay(const DrawList2D& list);
    std::size_t pendingOverlayCount() const;

    // Fills view with what camera sees now (also used by tests and tools).
    void BuildView(const Camera& camera, SceneView& view) const;

    const std::vector<Camera*>& cameras() const { return cameras_; }
    Light* sun() const { return lights_.empty() ? nullptr : lights_.front(); }
    std::size_t meshRendererCount() const { return meshes_.size(); }

    void Register(Camera* c);
    void Unregister(Camera* c);
    void Register(MeshRenderer* m);
    void Unregister(MeshRenderer* m);
    void Register(Light* l);
    void Unregister(Light* l);
    void Register(LineStripRenderer* l);
    void Unregister(LineStripRenderer* l);
    void Register(BillboardRenderer* b);
    void Unregister(BillboardRenderer* b);

private:
    void DropStaleOverlays();

    Renderer* renderer_ = nullptr;
    NullRenderer null_;
    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> meshes_;
    std::vector<Light*> lights_;
    std::vector<LineStripRenderer*> lines_;
    std::vector<BillboardRenderer*> billboards_;
    std::vector<DrawList2D> overlays_;  // storage reused frame to frame
    std::size_t overlayCount_ = 0;
    long overlayFrame_ = -1;
    SceneView view_;
};

}  // namespace Engine
