/*
 * Keeps a mesh component listed with its world's render system while enabled, and answers the
 * questions asked when a view is built: which material to draw and what box to cull.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace Engine {

void MeshRenderer::OnEnable() { world()->GetSystem<RenderSystem>().Register(this); }
void MeshRenderer::OnDisable() {
    // Looked up without assuming it exists, unlike in OnEnable.
    if (auto* rs = world()->FindSystem<RenderSystem>()) rs->Unregister(this);
}

Material* MeshRenderer::materialInstance() {
    // SetSharedMaterial destroys this copy, so earlier returned pointers die with it.
    if (!instance_) {
        instance_ = shared_ ? std::make_unique<Material>(*shared_) : std::make_unique<Material>("Default");
        instance_->name += " (Instance)";
    }
    return instance_.get();
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh_) return {transform()->position(), Vector3(0)};
    const Bounds& b = mesh_->bounds();
    const Matrix4x4& m = transform()->localToWorldMatrix();
    // Transform the box's centre and extents (absolute matrix trick): exact for any affine matrix.
    const Vector3 c = Vector3(m * Vector4(b.center, 1));
    const Vector3 e = b.extents;
    // A quarter turn about Y takes extents (1, 2, 3) to (3, 2, 1).
    Vector3 ext(0);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) ext[i] += std::abs(m[j][i]) * e[j];
    return {c, ext};
}

}  // namespace Engine
