/*
 * Dresses an already built physics scene with meshes, sky, light and camera, then runs it through
 * the app loop. AddVisuals gives the colliders and ropes something to draw and collects the bounds
 * from which the camera is placed. An after-frame hook then updates the scene, prints its
 * measurements every sixth frame and quits at the requested frame. Visuals are added once, before
 * the loop, so colliders that a scene creates later stay invisible.
 */
#include "Viewer.h"

#include "platform/app/AppHooks.h"
#include "platform/app/AppLoop.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/drawing/RopeDrawer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/rope/Rope.h"

#include <glm/gtx/component_wise.hpp>

#include <cmath>
#include <iostream>

namespace Sandbox {
namespace {
using namespace Engine;

// One material per kind of body, shared by pointer among the visuals, so changing a member
// recolours every collider of that kind.
struct Palette {
    Material sky = Material::Gradient("Sandbox Sky", {0.2f, 0.35f, 0.7f, 1}, {0.85f, 0.88f, 0.95f, 1});
    Material fixed{"Static", {0.45f, 0.47f, 0.52f, 1}};
    Material dynamic{"Dynamic", {0.95f, 0.55f, 0.15f, 1}};
    Material kinematic{"Kinematic", {0.25f, 0.55f, 0.95f, 1}};
    Material trigger{"Trigger", {0.3f, 0.9f, 0.4f, 0.35f}};
    Palette() { trigger.transparent = true; }
};

// The trigger test comes first, so an inactive rope end, which is both trigger and kinematic,
// shows as a trigger. A collider without a body counts as static.
Material* PickMaterial(Palette& p, Collider* c) {
    if (c->isTrigger()) return &p.trigger;
    RigidBody* rb = c->attachedRigidbody();
    if (!rb) return &p.fixed;
    return rb->isKinematic() ? &p.kinematic : &p.dynamic;
}

// Expects lo and hi inverted, and leaves them so when nothing is small enough to frame. Each
// visual is a child of its collider's transform and so follows the body without further updates.
void AddVisuals(World& world, Palette& palette, Vector3& lo, Vector3& hi) {
    for (Collider* c : world.FindObjectsOfType<Collider>()) {
        GameObject* visual = world.CreateObject("Visual", c->transform());
        const ColliderShape s = c->shape();
        auto* mr = visual->AddComponent<MeshRenderer>();
        mr->SetSharedMaterial(PickMaterial(palette, c));
        visual->transform()->SetLocalPosition(s.center);
        switch (s.type) {
            case ColliderShape::Type::Box:
                mr->SetMesh(Mesh::Builtin(PrimitiveType::Box));
                visual->transform()->SetLocalScale(s.size);
                break;
            case ColliderShape::Type::Sphere:
                mr->SetMesh(Mesh::Builtin(PrimitiveType::Sphere));
                visual->transform()->SetLocalScale(Vector3(s.radius * 2));
                break;
            case ColliderShape::Type::Capsule:
                mr->SetMesh(Mesh::Builtin(PrimitiveType::Capsule));
                // The scale takes the built-in capsule to be 2 tall and 1 wide: radius 0.25 and
                // height 1 give (0.5, 0.5, 0.5).
                visual->transform()->SetLocalScale(Vector3(s.radius * 2, s.height * 0.5f, s.radius * 2));
                // The mesh stands along y, so direction 1 needs no turn; 0 is laid along x and 2
                // along z.
                if (s.direction == 0) visual->transform()->SetLocalEulerAngles({0, 0, 90});
                if (s.direction == 2) visual->transform()->SetLocalEulerAngles({90, 0, 0});
                break;
        }
        // Frame what moves and what it hits; floors and walls would push the camera away.
        const Bounds b = c->bounds();
        // Skips only the framing: the visual already exists, so the 200-unit ground is drawn
        // without widening the view.
        if (glm::compMax(b.extents) > 6.f) continue;
        lo = glm::min(lo, b.min());
        hi = glm::max(hi, b.max());
    }
    for (Rope* r : world.FindObjectsOfType<Rope>()) {
        auto* drawer = r->gameObject()->GetComponent<RopeDrawer>();
        // Reuses a drawer the scene attached itself, so that a rope is not drawn twice; its width
        // and colour are overwritten either way.
        if (!drawer) drawer = r->gameObject()->AddComponent<RopeDrawer>();
        drawer->width = 0.08f;
        drawer->color = {0.9f, 0.1f, 0.1f, 1};
    }
}
}  // namespace

int RunInWindow(World& world, Scene& scene, const std::string& name, const ViewOptions& options) {
    static Palette palette;  // materials outlive the renderers that point at them
    Vector3 lo(1e9f), hi(-1e9f);
    AddVisuals(world, palette, lo, hi);
    // With nothing to frame, look at the origin. Left inverted, the corners would give a radius of
    // about 1.7e9.
    if (lo.x > hi.x) lo = hi = Vector3(0);
    const Vector3 centre = (lo + hi) * 0.5f;
    // The lower limit keeps the camera from sitting right on top of a single small body.
    const float radius = std::max(2.5f, glm::length(hi - lo) * 0.5f);

    RenderSettings::SetSkybox(&palette.sky);
    GameObject* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->farClipPlane = 500;
    // The portrait view is narrow (about 36 degrees across): stand back far enough for it.
    cam->transform()->SetPosition(centre + Vector3(0, radius * 1.2f, -radius * 3.0f));
    cam->transform()->LookAt(centre);
    world.CreateObject("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({50, -30, 0});

    long frame = 0;
    // Rounds to whole frames, so 0.5 s gives 30; -1 means no limit, and the quit test below then
    // never passes.
    const long frames = options.seconds > 0 ? static_cast<long>(options.seconds * 60 + 0.5) : -1;
    // The address of a local serves as a key that is unique while this call runs, and the same key
    // removes the hook at the end.
    const HandlerKey key = HandlerKey::Token(&frame, 0);
    AppHooks::afterFrame.Add(key, [&] {
        ++frame;
        scene.Update(Time::time());
        if (frame % 6 == 0) {
            nlohmann::json line{{"scene", name}, {"t", std::round(Time::time() * 1000) / 1000}};
            scene.Measure(line);
            std::cout << line.dump() << "\n";
        }
        // The picture is taken before Quit, while the loop is still running and can draw the
        // world.
        if (frames > 0 && frame == frames) {
            if (!options.screenshot.empty()) {
                std::string error;
                if (!AppLoop::SaveScreenshot(world, options.screenshot, &error)) Log::System(LogLevel::Error, error);
            }
            Application::Quit();
        }
    });
    // Real time drives the window; capping at 60 keeps simulated time close to wall time.
    Application::SetTargetFrameRate(60);
    AppOptions app;
    app.window.title = "Quillo sandbox: " + name;
    const int rc = AppLoop::RunWindowed(world, app);
    // The hook refers to locals of this function, so it must be gone before they are.
    AppHooks::afterFrame.Remove(key);
    return rc;
}

}  // namespace Sandbox
