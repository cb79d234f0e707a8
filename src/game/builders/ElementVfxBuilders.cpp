/*
 * Turns one object into a looping particle effect for fire, ice, electricity or a gas jet. The
 * arguments are checked before the object is touched; then the common settings are written, and a
 * branch for the chosen element adds to or overrides them. Ice also gets a hidden child block.
 * Nothing plays on awake, so other code has to start the particles and, for ice, show the block.
 */
#include "game/builders/ElementVfxBuilders.h"
#include "game/builders/BuilderArgs.h"
#include "game/builders/BuilderKit.h"
#include "game/builders/MaterialLibrary.h"
#include "game/builders/MeshLibrary.h"
#include "game/vfx/VfxArt.h"
#include "platform/core/GameObject.h"
#include "platform/drawing/ParticleDrawer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/render/MeshRenderer.h"

namespace Quillo::Scripts::Game::Builders {

Engine::Status BuildElementVfx(Engine::GameObject* root, const Engine::Json& args) {
    BuilderArgs a(args, "Element Vfx", {"element", "radius"});
    const std::string element = a.Text("element", "");
    // The last branch below takes whatever is not fire, jet or ice, so this check is what keeps a
    // misspelt name from becoming electricity. A new element needs a place here and a branch of
    // its own.
    if (element != "Fire" && element != "Ice" && element != "Electricity" && element != "Jet")
        a.Error("element", "\"" + element + "\" is not Fire, Ice, Electricity or Jet");
    const float radius = a.Number("radius", 0.35f, 0.01f, 10);
    if (Engine::Status st = a.status(); !st) return st;

    auto* ps = root->AddComponent<Engine::ParticleSystem>();
    auto& m = ps->main;
    m.loop = true;
    m.playOnAwake = false;
    m.duration = 1;
    // Left behind where the robot was, so a thrown robot trails its element.
    m.simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    // Well above what the rates can keep alive: fire, the fullest, has at most about 70 * 0.6 = 42
    // particles at a time.
    m.maxParticles = 200;
    ps->shape.shapeType = Engine::ParticleSystemShapeType::Sphere;
    ps->shape.radius = radius;
    auto* r = root->AddComponent<Engine::BillboardRenderer>();
    using Key = Engine::Gradient::Key;
    if (element == "Fire" || element == "Jet") {
        const bool jet = element == "Jet";
        ps->emission.rateOverTime = jet ? 90.f : 70.f;
        m.startLifetime = jet ? Engine::MinMaxCurve(0.2f, 0.35f) : Engine::MinMaxCurve(0.35f, 0.6f);
        m.startSpeed = jet ? Engine::MinMaxCurve(5.f, 7.f) : Engine::MinMaxCurve(0.4f, 1.f);
        m.startSize = jet ? Engine::MinMaxCurve(0.2f, 0.34f) : Engine::MinMaxCurve(0.3f, 0.55f);
        m.startColor = Engine::MinMaxGradient({1, 0.85f, 0.3f, 1}, {1, 0.4f, 0.08f, 1});
        m.gravityModifier = jet ? 0.f : -0.25f;  // flames rise
        // The jet replaces the sphere set above with a narrow cone whose radius is smaller than
        // the body's: the default 0.35 gives 0.14.
        if (jet) {
            ps->shape.shapeType = Engine::ParticleSystemShapeType::Cone;
            ps->shape.angle = 12;
            ps->shape.radius = radius * 0.4f;
        }
        ps->colorOverLifetime.enabled = true;
        ps->colorOverLifetime.color.keys = {Key{0, {1, 1, 1, 1}}, Key{0.6f, {1, 0.6f, 0.4f, 0.8f}}, Key{1, {0.4f, 0.3f, 0.3f, 0}}};
        ps->sizeOverLifetime.enabled = true;
        ps->sizeOverLifetime.size.keys = {{0, 0.6f}, {0.3f, 1}, {1, 0.2f}};
        // Blended over the scene: added light turns white on the pale sky and planks.
        r->blend = Engine::BillboardBlend::Alpha;
    } else if (element == "Ice") {
        ps->emission.rateOverTime = 18;
        m.startLifetime = Engine::MinMaxCurve(0.6f, 1.0f);
        m.startSpeed = Engine::MinMaxCurve(0.1f, 0.4f);
        m.startSize = Engine::MinMaxCurve(0.14f, 0.26f);
        m.startColor = Engine::MinMaxGradient({0.85f, 0.96f, 1, 0.9f}, {0.55f, 0.85f, 1, 0.8f});
        m.startRotation = Engine::MinMaxCurve(0, 360);
        m.gravityModifier = 0.05f;
        ps->colorOverLifetime.enabled = true;
        // Alpha goes from 0 to 1 by key 0.2 and back to 0 at the last key, so shards fade in and
        // out instead of popping.
        ps->colorOverLifetime.color.keys = {Key{0, {1, 1, 1, 0}}, Key{0.2f, {1, 1, 1, 1}}, Key{1, {1, 1, 1, 0}}};
        r->texture = &Vfx::ShardImage();
        // The clear block the frozen robot is wrapped in; the robot's IceBlock shows it.
        Engine::GameObject* block = ChildNamed(root, "Ice Block");
        auto* mesh = block->AddComponent<Engine::MeshRenderer>();
        // Builders:: is needed because the local alias Key, for gradient keys, hides the function
        // of that name. The radius is in the mesh key because the box depends on it: 0.35 gives
        // 0.84 by 1.96 by 0.665.
        mesh->SetMesh(MeshLibrary::Get(Builders::Key("Ice Block", {radius}), [&] {
            return Engine::Mesh::Box(Engine::Vector3(radius * 2.4f, radius * 5.6f, radius * 1.9f));
        }));
        mesh->SetSharedMaterial(MaterialLibrary::Get("Ice Block"));
        block->SetActive(false);
    } else {
        // Crackling arcs: short-lived bright glints all over the body.
        ps->emission.rateOverTime = 60;
        m.startLifetime = Engine::MinMaxCurve(0.06f, 0.16f);
        m.startSpeed = Engine::MinMaxCurve(0.5f, 2.f);
        m.startSize = Engine::MinMaxCurve(0.18f, 0.34f);
        m.startRotation = Engine::MinMaxCurve(0, 360);
        m.startColor = Engine::MinMaxGradient({0.55f, 0.8f, 1, 1}, {0.95f, 0.98f, 1, 1});
        ps->shape.radiusThickness = 0.2f;
        r->texture = &Vfx::SparkImage();
        r->blend = Engine::BillboardBlend::Additive;
    }
    root->AddComponent<Engine::ParticleDrawer>();
    return {};
}

}  // namespace Quillo::Scripts::Game::Builders
