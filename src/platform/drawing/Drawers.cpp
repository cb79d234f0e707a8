#include "platform/core/GameObject.h"
#include "platform/drawing/ParticleDrawer.h"
#include "platform/drawing/RopeDrawer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/core/World.h"
#include "platform/drawing/RopeMesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/rope/Rope.h"

namespace Engine {

void ParticleDrawer::Awake() {
    system_ = gameObject()->GetComponent<ParticleSystem>();
    BillboardRenderer* r = gameObject()->GetComponent<BillboardRenderer>();
    renderer_ = r ? r : gameObject()->AddComponent<BillboardRenderer>();
}

void ParticleDrawer::LateUpdate() {
    // Nothing draws this frame (headless): the billboards are copied on a frame that draws.
    if (!world()->rendering()) return;
    if (!system_ || !renderer_) return;
    const Matrix4x4 toWorld = system_->particleToWorld();
    auto& out = renderer_->billboards;
    out.clear();
    for (const Particle& p : system_->Particles())
        out.push_back({Vector3(toWorld * Vector4(p.position, 1.f)), p.size * sizeScale, p.color, p.rotation});
}

void RopeDrawer::Awake() {
    rope_ = gameObject()->GetComponent<Rope>();
    mesh_.name = "Rope Tube";
    GameObject* go = world()->CreateObject("Rope Tube", transform());
    tube_ = go->AddComponent<MeshRenderer>();
    tube_->SetMesh(&mesh_);
    tube_->SetEnabled(false);  // until there is a chain to draw
}

void RopeDrawer::OnEnable() {
    if (tube_) tube_->SetEnabled(!mesh_.indices.empty());
}

void RopeDrawer::OnDisable() {
    if (tube_) tube_->SetEnabled(false);
}

void RopeDrawer::LateUpdate() {
    // Nothing draws this frame (headless): the tube is made on the first frame that draws.
    if (!world()->rendering()) return;
    if (!rope_ || !tube_) return;
    const auto& points = rope_->Particles();
    if (points.empty()) {
        tube_->SetEnabled(false);
        return;
    }
    // The tube object sits at the first particle, unrotated, so its vertices stay small numbers.
    Transform* t = tube_->transform();
    t->SetPositionAndRotation(points.front(), Quaternion(1, 0, 0, 0));
    RopeMeshOptions o;
    o.radius = width * 0.5f;
    o.sides = sides;
    RopeMesh::Build(points, o, mesh_, points.front());
    Material* m = tube_->materialInstance();
    m->name = "Rope";
    m->color = color;
    m->transparent = color.a < 1.f;
    if (tube_->enabled() != !mesh_.indices.empty()) tube_->SetEnabled(!mesh_.indices.empty());
}

}  // namespace Engine
