#include "game/builders/BlobShadow.h"
#include "platform/assets/FieldReaders.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Image.h"
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Quillo::Scripts::Game::Builders {
namespace {

using Engine::Vector3;

// A unit square in the XZ plane facing up; the shadow is scaled to its size.
const Engine::Mesh* GroundQuad() {
    static const Engine::Mesh quad = [] {
        Engine::Mesh m;
        m.name = "Blob Shadow";
        const Vector3 up(0, 1, 0);
        m.vertices = {{{-0.5f, 0, -0.5f}, up, {0, 0}}, {{0.5f, 0, -0.5f}, up, {1, 0}},
                      {{0.5f, 0, 0.5f}, up, {1, 1}}, {{-0.5f, 0, 0.5f}, up, {0, 1}}};
        m.AddTriangleFacingNormals(0, 1, 2);
        m.AddTriangleFacingNormals(0, 2, 3);
        m.MarkChanged();
        return m;
    }();
    return &quad;
}

// White with a soft round alpha: dense in the middle, fading smoothly to nothing at the rim.
const Engine::Image* BlobTexture() {
    // Made the first time a renderer draws it: headless runs never do.
    static const Engine::Image image = [] {
        Engine::Image img;
        img.name = "Blob Shadow";
        img.Defer(64, 64, [] {
            std::vector<std::uint8_t> rgba(64 * 64 * 4);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    const float dx = (x + 0.5f) / 32.f - 1, dy = (y + 0.5f) / 32.f - 1;
                    const float d = std::min(std::sqrt(dx * dx + dy * dy), 1.f);
                    const float s = std::clamp((d - 0.3f) / 0.7f, 0.f, 1.f);
                    const float a = 1 - s * s * (3 - 2 * s);
                    auto* p = &rgba[(static_cast<std::size_t>(y) * 64 + x) * 4];
                    p[0] = p[1] = p[2] = 255;
                    p[3] = static_cast<std::uint8_t>(std::lround(a * 255));
                }
            return rgba;
        });
        return img;
    }();
    return &image;
}

}  // namespace

const Engine::FieldTable<BlobShadow>& BlobShadow::Fields() {
    using C = BlobShadow;
    static const Engine::FieldTable<C> t{{"follow", &C::follow},         {"radius", &C::radius},
                                         {"opacity", &C::opacity},       {"fadeHeight", &C::fadeHeight},
                                         {"groundOffset", &C::groundOffset}, {"followOffset", &C::followOffset}};
    return t;
}

void BlobShadow::Awake() {
    Engine::GameObject* go = world()->CreateObject("Blob Shadow", transform());
    renderer_ = go->AddComponent<Engine::MeshRenderer>();
    renderer_->SetMesh(GroundQuad());
    Engine::Material* m = renderer_->materialInstance();
    m->name = "Blob Shadow";
    m->shader = Engine::MaterialShader::Unlit;
    m->transparent = true;
    m->mainTexture = BlobTexture();
    m->color = {0, 0, 0, 0};
    Show(false);  // until the first frame has found the ground
}

void BlobShadow::OnDisable() { Show(false); }

void BlobShadow::Show(bool on) {
    if (renderer_ && renderer_->enabled() != on) renderer_->SetEnabled(on);
}

void BlobShadow::LateUpdate() {
    // Only looked at: a frame nothing draws (headless) casts no ray. The shadow is worked
    // out from scratch each frame, so the first drawn frame puts it right.
    if (!world()->rendering()) return;
    if (!renderer_) return;
    const Engine::Transform* from = follow ? follow.get() : transform();
    // From a little above the point, so a thing whose point is its base still finds the
    // ground it stands on.
    constexpr float kLift = 0.3f;
    const Vector3 origin = from->TransformPoint(followOffset) + Vector3(0, kLift, 0);
    // The first solid thing below that is not part of what casts the shadow.
    const float reach = kLift + groundOffset + fadeHeight;
    // As stepped: a shadow must not change how the fight plays.
    const auto hits = Engine::Physics::RaycastAllAsStepped(origin, {0, -1, 0}, reach, Engine::Physics::DefaultRaycastLayers,
                                                           Engine::QueryTriggerInteraction::Ignore);
    const Engine::RaycastHit* ground = nullptr;
    for (const auto& h : hits)
        if (h.transform && !h.transform->IsChildOf(transform())) {
            ground = &h;
            break;
        }
    const float height = ground ? std::max(ground->distance - kLift - groundOffset, 0.f) : reach;
    if (!ground || height >= fadeHeight || ground->normal.y < 0.5f) {
        Show(false);
        return;
    }
    const float rise = height / fadeHeight;
    const float size = 2 * radius * (1 + 0.6f * rise);
    Engine::Transform* t = renderer_->transform();
    // Just above the surface, so it never fights the ground for depth.
    const Vector3 normal = glm::normalize(ground->normal);
    t->SetPositionAndRotation(ground->point + normal * 0.015f, glm::rotation(Vector3(0, 1, 0), normal));
    const Vector3 parentScale = t->parent() ? t->parent()->lossyScale() : Vector3(1);
    t->SetLocalScale(Vector3(size) / glm::max(parentScale, Vector3(1e-4f)));
    renderer_->materialInstance()->color = {0, 0, 0, opacity * (1 - rise) * (1 - rise)};
    Show(true);
}

}  // namespace Quillo::Scripts::Game::Builders
