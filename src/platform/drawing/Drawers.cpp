#include "platform/core/GameObject.h"
#include "platform/drawing/ParticleDrawer.h"
#include "platform/drawing/RopeDrawer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/render/LineStripRenderer.h"
#include "platform/rope/Rope.h"

namespace Engine {

void ParticleDrawer::Awake() {
    system_ = gameObject()->GetComponent<ParticleSystem>();
    BillboardRenderer* r = gameObject()->GetComponent<BillboardRenderer>();
    renderer_ = r ? r : gameObject()->AddComponent<BillboardRenderer>();
}

void ParticleDrawer::LateUpdate() {
    if (!system_ || !renderer_) return;
    const Matrix4x4 toWorld = system_->particleToWorld();
    auto& out = renderer_->billboards;
    out.clear();
    for (const Particle& p : system_->Particles())
        out.push_back({Vector3(toWorld * Vector4(p.position, 1.f)), p.size * sizeScale, p.color, p.rotation});
}

void RopeDrawer::Awake() {
    rope_ = gameObject()->GetComponent<Rope>();
    LineStripRenderer* r = gameObject()->GetComponent<LineStripRenderer>();
    renderer_ = r ? r : gameObject()->AddComponent<LineStripRenderer>();
}

void RopeDrawer::LateUpdate() {
    if (!rope_ || !renderer_) return;
    renderer_->SetPoints(rope_->Particles());
}

}  // namespace Engine
