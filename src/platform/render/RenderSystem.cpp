/*
 * Turns the registered components into draw lists and feeds them to the current renderer. For each
 * camera, BuildView culls and sorts what it sees into a SceneView, and Render passes that straight
 * to DrawScene, because the same view_ is refilled for the next camera. Overlay lists arrive
 * separately during the frame and wait in reused slots until Render draws them. A view holds
 * pointers into meshes, materials and component data, so it must be used before any of those
 * change or go away.
 */
#include "platform/render/RenderSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineStripRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderHooks.h"
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <exception>

namespace Engine {

namespace {

// A second registration is ignored, so a component is not drawn twice.
template <class T>
void AddUnique(std::vector<T*>& v, T* p) {
    if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}
template <class T>
void RemoveOne(std::vector<T*>& v, T* p) {
    auto it = std::find(v.begin(), v.end(), p);
    if (it != v.end()) v.erase(it);  // keep order: cameras and lights are picked by it
}

// The six planes of a view-projection matrix, each as (normal, distance), inside >= 0.
struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4x4& vp) {
        // glm indexes by column, so after the transpose m[i] is row i. A clip-space point is
        // inside when -w <= x <= w, and likewise for y and z, which makes row 3 plus or minus
        // another row a plane. They are left unnormalised because Intersects needs just the sign.
        const Matrix4x4 m = glm::transpose(vp);
        planes[0] = m[3] + m[0];
        planes[1] = m[3] - m[0];
        planes[2] = m[3] + m[1];
        planes[3] = m[3] - m[1];
        planes[4] = m[3] + m[2];
        planes[5] = m[3] - m[2];
    }
    bool Intersects(const Bounds& b) const {
        for (const Vector4& p : planes) {
            // The box corner furthest along the plane's normal.
            const Vector3 lo = b.min(), hi = b.max();
            const Vector3 corner(p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z);
            // If even this corner is behind the plane, the whole box is. A box near a frustum edge
            // may pass all six tests while out of sight; that costs a draw but loses nothing
            // visible.
            if (p.x * corner.x + p.y * corner.y + p.z * corner.z + p.w < 0) return false;
        }
        return true;
    }
};

const Material* DefaultMaterial() {
    static const Material m("Default-Material", Color(0.8f, 0.8f, 0.8f, 1));
    return &m;
}

}  // namespace

void RenderSystem::Register(Camera* c) { AddUnique(cameras_, c); }
void RenderSystem::Unregister(Camera* c) { RemoveOne(cameras_, c); }
void RenderSystem::Register(MeshRenderer* m) { AddUnique(meshes_, m); }
void RenderSystem::Unregister(MeshRenderer* m) { RemoveOne(meshes_, m); }
void RenderSystem::Register(Light* l) { AddUnique(lights_, l); }
void RenderSystem::Unregister(Light* l) { RemoveOne(lights_, l); }
void RenderSystem::Register(LineStripRenderer* l) { AddUnique(lines_, l); }
void RenderSystem::Unregister(LineStripRenderer* l) { RemoveOne(lines_, l); }
void RenderSystem::Register(BillboardRenderer* b) { AddUnique(billboards_, b); }
void RenderSystem::Unregister(BillboardRenderer* b) { RemoveOne(billboards_, b); }

// Also lets go of the unowned sky pointer, which the unloaded scene may have set.
void RenderSystem::OnSceneUnloaded() { RenderSettings::Reset(); }

// The frame number marks which frame the queued lists belong to; when it moves on, they are
// forgotten but their storage stays.
void RenderSystem::DropStaleOverlays() {
    if (overlayFrame_ != Time::frameCount()) {
        overlayCount_ = 0;
        overlayFrame_ = Time::frameCount();
    }
}

void RenderSystem::SubmitOverlay(const DrawList2D& list) {
    DropStaleOverlays();
    if (list.Empty()) return;
    // Slots past overlayCount_ are leftovers kept for their capacity, so overlays_ grows only when
    // this frame queues more lists than any before it.
    if (overlayCount_ == overlays_.size()) overlays_.emplace_back();
    DrawList2D& slot = overlays_[overlayCount_++];
    slot.vertices.assign(list.vertices.begin(), list.vertices.end());
    slot.indices.assign(list.indices.begin(), list.indices.end());
    slot.commands.assign(list.commands.begin(), list.commands.end());
}

// Being const, this cannot drop stale lists, so it reports them as zero instead.
std::size_t RenderSystem::pendingOverlayCount() const { return overlayFrame_ == Time::frameCount() ? overlayCount_ : 0; }

void RenderSystem::BuildView(const Camera& camera, SceneView& view) const {
    view.ClearContents();
    const Transform* ct = camera.transform();
    view.view = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    view.cameraPosition = ct->position();
    view.cameraForward = ct->forward();
    view.cameraRight = ct->right();
    view.cameraUp = ct->up();
    view.pixelRect = camera.pixelRect();
    view.clearFlags = camera.clearFlags;
    view.backgroundColor = camera.backgroundColor;

    // The first registered light wins; when it unregisters, the next in order takes over.
    if (Light* l = sun()) {
        view.hasLight = true;
        view.lightDirection = l->transform()->forward();
        view.lightColor = l->color;
        view.lightIntensity = l->intensity;
    } else {
        view.hasLight = false;
    }
    view.ambient = RenderSettings::ambientLight();
    view.fog.enabled = RenderSettings::fog();
    view.fog.mode = RenderSettings::fogMode();
    view.fog.color = RenderSettings::fogColor();
    view.fog.density = RenderSettings::fogDensity();
    view.fog.start = RenderSettings::fogStartDistance();
    view.fog.end = RenderSettings::fogEndDistance();
    view.sky = camera.clearFlags == CameraClearFlags::Skybox ? RenderSettings::skybox() : nullptr;

    // Projection times view maps world space to clip space, so the planes come out in world space
    // and can be tested against worldBounds directly.
    const Frustum frustum(view.projection * view.view);
    const Vector3 eye = view.cameraPosition, fwd = view.cameraForward;
    for (const MeshRenderer* r : meshes_) {
        const Mesh* mesh = r->mesh();
        if (!mesh || mesh->indices.empty()) continue;
        const Bounds wb = r->worldBounds();
        if (!frustum.Intersects(wb)) continue;
        const Material* mat = r->material();
        if (!mat) mat = DefaultMaterial();
        // Depth is measured along the camera's forward axis to the centre of the bounds, not as
        // straight-line distance: with the eye at the origin looking along +Z, a centre at (3, 0,
        // 4) has depth 4, not 5.
        MeshDraw d{mesh, mat, r->transform()->localToWorldMatrix(), glm::dot(wb.center - eye, fwd)};
        (mat->transparent ? view.transparent : view.opaque).push_back(d);
    }
    // Opaque strictly front to back: the depth test then turns away every hidden pixel
    // before it is shaded, which is most of what a software rasteriser pays for. Equal
    // depths keep one mesh and material together, and neighbours sharing both still make
    // one instanced batch in the backend.
    std::sort(view.opaque.begin(), view.opaque.end(), [](const MeshDraw& a, const MeshDraw& b) {
        if (a.viewDepth != b.viewDepth) return a.viewDepth < b.viewDepth;
        if (a.material != b.material) return a.material < b.material;
        return a.mesh->id() < b.mesh->id();
    });
    // Farthest first, so nearer surfaces blend over those behind. The stable sort keeps
    // registration order at equal depth, so overlapping draws do not swap places between frames.
    std::stable_sort(view.transparent.begin(), view.transparent.end(),
                     [](const MeshDraw& a, const MeshDraw& b) { return a.viewDepth > b.viewDepth; });

    for (const BillboardRenderer* b : billboards_) {
        if (b->billboards.empty()) continue;
        // Points at the component's own list rather than copying it, and sorts by the object's
        // position, not by each billboard.
        view.billboards.push_back({&b->billboards, b->texture, b->blend, glm::dot(b->transform()->position() - eye, fwd)});
    }
    std::stable_sort(view.billboards.begin(), view.billboards.end(),
                     [](const BillboardDraw& a, const BillboardDraw& b) { return a.viewDepth > b.viewDepth; });
    // A strip needs two points to have a segment.
    for (const LineStripRenderer* l : lines_)
        if (l->points.size() >= 2 && l->width > 0) view.lines.push_back({&l->points, l->width, l->color});
}

void RenderSystem::Render() {
    DropStaleOverlays();
    Renderer& r = renderer();
    try {
        r.BeginFrame(Screen::width(), Screen::height());
        // A copy, so that sorting by depth leaves registration order in cameras_ intact; cameras
        // of equal depth draw in that order.
        std::vector<Camera*> order = cameras_;
        std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
        for (Camera* c : order) {
            if (c->drawOverInterface) continue;
            BuildView(*c, view_);
            r.DrawScene(view_);
        }
        // Bounded by overlayCount_, not the vector's size, which may include slots from busier
        // frames.
        for (std::size_t i = 0; i < overlayCount_; ++i) r.DrawOverlay(overlays_[i]);
        for (Camera* c : order) {
            if (!c->drawOverInterface) continue;
            BuildView(*c, view_);
            r.DrawScene(view_);
        }
        r.EndFrame(Screen::viewportInWindow(), Screen::windowWidth(), Screen::windowHeight());
    } catch (const std::exception& e) {
        Log::System(LogLevel::Error, std::string("Rendering failed: ") + e.what());
    }
    // Outside the try block, so lists from a failed frame are discarded too and not drawn again by
    // a later Render in the same frame.
    overlayCount_ = 0;
    if (r.hasPixels()) {
        // Guarded separately: hooks still run after the scene failed to draw, and a throwing hook
        // is logged without escaping Render.
        try {
            RenderHooks::overlay.Invoke();
        } catch (const std::exception& e) {
            Log::System(LogLevel::Error, std::string("An overlay hook failed: ") + e.what());
        }
    }
}

}  // namespace Engine
