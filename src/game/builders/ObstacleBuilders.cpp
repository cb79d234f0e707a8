#include "game/builders/ObstacleBuilders.h"
#include "game/builders/BuilderArgs.h"
#include "game/builders/BuilderKit.h"
#include "game/builders/MaterialLibrary.h"
#include "game/builders/MeshLibrary.h"

#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cmath>

namespace Quillo::Scripts::Game::Builders {
namespace {

using Engine::GameObject;
using Engine::Mesh;
using Engine::Vector3;

constexpr float kPi = 3.14159265f;

Engine::MeshRenderer* Draw(GameObject* go, const Mesh* mesh, const char* material) {
    auto* r = go->AddComponent<Engine::MeshRenderer>();
    r->SetMesh(mesh);
    r->SetSharedMaterial(MaterialLibrary::Get(material));
    return r;
}

Engine::RigidBody* Body(GameObject* go, float mass, bool kinematic) {
    auto* rb = go->AddComponent<Engine::RigidBody>();
    rb->SetMass(mass);
    rb->SetIsKinematic(kinematic);
    rb->SetCollisionDetectionMode(kinematic ? Engine::CollisionDetectionMode::ContinuousSpeculative
                                            : Engine::CollisionDetectionMode::ContinuousDynamic);
    return rb;
}

// A cone standing along dir from the origin, its base at base units out.
Mesh Spike(const Vector3& dir, float base, float radius, float length) {
    Mesh cone = Moved(Mesh::Cone(radius, length, 8), {0, base + length * 0.5f, 0});
    const Vector3 up(0, 1, 0);
    const Vector3 d = glm::normalize(dir);
    const float dot = glm::dot(up, d);
    Engine::Quaternion q = dot < -0.999f ? glm::angleAxis(kPi, Vector3(1, 0, 0))
                                         : glm::rotation(up, d);
    return Turned(std::move(cone), q);
}

}  // namespace

// A slatted crate that bursts: the root is the whole crate's centre, body and collider,
// "Intact" its model, and under "Pieces" the eight blocks it breaks into, each with its own
// body.
Engine::Status BuildDestructibleCrate(GameObject* root, const Engine::Json& args) {
    BuilderArgs a(args, "DestructibleCrate", {"size", "mass", "pieceMass", "tag"});
    const std::string tag = a.Text("tag", "");
    const float s = a.Number("size", 0.9f, 0.1f, 10);
    const float mass = a.Number("mass", 4, 0.01f, 1000);
    const float pieceMass = a.Number("pieceMass", 0.3f, 0.01f, 100);
    if (Engine::Status st = a.status(); !st) return st;

    if (!tag.empty()) root->SetTag(tag);
    root->AddComponent<Engine::BoxCollider>()->SetSize(Vector3(s));
    Body(root, mass, true);
    GameObject* intact = ChildNamed(root, "Intact");
    Draw(intact, MeshLibrary::Get(Key("Fragile Crate", {s}), [&] { return Mesh::Box(Vector3(s)); }), "Fragile Crate");
    GameObject* pieces = ChildNamed(root, "Pieces");
    const float h = s * 0.5f;
    int i = 0;
    for (float x : {-1.f, 1.f})
        for (float y : {-1.f, 1.f})
            for (float z : {-1.f, 1.f}) {
                GameObject* piece = ChildNamed(pieces, "Piece " + std::to_string(++i), Vector3(x, y, z) * (h * 0.5f));
                piece->AddComponent<Engine::BoxCollider>()->SetSize(Vector3(h * 0.92f));
                Body(piece, pieceMass, true);
                Draw(piece, MeshLibrary::Get(Key("Fragile Crate Piece", {h}), [&] { return Mesh::Box(Vector3(h * 0.92f)); }),
                     "Fragile Crate");
            }
    return {};
}

// A steel ball bristling with spikes. The root is the ball's centre and carries its body
// and collider; "Model" is the part that turns as it rolls.
Engine::Status BuildSpikedBall(GameObject* root, const Engine::Json& args) {
    BuilderArgs a(args, "SpikedBall", {"radius", "mass", "tag"});
    const std::string tag = a.Text("tag", "");
    const float r = a.Number("radius", 0.5f, 0.05f, 10);
    const float mass = a.Number("mass", 8, 0.01f, 1000);
    if (Engine::Status st = a.status(); !st) return st;

    if (!tag.empty()) root->SetTag(tag);
    root->AddComponent<Engine::SphereCollider>()->SetRadius(r);
    Body(root, mass, true);
    GameObject* model = ChildNamed(root, "Model");
    Draw(model, MeshLibrary::Get(Key("Spiked Ball", {r}), [&] { return Mesh::Sphere(r * 0.8f, 24, 16); }), "Spiked Ball");
    GameObject* spikes = ChildNamed(model, "Spikes");
    Draw(spikes, MeshLibrary::Get(Key("Ball Spikes", {r}), [&] {
             // The twelve corners of an icosahedron and the six axes: spikes all round.
             const float g = (1 + std::sqrt(5.f)) / 2;
             const std::array<Vector3, 18> dirs{Vector3(0, 1, g),  Vector3(0, -1, g),  Vector3(0, 1, -g), Vector3(0, -1, -g),
                                                Vector3(1, g, 0),  Vector3(-1, g, 0),  Vector3(1, -g, 0), Vector3(-1, -g, 0),
                                                Vector3(g, 0, 1),  Vector3(-g, 0, 1),  Vector3(g, 0, -1), Vector3(-g, 0, -1),
                                                Vector3(1, 0, 0),  Vector3(-1, 0, 0),  Vector3(0, 1, 0),  Vector3(0, -1, 0),
                                                Vector3(0, 0, 1),  Vector3(0, 0, -1)};
             Mesh m = Spike(dirs[0], r * 0.7f, r * 0.16f, r * 0.45f);
             for (std::size_t k = 1; k < dirs.size(); ++k) m = Merged(std::move(m), Spike(dirs[k], r * 0.7f, r * 0.16f, r * 0.45f));
             return m;
         }),
         "Spike");
    // A painted band, so the roll shows.
    GameObject* band = ChildNamed(model, "Band");
    Draw(band, MeshLibrary::Get(Key("Ball Band", {r}), [&] {
             return Turned(Mesh::Torus(r * 0.8f, r * 0.06f, 32, 6), glm::angleAxis(kPi / 2, Vector3(0, 0, 1)));
         }),
         "Hazard Band");
    return {};
}

void RegisterObstacleBuilders() {
    Engine::TemplateBuilders::Register("DestructibleCrate", &BuildDestructibleCrate);
    Engine::TemplateBuilders::Register("SpikedBall", &BuildSpikedBall);
}

}  // namespace Quillo::Scripts::Game::Builders
