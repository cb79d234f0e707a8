/*
 * Builds background dressing from simple shapes in named child objects. BuildLocationScenery
 * checks the arguments and picks a branch by kind, and each part is then drawn as a mesh requested
 * by key from MeshLibrary with a flat colour from Paint. Names matter here: a mesh key carries the
 * sizes its shape depends on, and a material name has to stand for one colour.
 */
#include "game/builders/LocationScenery.h"

#include "game/builders/BuilderArgs.h"
#include "game/builders/BuilderKit.h"
#include "game/builders/MeshLibrary.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <map>
#include <memory>
#include <set>

namespace Quillo::Scripts::Game::Builders {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Mesh;
using Engine::Vector3;

// A kind has to be listed here and have its own branch in BuildLocationScenery; one listed without
// a branch would come out as a traffic cone.
const std::set<std::string> kKinds = {"Building", "Bench", "Hydrant", "Hangar", "Runway Marking", "Traffic Cone"};

// Flat colours made once per colour and kept for the process, as the shared library's are.
Engine::Material* Paint(const std::string& name, Color c, Engine::MaterialShader shader = Engine::MaterialShader::Lit) {
    // The first call for a name fixes its colour and shader; later calls with that name get the
    // same material back and their other arguments are ignored. Callers borrow the pointer, since
    // the map keeps ownership.
    static std::map<std::string, std::unique_ptr<Engine::Material>> made;
    auto& m = made[name];
    if (!m) {
        m = std::make_unique<Engine::Material>(name, c);
        m->shader = shader;
    }
    return m.get();
}

void Draw(GameObject* parent, const std::string& child, const Mesh* mesh, Engine::Material* material, const Vector3& at = Vector3(0)) {
    // With at left out, a child the template placed itself is moved to its parent's origin.
    GameObject* go = ChildNamed(parent, child, at);
    auto* r = go->AddComponent<Engine::MeshRenderer>();
    r->SetMesh(mesh);
    r->SetSharedMaterial(material);
}

void Building(GameObject* root, const Vector3& size, Color walls) {
    const std::string key = Key("Building", {size.x, size.y, size.z});
    // The box is lifted by half its height so the building stands on the root's origin. The wall
    // colour goes into the material name because Paint looks up by name alone: the default colour
    // gives "Building 0.6200000.5800000.560000".
    Draw(root, "Walls", MeshLibrary::Get(key, [&] { return Moved(Mesh::Box(size), {0, size.y / 2, 0}); }),
         Paint("Building " + std::to_string(walls.r) + std::to_string(walls.g) + std::to_string(walls.b), walls));
    // Rows of lit windows on the face towards the platforms, and a roof edge.
    const int floors = std::max(1, static_cast<int>(size.y / 1.6f));
    const int columns = std::max(1, static_cast<int>(size.z / 1.5f));
    Draw(root, "Windows", MeshLibrary::Get(Key("Building Windows", {size.x, size.y, size.z}), [&] {
             Mesh m;
             bool first = true;
             for (int f = 0; f < floors; ++f)
                 for (int c = 0; c < columns; ++c) {
                     const Vector3 at{0, 1.0f + f * 1.6f, -size.z / 2 + (c + 0.5f) * size.z / columns};
                     // Each pane is a bar through the whole width, reaching 0.02 past the wall on
                     // both x faces, so windows show on both sides and do not flicker against the
                     // wall.
                     Mesh pane = Moved(Mesh::Box({size.x + 0.04f, 0.7f, 0.6f}), at);
                     m = first ? std::move(pane) : Merged(std::move(m), pane);
                     first = false;
                 }
             return m;
         }),
         Paint("Building Window", {1.f, 0.86f, 0.55f, 1}, Engine::MaterialShader::Unlit));
    // Height is left out of the key because it only sets where the roof sits, not its shape.
    Draw(root, "Roof", MeshLibrary::Get(Key("Building Roof", {size.x, size.z}), [&] { return Mesh::Box({size.x + 0.3f, 0.25f, size.z + 0.3f}); }),
         Paint("Building Roof", {0.3f, 0.3f, 0.34f, 1}), {0, size.y, 0});
}

void Hangar(GameObject* root, const Vector3& size) {
    // A long shed with a rounded roof and a dark open door facing the row.
    Draw(root, "Shed", MeshLibrary::Get(Key("Hangar Shed", {size.x, size.y, size.z}), [&] { return Moved(Mesh::Box({size.x, size.y * 0.6f, size.z}), {0, size.y * 0.3f, 0}); }),
         Paint("Hangar Walls", {0.78f, 0.8f, 0.84f, 1}));
    Draw(root, "Roof", MeshLibrary::Get(Key("Hangar Roof", {size.x, size.y, size.z}), [&] {
             // A cylinder of diameter 1 and length 1 is laid along z and then stretched. With
             // height 8 the vertical radius becomes 3.2 and the centre sits at 4.8, the top of the
             // shed, so the roof peaks at 8 and its lower half lies within the shed.
             Mesh m = Turned(Mesh::Cylinder(0.5f, 1, 20), glm::angleAxis(glm::radians(90.f), Vector3(1, 0, 0)));
             for (auto& v : m.vertices) v.position *= Vector3(size.x, size.y * 0.8f, size.z);
             m.MarkChanged();
             return Moved(std::move(m), {0, size.y * 0.6f, 0});
         }),
         Paint("Hangar Roof", {0.55f, 0.6f, 0.66f, 1}));
    Draw(root, "Door", MeshLibrary::Get(Key("Hangar Door", {size.x, size.y, size.z}), [&] { return Mesh::Box({0.05f, size.y * 0.55f, size.z * 0.7f}); }),
         Paint("Hangar Door", {0.16f, 0.18f, 0.22f, 1}), {size.x / 2 + 0.03f, size.y * 0.28f, 0});
}

}  // namespace

Engine::Status BuildLocationScenery(GameObject* root, const Engine::Json& args) {
    BuilderArgs a(args, "LocationScenery", {"kind", "size", "color"});
    const std::string kind = a.Text("kind", "Building");
    if (!kKinds.count(kind)) a.Error("kind", "\"" + kind + "\" is not Building, Bench, Hydrant, Hangar, Runway Marking or Traffic Cone");
    // Size and color are read for every kind, so a bad value fails the build even for a bench,
    // which uses neither.
    const Vector3 size = a.Vec3("size", {4, 8, 6}, 0.01f, 100);
    const Color color = a.Colour("color", {0.62f, 0.58f, 0.56f, 1});
    if (Engine::Status st = a.status(); !st) return st;

    if (kind == "Building") {
        Building(root, size, color);
    } else if (kind == "Hangar") {
        Hangar(root, size);
    } else if (kind == "Runway Marking") {
        // Paint on the apron: a flat white stripe just above the surface.
        Draw(root, "Paint", MeshLibrary::Get(Key("Runway Marking", {size.x, size.z}), [&] { return Mesh::Box({size.x, 0.02f, size.z}); }),
             Paint("Runway Paint", {0.97f, 0.97f, 0.94f, 1}), {0, 0.01f, 0});
    } else if (kind == "Bench") {
        Draw(root, "Seat", MeshLibrary::Get("Bench Seat", [] { return Moved(Mesh::Box({0.45f, 0.08f, 1.3f}), {0, 0.45f, 0}); }),
             Paint("Bench Wood", {0.55f, 0.36f, 0.2f, 1}));
        Draw(root, "Back", MeshLibrary::Get("Bench Back", [] { return Moved(Mesh::Box({0.08f, 0.4f, 1.3f}), {0.2f, 0.75f, 0}); }),
             Paint("Bench Wood", {0.55f, 0.36f, 0.2f, 1}));
        Draw(root, "Legs", MeshLibrary::Get("Bench Legs", [] {
                 return Merged(Moved(Mesh::Box({0.4f, 0.45f, 0.06f}), {0, 0.22f, -0.55f}), Moved(Mesh::Box({0.4f, 0.45f, 0.06f}), {0, 0.22f, 0.55f}));
             }),
             Paint("Street Iron", {0.18f, 0.2f, 0.22f, 1}));
    } else if (kind == "Hydrant") {
        Draw(root, "Body", MeshLibrary::Get("Hydrant", [] {
                 Mesh m = Moved(Mesh::Cylinder(0.14f, 0.55f, 14), {0, 0.28f, 0});
                 m = Merged(std::move(m), Moved(Mesh::Sphere(0.15f, 12, 8), {0, 0.56f, 0}));
                 // One turned cylinder runs through the body along z and sticks out 0.07 at either
                 // end, which gives both side outlets.
                 return Merged(std::move(m), Moved(Turned(Mesh::Cylinder(0.06f, 0.42f, 10), glm::angleAxis(glm::radians(90.f), Vector3(1, 0, 0))), {0, 0.38f, 0}));
             }),
             Paint("Hydrant Red", {0.82f, 0.16f, 0.12f, 1}));
    } else {  // Traffic Cone
        Draw(root, "Cone", MeshLibrary::Get("Traffic Cone", [] { return Moved(Mesh::Cone(0.2f, 0.6f, 14), {0, 0.3f, 0}); }),
             Paint("Cone Orange", {1.f, 0.45f, 0.08f, 1}));
        Draw(root, "Base", MeshLibrary::Get("Traffic Cone Base", [] { return Moved(Mesh::Box({0.46f, 0.05f, 0.46f}), {0, 0.025f, 0}); }),
             Paint("Cone Orange", {1.f, 0.45f, 0.08f, 1}));
    }
    return {};
}

void RegisterLocationSceneryBuilders() { Engine::TemplateBuilders::Register("LocationScenery", &BuildLocationScenery); }

}  // namespace Quillo::Scripts::Game::Builders
