#include "game/builders/PropBuilders.h"
#include "game/builders/BlobShadow.h"
#include "game/builders/BuilderArgs.h"
#include "game/builders/BuilderKit.h"
#include "game/builders/MaterialLibrary.h"
#include "game/builders/MeshLibrary.h"
#include "game/builders/Spinner.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace Quillo::Scripts::Game::Builders {
namespace {

using Engine::GameObject;
using Engine::Mesh;
using Engine::Vector3;

constexpr float kPi = 3.14159265f;

GameObject* Child(GameObject* parent, const std::string& name, const Vector3& local = Vector3(0)) {
    return ChildNamed(parent, name, local);
}


// A soft shadow under a loose prop; groundOffset is how far its root is above its bottom.
BlobShadow* Shadow(GameObject* root, float radius, float groundOffset) {
    auto* s = root->AddComponent<BlobShadow>();
    s->radius = radius;
    s->groundOffset = groundOffset;
    return s;
}

}  // namespace

// A toothed disc spinning about its local Z on a post. The collider and the tag sit on the
// root (the disc's own transform turns every frame; a box that does not is cheaper).
Engine::Status BuildSaw(GameObject* root, const Engine::Json& args) {
    BuilderArgs a(args, "Saw", {"radius", "teeth", "speed", "tag", "mount"});
    const float radius = a.Number("radius", 0.6f, 0.05f, 10);
    const int teeth = a.Integer("teeth", 18, 3, 128);
    const float speed = a.Number("speed", 540, -10000, 10000);
    const std::string tag = a.Text("tag", "Deadly");
    const bool mount = a.Flag("mount", true);
    if (Engine::Status st = a.status(); !st) return st;

    root->SetTag(tag);
    auto* box = root->AddComponent<Engine::BoxCollider>();
    box->SetSize({radius * 1.8f, radius * 1.8f, radius * 0.12f});
    GameObject* blade = Child(root, "Blade");
    blade->SetTag(tag);
    const float thickness = std::max(0.02f, radius * 0.06f);
    Draw(blade, MeshLibrary::Get(Key("Saw Disc", {radius, static_cast<float>(teeth)}),
                                 [&] { return Mesh::SawDisc(teeth, radius, thickness, radius * 0.16f); }),
         "Saw Blade");
    auto* spin = blade->AddComponent<Spinner>();
    spin->degreesPerSecond = speed;
    GameObject* hub = Child(blade, "Hub");
    Draw(hub, MeshLibrary::Get(Key("Saw Hub", {radius}), [&] {
             return Turned(Mesh::Cylinder(radius * 0.2f, thickness * 3, 16), glm::angleAxis(kPi / 2, Vector3(1, 0, 0)));
         }),
         "Saw Mount");
    if (mount) {
        // The post stands behind the blade and down to the floor under it.
        GameObject* post = Child(root, "Mount", {0, -radius * 0.75f, -thickness * 3});
        Draw(post, MeshLibrary::Get(Key("Saw Post", {radius}), [&] {
                 Mesh m = Mesh::Box({radius * 0.22f, radius * 1.5f, radius * 0.12f});
                 return Merged(std::move(m), Moved(Mesh::Box({radius * 0.8f, radius * 0.1f, radius * 0.5f}), {0, -radius * 0.75f, 0}));
             }),
             "Saw Mount");
    }
    return {};
}

// A gas cylinder standing on its base; it rockets along its up axis when the game lights
// it. "Nozzle" marks where the jet comes out, "Explosion Range" is the switched-off blast.
Engine::Status BuildGasBottle(GameObject* root, const Engine::Json& args) {
    BuilderArgs a(args, "GasBottle", {"height", "mass", "kinematic", "blastRadius", "blastTag", "tag"});
    const std::string tag = a.Text("tag", "");
    const float h = a.Number("height", 0.9f, 0.1f, 10);
    const float mass = a.Number("mass", 1, 0.01f, 1000);
    const bool kinematic = a.Flag("kinematic", true);
    const float blast = a.Number("blastRadius", 2.5f, 0.1f, 50);
    const std::string blastTag = a.Text("blastTag", "Deadly");
    if (Engine::Status st = a.status(); !st) return st;

    const float r = h * 0.2f;
    if (!tag.empty()) root->SetTag(tag);
    auto* c = root->AddComponent<Engine::CapsuleCollider>();
    c->SetRadius(r);
    c->SetHeight(h);
    c->SetCenter({0, h * 0.5f, 0});
    Body(root, mass, kinematic);
    GameObject* shell = Child(root, "Bottle");
    Draw(shell, MeshLibrary::Get(Key("Gas Bottle", {h}), [&] {
             Mesh body = Moved(Mesh::Cylinder(r, h * 0.78f, 20), {0, h * 0.39f, 0});
             return Merged(std::move(body), Moved(Mesh::Sphere(r, 20, 10), {0, h * 0.78f, 0}));
         }),
         "Gas Bottle");
    GameObject* valve = Child(root, "Valve", {0, h * 0.78f + r * 0.9f, 0});
    Draw(valve, MeshLibrary::Get(Key("Gas Valve", {h}), [&] {
             Mesh neck = Moved(Mesh::Cylinder(r * 0.25f, r * 0.5f, 10), {0, r * 0.25f, 0});
             return Merged(std::move(neck), Moved(Mesh::Torus(r * 0.35f, r * 0.07f, 16, 6), {0, r * 0.5f, 0}));
         }),
         "Gas Valve");
    Child(root, "Nozzle", {0, 0, 0});
    GameObject* range = Child(root, "Explosion Range", {0, h * 0.5f, 0});
    range->SetTag(blastTag);
    auto* sphere = range->AddComponent<Engine::SphereCollider>();
    sphere->SetRadius(blast);
    sphere->SetIsTrigger(true);
    range->SetActive(false);
    Shadow(root, r * 1.6f, h * 0.5f)->followOffset = {0, h * 0.5f, 0};
    return {};
}

// A heavy wooden crate, a loose prop ropes can drag away. The root is its centre.
Engine::Status BuildCrateBox(GameObject* root, const Engine::Json& args) {
    BuilderArgs a(args, "CrateBox", {"size", "mass", "kinematic", "tag"});
    const std::string tag = a.Text("tag", "");
    const float s = a.Number("size", 0.8f, 0.05f, 20);
    const float mass = a.Number("mass", 5, 0.01f, 10000);
    const bool kinematic = a.Flag("kinematic", true);
    if (Engine::Status st = a.status(); !st) return st;

    if (!tag.empty()) root->SetTag(tag);
    // Body, centred collider and mesh all on the root (Bullet's swept-sphere CCD wants a
    // centred collider), so the root is the crate's centre and moves with it.
    root->AddComponent<Engine::BoxCollider>()->SetSize(Vector3(s));
    Body(root, mass, kinematic);
    Draw(root, MeshLibrary::Get(Key("Crate", {s}), [&] { return Mesh::Box(Vector3(s)); }), "Wood Crate");
    Shadow(root, s * 0.75f, s * 0.5f);
    return {};
}

// A ribbed oil drum standing upright; the root is its centre.
Engine::Status BuildBarrel(GameObject* root, const Engine::Json& args) {
    BuilderArgs a(args, "Barrel", {"height", "radius", "mass", "kinematic", "tag"});
    const std::string tag = a.Text("tag", "");
    const float h = a.Number("height", 1, 0.1f, 20);
    const float r = a.Number("radius", 0.33f, 0.05f, 10);
    const float mass = a.Number("mass", 3, 0.01f, 10000);
    const bool kinematic = a.Flag("kinematic", true);
    if (Engine::Status st = a.status(); !st) return st;
    if (2 * r > h) return Engine::Status::Fail("Barrel: args.radius: a barrel " + std::to_string(h) + " tall is at most " +
                                               std::to_string(h / 2) + " in radius");

    if (!tag.empty()) root->SetTag(tag);
    // The root is the drum's centre, as for the crate.
    auto* c = root->AddComponent<Engine::CapsuleCollider>();
    c->SetRadius(r);
    c->SetHeight(h);
    Body(root, mass, kinematic);
    Draw(root, MeshLibrary::Get(Key("Barrel", {h, r}), [&] {
             Mesh m = Mesh::Cylinder(r, h, 24);
             for (float y : {-0.47f, -0.17f, 0.17f, 0.47f}) m = Merged(std::move(m), Moved(Mesh::Torus(r, r * 0.05f, 24, 6), {0, y * h, 0}));
             return m;
         }),
         "Barrel");
    Shadow(root, r * 1.5f, h * 0.5f);
    return {};
}

// A floating slab: the root's top face is the walking surface at the root's height.
// "Surface" carries the renderer whose material the location decides; "Underside" is the
// rock cone it floats on.
Engine::Status BuildPlatform(GameObject* root, const Engine::Json& args) {
    BuilderArgs a(args, "Platform", {"size", "location", "layer", "tag"});
    const std::string tag = a.Text("tag", "");
    const Vector3 size = a.Vec3("size", {6, 0.6f, 8}, 0.05f, 500);
    const std::string location = a.Text("location", "Port");
    if (!IsLocationKind(location)) a.Error("location", "\"" + location + "\" is not Port, City or Airport");
    const int layer = a.Integer("layer", -1, -1, 31);
    if (Engine::Status st = a.status(); !st) return st;

    if (layer >= 0) root->SetLayer(layer);
    if (!tag.empty()) root->SetTag(tag);
    auto* box = root->AddComponent<Engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter({0, -size.y * 0.5f, 0});
    GameObject* surface = Child(root, "Surface", {0, -size.y * 0.5f, 0});
    if (layer >= 0) surface->SetLayer(layer);
    // The texture repeats about every two units, so big and small slabs show planks of one size.
    Draw(surface, MeshLibrary::Get(Key("Platform Slab", {size.x, size.y, size.z}), [&] { return TiledBox(size, 2); }),
         ("Platform " + location).c_str());
    const float radius = std::min(size.x, size.z) * 0.45f;
    GameObject* under = Child(root, "Underside", {0, -size.y - radius * 0.7f, 0});
    Draw(under, MeshLibrary::Get(Key("Platform Underside", {radius}), [&] {
             return Turned(Mesh::Cone(radius, radius * 1.4f, 10), glm::angleAxis(kPi, Vector3(1, 0, 0)));
         }),
         "Platform Underside");
    return {};
}

// Static dressing for the platforms' edges.
Engine::Status BuildScenery(GameObject* root, const Engine::Json& args) {
    BuilderArgs a(args, "Scenery", {"kind"});
    const std::string kind = a.Text("kind", "Bollard");
    if (kind != "Bollard" && kind != "Lamp Post") a.Error("kind", "\"" + kind + "\" is not Bollard or Lamp Post");
    if (Engine::Status st = a.status(); !st) return st;

    if (kind == "Bollard") {
        // A mooring bollard: a squat post with a cap.
        auto* c = root->AddComponent<Engine::CapsuleCollider>();
        c->SetRadius(0.2f);
        c->SetHeight(0.6f);
        c->SetCenter({0, 0.3f, 0});
        GameObject* post = Child(root, "Post");
        Draw(post, MeshLibrary::Get("Bollard", [] {
                 Mesh m = Moved(Mesh::Cylinder(0.16f, 0.5f, 16), {0, 0.25f, 0});
                 return Merged(std::move(m), Moved(Mesh::Cylinder(0.22f, 0.08f, 16), {0, 0.52f, 0}));
             }),
             "Bollard");
        return {};
    }
    auto* c = root->AddComponent<Engine::BoxCollider>();
    c->SetSize({0.14f, 3.2f, 0.14f});
    c->SetCenter({0, 1.6f, 0});
    GameObject* pole = Child(root, "Pole");
    Draw(pole, MeshLibrary::Get("Lamp Pole", [] {
             Mesh m = Moved(Mesh::Cylinder(0.05f, 3.2f, 10), {0, 1.6f, 0});
             m = Merged(std::move(m), Moved(Mesh::Box({0.6f, 0.05f, 0.05f}), {0.25f, 3.15f, 0}));
             return Merged(std::move(m), Moved(Mesh::Cylinder(0.14f, 0.18f, 12), {0, 0.09f, 0}));
         }),
         "Lamp Post");
    GameObject* lamp = Child(root, "Lamp", {0.5f, 3.08f, 0});
    Draw(lamp, MeshLibrary::Get("Lamp Head", [] { return Mesh::Box({0.26f, 0.08f, 0.16f}); }), "Lamp Light");
    return {};
}

}  // namespace Quillo::Scripts::Game::Builders
