/*
 * Builds the game's obstacles, their shots and some scenery as trees of named objects, each from a
 * block of JSON arguments. The Build functions follow one path: read the arguments, return the
 * error status before root is touched if something is wrong, then add the parts. Meshes are
 * composed with Moved, Turned and Merged inside lambdas that MeshLibrary runs only for a new key,
 * so repeated props share geometry. Draw is given one mesh and one material name, so a part with
 * another look or its own motion becomes a child object. RegisterObstacleBuilders ties the
 * functions to the names they are reached by.
 */
#include "game/builders/ObstacleBuilders.h"
#include "game/builders/BuilderArgs.h"
#include "game/builders/BuilderKit.h"
#include "game/builders/MaterialLibrary.h"
#include "game/builders/ElementVfxBuilders.h"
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


// A cone standing along dir from the origin, its base at base units out.
Mesh Spike(const Vector3& dir, float base, float radius, float length) {
    // Lifted while still upright and turned afterwards, so the gap of base units ends up along dir
    // as well. With base 0.35 and length 0.225 the lift is 0.4625 and the tip ends 0.575 from the
    // origin.
    Mesh cone = Moved(Mesh::Cone(radius, length, 8), {0, base + length * 0.5f, 0});
    const Vector3 up(0, 1, 0);
    // Callers pass directions of differing lengths, while the rotation below needs unit vectors.
    // dir must not be zero, as a zero vector cannot be normalised.
    const Vector3 d = glm::normalize(dir);
    const float dot = glm::dot(up, d);
    // Between opposite vectors the shortest turn has no single axis, so a half turn about x stands
    // in for it. The threshold covers directions within about 2.6 degrees of straight down, and
    // those come out pointing exactly down.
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

    // An empty tag leaves whatever tag the object already has.
    if (!tag.empty()) root->SetTag(tag);
    root->AddComponent<Engine::BoxCollider>()->SetSize(Vector3(s));
    Body(root, mass, true);
    GameObject* intact = ChildNamed(root, "Intact");
    // A number that shapes the mesh has to be in its key, or a second crate of another size would
    // be given the first one's mesh. The lambda runs before Get returns, so capturing s by
    // reference is enough.
    Draw(intact, MeshLibrary::Get(Key("Fragile Crate", {s}), [&] { return Mesh::Box(Vector3(s)); }), "Fragile Crate");
    GameObject* pieces = ChildNamed(root, "Pieces");
    // Half the crate's side is the pitch of the blocks. For s = 0.9, h is 0.45, the centres sit at
    // 0.225 either side of the middle and each block is 0.414 wide. That leaves 0.036 between
    // neighbours, so their colliders do not start in contact, and the outer faces stay at 0.432,
    // inside the whole crate's 0.45.
    const float h = s * 0.5f;
    int i = 0;
    for (float x : {-1.f, 1.f})
        for (float y : {-1.f, 1.f})
            for (float z : {-1.f, 1.f}) {
                // x changes slowest and z fastest: Piece 1 is the corner where all three are
                // negative, Piece 2 differs from it only in z, and Piece 8 is the all-positive
                // corner.
                GameObject* piece = ChildNamed(pieces, "Piece " + std::to_string(++i), Vector3(x, y, z) * (h * 0.5f));
                piece->AddComponent<Engine::BoxCollider>()->SetSize(Vector3(h * 0.92f));
                Body(piece, pieceMass, true);
                // The first block makes the mesh and the other seven find it under the same key.
                // The key holds h, and the 0.92 shrink is applied inside the lambda; it must match
                // the collider's size above.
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
    // The drawn sphere is smaller than the collider, whose surface runs partway up the spikes. For
    // r = 0.5 the steel ends at 0.4, the collider at 0.5 and the spike tips at 0.575.
    Draw(model, MeshLibrary::Get(Key("Spiked Ball", {r}), [&] { return Mesh::Sphere(r * 0.8f, 24, 16); }), "Spiked Ball");
    GameObject* spikes = ChildNamed(model, "Spikes");
    Draw(spikes, MeshLibrary::Get(Key("Ball Spikes", {r}), [&] {
             // The twelve corners of an icosahedron and the six axes: spikes all round.
             const float g = (1 + std::sqrt(5.f)) / 2;
             // The corners lie about 1.9 from the centre and the axes 1, but Spike normalises its
             // direction, so the spikes all come out equally long.
             const std::array<Vector3, 18> dirs{Vector3(0, 1, g),  Vector3(0, -1, g),  Vector3(0, 1, -g), Vector3(0, -1, -g),
                                                Vector3(1, g, 0),  Vector3(-1, g, 0),  Vector3(1, -g, 0), Vector3(-1, -g, 0),
                                                Vector3(g, 0, 1),  Vector3(-g, 0, 1),  Vector3(g, 0, -1), Vector3(-g, 0, -1),
                                                Vector3(1, 0, 0),  Vector3(-1, 0, 0),  Vector3(0, 1, 0),  Vector3(0, -1, 0),
                                                Vector3(0, 0, 1),  Vector3(0, 0, -1)};
             // The base starts at 0.7 of r, under the sphere's surface at 0.8, so no gap shows
             // round a spike's foot.
             Mesh m = Spike(dirs[0], r * 0.7f, r * 0.16f, r * 0.45f);
             // Merged takes its first mesh by value, so moving m in and assigning the result back
             // extends it without copying the vertices gathered so far.
             for (std::size_t k = 1; k < dirs.size(); ++k) m = Merged(std::move(m), Spike(dirs[k], r * 0.7f, r * 0.16f, r * 0.45f));
             return m;
         }),
         "Spike");
    // A painted band, so the roll shows.
    GameObject* band = ChildNamed(model, "Band");
    Draw(band, MeshLibrary::Get(Key("Ball Band", {r}), [&] {
             // The ring's radius equals the sphere's, so half of its tube stands proud: for r =
             // 0.5 it reaches 0.43. The quarter turn stands the flat ring upright, circling local
             // z.
             return Turned(Mesh::Torus(r * 0.8f, r * 0.06f, 32, 6), glm::angleAxis(kPi / 2, Vector3(1, 0, 0)));
         }),
         "Hazard Band");
    return {};
}

// A spiked wheel standing on its tread; its axle runs along local x, so it hops along its
// forward axis. The root is the point it stands on: hops land the root on the floor.
Engine::Status BuildWheel(GameObject* root, const Engine::Json& args) {
    BuilderArgs a(args, "Wheel", {"radius", "mass", "tag"});
    const std::string tag = a.Text("tag", "");
    const float r = a.Number("radius", 0.55f, 0.1f, 10);
    const float mass = a.Number("mass", 3, 0.01f, 1000);
    if (Engine::Status st = a.status(); !st) return st;

    if (!tag.empty()) root->SetTag(tag);
    auto* c = root->AddComponent<Engine::CapsuleCollider>();
    c->SetRadius(r);
    c->SetHeight(r * 0.9f);
    c->SetDirection(0);
    // Raised by one radius to bring the collider's lowest point to the root; the model below is
    // raised by the same amount and must stay in step with it.
    c->SetCenter({0, r, 0});
    Body(root, mass, true);
    GameObject* model = ChildNamed(root, "Model", {0, r, 0});
    // Rings and cylinders are made about y; this quarter turn about z lays their axis along x,
    // where the axle runs.
    const Engine::Quaternion sideways = glm::angleAxis(kPi / 2, Vector3(0, 0, 1));
    // Ring and tube radii add up to r, so the tread meets the collider's surface: for r = 0.55
    // that is 0.429 + 0.121.
    Draw(model, MeshLibrary::Get(Key("Wheel Tyre", {r}), [&] { return Turned(Mesh::Torus(r * 0.78f, r * 0.22f, 28, 10), sideways); }),
         "Wheel Tyre");
    GameObject* rim = ChildNamed(model, "Rim");
    Draw(rim, MeshLibrary::Get(Key("Wheel Rim", {r}), [&] {
             // The disc's 0.6 of r reaches past the tyre's inner edge at 0.56, which closes the
             // joint between the two meshes.
             Mesh m = Turned(Mesh::Cylinder(r * 0.6f, r * 0.3f, 20), sideways);
             // The hub is twice as wide as the disc, so it sticks out by 0.15 of r on either side.
             return Merged(std::move(m), Turned(Mesh::Cylinder(r * 0.15f, r * 0.6f, 12), sideways));
         }),
         "Wheel Rim");
    GameObject* spikes = ChildNamed(model, "Spikes");
    Draw(spikes, MeshLibrary::Get(Key("Wheel Spikes", {r}), [&] {
             Mesh m;
             bool first = true;
             for (int i = 0; i < 10; ++i) {
                 const float ang = i * 2 * kPi / 10;
                 // The directions stay in the y-z plane, at right angles to the axle. Spike 0
                 // points up and spike 5 straight down, where Spike takes its half-turn branch.
                 // The feet at 0.95 of r are sunk in the tyre and the tips reach 1.3 of r.
                 Mesh spike = Spike({0, std::cos(ang), std::sin(ang)}, r * 0.95f, r * 0.12f, r * 0.35f);
                 m = first ? std::move(spike) : Merged(std::move(m), spike);
                 first = false;
             }
             return m;
         }),
         "Spike");
    return {};
}

// A gantry with a trolley ("Controller") that slides along its beam; the spiked ball
// ("Ball") hangs from it on a chain. The root stands on the floor.
Engine::Status BuildPendulum(GameObject* root, const Engine::Json& args) {
    BuilderArgs a(args, "Pendulum", {"height", "width", "length", "radius", "tag"});
    const std::string tag = a.Text("tag", "Deadly");
    const float height = a.Number("height", 3.4f, 1, 20);
    const float width = a.Number("width", 3.4f, 1, 20);
    const float length = a.Number("length", 2.1f, 0.2f, 20);
    const float r = a.Number("radius", 0.45f, 0.05f, 5);
    // Each number may be in range and still clash with another, so the pair is tested here, ahead
    // of the status check. The defaults give 2.1 + 0.45 = 2.55 under a beam at 3.4; a chain of 3
    // would give 3.45 and be refused.
    if (length + r > height) a.Error("length", "a chain of " + std::to_string(length) + " and a ball of " + std::to_string(r) +
                                                   " do not fit under a beam " + std::to_string(height) + " high");
    if (Engine::Status st = a.status(); !st) return st;

    GameObject* frame = ChildNamed(root, "Frame");
    Draw(frame, MeshLibrary::Get(Key("Pendulum Frame", {height, width}), [&] {
             // Boxes are centred on their origin, so lifting a post by half its height stands it
             // on the floor. The feet further down are raised by 0.04, half their thickness, for
             // the same reason.
             Mesh m = Moved(Mesh::Box({0.16f, height, 0.16f}), {-width / 2, height / 2, 0});
             m = Merged(std::move(m), Moved(Mesh::Box({0.16f, height, 0.16f}), {width / 2, height / 2, 0}));
             // The beam is centred on height, so its underside is 0.09 lower. The extra 0.3 of
             // width carries it 0.07 past the outer face of each post.
             m = Merged(std::move(m), Moved(Mesh::Box({width + 0.3f, 0.18f, 0.22f}), {0, height, 0}));
             for (float x : {-width / 2, width / 2}) m = Merged(std::move(m), Moved(Mesh::Box({0.6f, 0.08f, 0.6f}), {x, 0.04f, 0}));
             return m;
         }),
         "Hazard Stripes");
    // The trolley starts half a unit left of the middle, so its slide is centred.
    GameObject* controller = ChildNamed(root, "Controller", {-0.5f, height - 0.15f, 0});
    Draw(controller, MeshLibrary::Get("Pendulum Trolley", [] { return Mesh::Box({0.4f, 0.22f, 0.34f}); }), "Gun Metal");
    // The chain and ball are children of the trolley and slide along with it. The chain's mesh is
    // centred, so half its length down puts its upper end at the trolley's origin.
    GameObject* chain = ChildNamed(controller, "Chain", {0, -length / 2, 0});
    Draw(chain, MeshLibrary::Get(Key("Pendulum Chain", {length}), [&] {
             Mesh m = Mesh::Cylinder(0.035f, length, 8);
             // Links sit 0.2 apart, beginning 0.1 above the lower end. A chain of length 1 gets
             // five, at -0.4, -0.2, 0, 0.2 and 0.4. The thin cylinder through them fills the gaps.
             for (float y = -length / 2 + 0.1f; y < length / 2; y += 0.2f) m = Merged(std::move(m), Moved(Mesh::Torus(0.06f, 0.018f, 10, 4), {0, y, 0}));
             return m;
         }),
         "Chain");
    // The drawn sphere has a radius of 0.8 of r, so with its centre that far below the chain's end
    // its surface just touches the last link.
    GameObject* ball = ChildNamed(controller, "Ball", {0, -length - r * 0.8f, 0});
    // The tag goes on the ball, which has the collider; the frame and trolley get neither.
    if (!tag.empty()) ball->SetTag(tag);
    ball->AddComponent<Engine::SphereCollider>()->SetRadius(r);
    Body(ball, 10, true);
    Draw(ball, MeshLibrary::Get(Key("Spiked Ball", {r}), [&] { return Mesh::Sphere(r * 0.8f, 24, 16); }), "Pendulum Ball");
    GameObject* spikes = ChildNamed(ball, "Spikes");
    Draw(spikes, MeshLibrary::Get(Key("Ball Spikes", {r}), [&] {
             const float g = (1 + std::sqrt(5.f)) / 2;
             const std::array<Vector3, 12> dirs{Vector3(0, 1, g), Vector3(0, -1, g), Vector3(0, 1, -g), Vector3(0, -1, -g),
                                                Vector3(1, g, 0), Vector3(-1, g, 0), Vector3(1, -g, 0), Vector3(-1, -g, 0),
                                                Vector3(g, 0, 1), Vector3(-g, 0, 1), Vector3(g, 0, -1), Vector3(-g, 0, -1)};
             Mesh m = Spike(dirs[0], r * 0.7f, r * 0.16f, r * 0.45f);
             for (std::size_t k = 1; k < dirs.size(); ++k) m = Merged(std::move(m), Spike(dirs[k], r * 0.7f, r * 0.16f, r * 0.45f));
             return m;
         }),
         "Spike");
    return {};
}

// A wooden catapult throwing along its forward axis: the base, the "Arm" that whips on
// each launch, and the "Spawn Target" in its cup where each shot appears.
Engine::Status BuildCatapult(GameObject* root, const Engine::Json& args) {
    BuilderArgs a(args, "Catapult", {"size"});
    const float s = a.Number("size", 1, 0.2f, 10);
    if (Engine::Status st = a.status(); !st) return st;

    auto* box = root->AddComponent<Engine::BoxCollider>();
    box->SetSize(Vector3(1.2f, 0.5f, 1.6f) * s);
    // Lifted by half its height, so the box rests on the floor at any size.
    box->SetCenter(Vector3(0, 0.25f, 0) * s);
    GameObject* base = ChildNamed(root, "Base");
    Draw(base, MeshLibrary::Get(Key("Catapult Base", {s}), [&] {
             // Two rails run front to back and two cross pieces join them near the ends, all
             // centred 0.2 above the floor, level with the wheels' centres.
             Mesh m = Moved(Mesh::Box(Vector3(0.14f, 0.18f, 1.6f) * s), Vector3(-0.5f, 0.2f, 0) * s);
             m = Merged(std::move(m), Moved(Mesh::Box(Vector3(0.14f, 0.18f, 1.6f) * s), Vector3(0.5f, 0.2f, 0) * s));
             m = Merged(std::move(m), Moved(Mesh::Box(Vector3(1.14f, 0.14f, 0.16f) * s), Vector3(0, 0.2f, 0.6f) * s));
             m = Merged(std::move(m), Moved(Mesh::Box(Vector3(1.14f, 0.14f, 0.16f) * s), Vector3(0, 0.2f, -0.6f) * s));
             // The uprights holding the axle and the crossbar the arm strikes.
             for (float x : {-0.5f, 0.5f}) m = Merged(std::move(m), Moved(Mesh::Box(Vector3(0.12f, 0.9f, 0.12f) * s), Vector3(x, 0.7f, 0.1f) * s));
             return Merged(std::move(m), Moved(Mesh::Box(Vector3(1.14f, 0.1f, 0.1f) * s), Vector3(0, 1.15f, 0.1f) * s));
         }),
         "Catapult Wood");
    for (float x : {-0.5f, 0.5f})
        for (float z : {-0.6f, 0.6f}) {
            // The sum is cut to a whole number to give names 1 to 4: x = -0.5 yields 1.4 and 2.6
            // for the two z values, x = 0.5 yields 3.4 and 4.6. The height of 0.2 equals the
            // wheel's radius, so it stands on the floor.
            GameObject* wheel = ChildNamed(root, "Wheel " + std::to_string(static_cast<int>((x + 1) * 2 + (z + 1))), Vector3(x * 1.15f, 0.2f, z) * s);
            Draw(wheel, MeshLibrary::Get(Key("Catapult Wheel", {s}), [&] {
                     return Turned(Mesh::Cylinder(0.2f * s, 0.08f * s, 16), glm::angleAxis(kPi / 2, Vector3(0, 0, 1)));
                 }),
                 "Gun Metal");
        }
    // The arm rests leaning back over the base with its cup at the top; at the launch it
    // turns about its axle (local x) and whips forward.
    const Vector3 pivot = Vector3(0, 0.45f, 0.25f) * s;
    const float lean = glm::radians(40.f), length = 1.0f * s;
    // A unit vector up and back, about (0, 0.643, -0.766). It has to agree with the turn applied
    // to the arm's box below, since the cup and the spawn point are placed by it.
    const Vector3 along(0, std::sin(lean), -std::cos(lean));
    GameObject* arm = ChildNamed(root, "Arm", pivot);
    Draw(arm, MeshLibrary::Get(Key("Catapult Arm", {s}), [&] {
             // Shifting the box back by half its length puts one end on the pivot. Turning it by
             // lean about x then sends the far end, at -z, up along the same line as along. length
             // already includes s.
             Mesh m = Turned(Moved(Mesh::Box(Vector3(0.12f, 0.12f, length)), {0, 0, -length / 2}), glm::angleAxis(lean, Vector3(1, 0, 0)));
             // The cup is only moved, not turned, so it stays level at the tip of the leaning arm.
             Mesh cup = Moved(Mesh::Cylinder(0.24f * s, 0.1f * s, 14), along * length + Vector3(0, -0.02f, 0));
             return Merged(std::move(m), cup);
         }),
         "Catapult Wood");
    // A child of the root and not of the arm, so it keeps its place while the arm swings. At size
    // 1 it lies at about (0, 1.393, -0.516), which is 0.3 above the arm's tip.
    ChildNamed(root, "Spawn Target", pivot + along * length + Vector3(0, 0.3f * s, 0));
    return {};
}

// The catapult's shot: a stone ball, its centre the root.
Engine::Status BuildCatapultCore(GameObject* root, const Engine::Json& args) {
    BuilderArgs a(args, "CatapultCore", {"radius", "tag"});
    const std::string tag = a.Text("tag", "");
    const float r = a.Number("radius", 0.3f, 0.05f, 5);
    if (Engine::Status st = a.status(); !st) return st;
    if (!tag.empty()) root->SetTag(tag);
    root->AddComponent<Engine::SphereCollider>()->SetRadius(r);
    Body(root, 5, true);
    // The drawn sphere has the collider's full radius, so the stone meets the ground where it
    // appears to. With no part that moves separately, the mesh goes straight on the root.
    Draw(root, MeshLibrary::Get(Key("Catapult Core", {r}), [&] { return Mesh::Sphere(r, 18, 12); }), "Stone");
    return {};
}

// A machine gun on a tripod, firing along its forward axis: the "Muzzle" is the barrel
// cluster that spins about its local z, with a "Spawn Target" at two barrel mouths.
Engine::Status BuildMiniGun(GameObject* root, const Engine::Json& args) {
    BuilderArgs a(args, "MiniGun", {"barrels", "height"});
    const int barrels = a.Integer("barrels", 6, 2, 12);
    const float height = a.Number("height", 1.0f, 0.3f, 5);
    if (Engine::Status st = a.status(); !st) return st;

    auto* box = root->AddComponent<Engine::BoxCollider>();
    box->SetSize({0.6f, height + 0.3f, 0.9f});
    // The box spans from the floor to 0.3 above the barrels' axis, enough to cover the housing,
    // whose top is 0.18 above that axis.
    box->SetCenter({0, (height + 0.3f) / 2, 0});
    GameObject* stand = ChildNamed(root, "Stand");
    Draw(stand, MeshLibrary::Get(Key("Gun Stand", {height}), [&] {
             Mesh m = Moved(Mesh::Cylinder(0.08f, height, 10), {0, height / 2, 0});
             for (int i = 0; i < 3; ++i) {
                 const float ang = i * 2 * kPi / 3;
                 // Moved out first and turned after, so the three legs fan out round the post 120
                 // degrees apart. Each starts 0.05 behind the post's axis, which buries its inner
                 // end in the post.
                 Mesh leg = Moved(Mesh::Box({0.06f, 0.06f, 0.8f}), {0, 0.1f, 0.35f});
                 m = Merged(std::move(m), Turned(std::move(leg), glm::angleAxis(ang, Vector3(0, 1, 0))));
             }
             return m;
         }),
         "Gun Metal");
    GameObject* housing = ChildNamed(root, "Housing", {0, height, -0.1f});
    Draw(housing, MeshLibrary::Get("Gun Housing", [] {
             // Fixed sizes need no numbers in the key, and guns of any height share this mesh;
             // height only places the object.
             Mesh m = Mesh::Box({0.42f, 0.36f, 0.6f});
             return Merged(std::move(m), Moved(Mesh::Box({0.3f, 0.3f, 0.26f}), {0, 0.05f, -0.4f}));  // the ammunition box
         }),
         "Hazard Stripes");
    // At z = 0.2 the cluster's origin lies on the housing's front face, which is 0.3 ahead of the
    // housing's centre at -0.1. Height matches the housing, so the barrels spin about its middle.
    GameObject* muzzle = ChildNamed(root, "Muzzle", {0, height, 0.2f});
    const float ring = 0.11f;
    // The cast is needed because Key takes a list of floats, and braces do not allow an int
    // variable to narrow to one.
    Draw(muzzle, MeshLibrary::Get(Key("Gun Barrels", {static_cast<float>(barrels)}), [&] {
             const Engine::Quaternion along = glm::angleAxis(kPi / 2, Vector3(1, 0, 0));
             // Cylinders stand along y, so each is first laid along z and then moved; in the other
             // order the offset would be turned too. This short one is the hub that joins the ring
             // to the housing.
             Mesh m = Moved(Turned(Mesh::Cylinder(0.05f, 0.3f, 12), along), {0, 0, 0.15f});
             for (int i = 0; i < barrels; ++i) {
                 const float ang = i * 2 * kPi / barrels;
                 // Each barrel spans z from 0.05 to 0.85 on a circle of radius ring, starting with
                 // barrel 0 on the +x side.
                 m = Merged(std::move(m), Moved(Turned(Mesh::Cylinder(0.035f, 0.8f, 8), along), {std::cos(ang) * ring, std::sin(ang) * ring, 0.45f}));
             }
             for (float z : {0.3f, 0.8f}) m = Merged(std::move(m), Moved(Turned(Mesh::Torus(ring, 0.025f, 16, 6), along), {0, 0, z}));
             return m;
         }),
         "Gun Metal");
    // Both points sit 0.05 in front of the mouths at 0.85. With the default six barrels, barrels 0
    // and 3 lie at 0 and 180 degrees, in line with them. As children of the muzzle they turn with
    // the cluster.
    ChildNamed(muzzle, "Spawn Target 1", {ring, 0, 0.9f});
    ChildNamed(muzzle, "Spawn Target 2", {-ring, 0, 0.9f});
    return {};
}

// A bullet: a glowing tracer along its forward axis, its trigger long enough that one
// physics step never carries it past a robot's limb.
Engine::Status BuildBullet(GameObject* root, const Engine::Json& args) {
    BuilderArgs a(args, "Bullet", {"length", "tag"});
    const std::string tag = a.Text("tag", "Deadly");
    const float length = a.Number("length", 0.5f, 0.05f, 5);
    if (Engine::Status st = a.status(); !st) return st;
    if (!tag.empty()) root->SetTag(tag);
    auto* box = root->AddComponent<Engine::BoxCollider>();
    // The box is 0.1 wide against the tracer's 0.07, so a hit can register slightly outside the
    // glow.
    box->SetSize({0.1f, 0.1f, length});
    box->SetIsTrigger(true);
    Draw(root, MeshLibrary::Get(Key("Bullet Tracer", {length}), [&] {
             // The capsule is made along y and laid along z to match the box, whose length is
             // already given on z.
             return Turned(Mesh::Capsule(0.035f, length, 8, 3), glm::angleAxis(kPi / 2, Vector3(1, 0, 0)));
         }),
         "Bullet");
    return {};
}

// A round trampoline: the root's collider is the springy top (tagged "Trampoline" by
// default), "Mat" the part its animation squashes, "Frame" the ring and legs.
Engine::Status BuildTrampoline(GameObject* root, const Engine::Json& args) {
    BuilderArgs a(args, "Trampoline", {"radius", "height", "tag"});
    const std::string tag = a.Text("tag", "Trampoline");
    const float r = a.Number("radius", 0.8f, 0.2f, 10);
    const float h = a.Number("height", 0.35f, 0.05f, 5);
    if (Engine::Status st = a.status(); !st) return st;
    if (!tag.empty()) root->SetTag(tag);
    auto* box = root->AddComponent<Engine::BoxCollider>();
    // The box is centred at half of h, so its top is level with the mat. Its side of 1.8 times r
    // gives 1.44 across at the default radius, where the ring is 1.6 between tube centres.
    box->SetSize({r * 1.8f, h, r * 1.8f});
    box->SetCenter({0, h / 2, 0});
    GameObject* frame = ChildNamed(root, "Frame");
    Draw(frame, MeshLibrary::Get(Key("Trampoline Frame", {r, h}), [&] {
             Mesh m = Moved(Mesh::Torus(r, 0.06f, 32, 8), {0, h, 0});
             for (int i = 0; i < 6; ++i) {
                 const float ang = i * 2 * kPi / 6;
                 // Six legs at 60-degree steps stand directly under the ring's tube, from the
                 // floor up to its centre line at h.
                 m = Merged(std::move(m), Moved(Mesh::Cylinder(0.04f, h, 8), {std::cos(ang) * r, h / 2, std::sin(ang) * r}));
             }
             return m;
         }),
         "Trampoline Frame");
    GameObject* mat = ChildNamed(root, "Mat", {0, h, 0});
    // Lowered by half its thickness, so the mat's top face is at its own origin. Squashing it
    // vertically then leaves that face at height h.
    Draw(mat, MeshLibrary::Get(Key("Trampoline Mat", {r}), [&] { return Moved(Mesh::Cylinder(r * 0.96f, 0.04f, 32), {0, -0.02f, 0}); }),
         "Trampoline Mat");
    return {};
}

// A tesla coil: a copper winding on a steel base under a glowing toroid. The root's
// collider carries the tag ("Electricity" by default): a robot part touching it is shocked.
Engine::Status BuildTeslaCoil(GameObject* root, const Engine::Json& args) {
    BuilderArgs a(args, "TeslaCoil", {"height", "tag"});
    const std::string tag = a.Text("tag", "Electricity");
    const float h = a.Number("height", 2.2f, 0.5f, 10);
    if (Engine::Status st = a.status(); !st) return st;
    if (!tag.empty()) root->SetTag(tag);
    auto* c = root->AddComponent<Engine::CapsuleCollider>();
    c->SetRadius(0.32f);
    c->SetHeight(h);
    // Centred at half the height, so the collider begins at the floor as the base does.
    c->SetCenter({0, h / 2, 0});
    GameObject* base = ChildNamed(root, "Base");
    Draw(base, MeshLibrary::Get(Key("Tesla Base", {h}), [&] {
             // The two discs stack without a gap: the lower ends at 0.25 and the upper fills 0.25
             // to 0.37, which is where the winding begins.
             Mesh m = Moved(Mesh::Cylinder(0.42f, 0.25f, 20), {0, 0.125f, 0});
             return Merged(std::move(m), Moved(Mesh::Cylinder(0.3f, 0.12f, 20), {0, 0.31f, 0}));
         }),
         "Machine Body");
    GameObject* coil = ChildNamed(root, "Coil");
    // Only the winding grows with the height; the offset of 0.37 is the base's fixed top. For h =
    // 2.2 it is 1.54 tall and ends at 1.91.
    Draw(coil, MeshLibrary::Get(Key("Tesla Winding", {h}), [&] { return Moved(Mesh::Cylinder(0.2f, h * 0.7f, 20), {0, 0.37f + h * 0.35f, 0}); }),
         "Copper");
    // This is 0.08 above the winding's end. The toroid's tube is 0.12 thick in radius, so it dips
    // below that end and surrounds it, its hole of 0.22 clearing the winding's 0.2.
    GameObject* top = ChildNamed(root, "Top", {0, h * 0.7f + 0.45f, 0});
    Draw(top, MeshLibrary::Get(Key("Tesla Toroid", {h}), [&] {
             return Merged(Mesh::Torus(0.34f, 0.12f, 24, 10), Moved(Mesh::Sphere(0.14f, 14, 10), {0, 0.18f, 0}));
         }),
         "Tesla Glow");
    return {};
}

// A floor plate crackling with charge: its trigger ("ElectricShock" by default) shocks
// robot parts that enter it.
Engine::Status BuildShockArea(GameObject* root, const Engine::Json& args) {
    BuilderArgs a(args, "ShockArea", {"size", "tag"});
    const std::string tag = a.Text("tag", "ElectricShock");
    const Vector3 size = a.Vec3("size", {1.8f, 0.6f, 1.8f}, 0.05f, 50);
    if (Engine::Status st = a.status(); !st) return st;
    if (!tag.empty()) root->SetTag(tag);
    auto* box = root->AddComponent<Engine::BoxCollider>();
    box->SetSize(size);
    // The trigger rises from the floor to size.y, so the charge reaches above the plate that is
    // seen.
    box->SetCenter({0, size.y / 2, 0});
    box->SetIsTrigger(true);
    GameObject* plate = ChildNamed(root, "Plate");
    // size.y is left out of the key because it changes only the trigger, never the plate or the
    // rings.
    Draw(plate, MeshLibrary::Get(Key("Shock Plate", {size.x, size.z}), [&] { return Moved(Mesh::Box({size.x, 0.04f, size.z}), {0, 0.02f, 0}); }),
         "Hazard Stripes");
    GameObject* glow = ChildNamed(root, "Glow");
    Draw(glow, MeshLibrary::Get(Key("Shock Rings", {size.x, size.z}), [&] {
             // Taken from the shorter side so the round rings fit an oblong plate. At 1.8 by 1.8
             // the outer ring has a radius of 0.756, inside the plate's edge at 0.9, and the inner
             // two come to about 0.47 and 0.19.
             const float rr = std::min(size.x, size.z) * 0.42f;
             // Centred at 0.05 with a tube radius of 0.03, the rings are partly sunk in the plate,
             // whose top is at 0.04, and so never share a surface with it.
             Mesh m = Moved(Mesh::Torus(rr, 0.03f, 32, 4), {0, 0.05f, 0});
             m = Merged(std::move(m), Moved(Mesh::Torus(rr * 0.62f, 0.03f, 28, 4), {0, 0.05f, 0}));
             return Merged(std::move(m), Moved(Mesh::Torus(rr * 0.25f, 0.03f, 20, 4), {0, 0.05f, 0}));
         }),
         "Shock Area");
    return {};
}

// An electrified post: a steel pole ringed with glowing bands; its collider carries the
// tag ("Electricity" by default).
Engine::Status BuildElectrifiedPost(GameObject* root, const Engine::Json& args) {
    BuilderArgs a(args, "ElectrifiedPost", {"height", "tag"});
    const std::string tag = a.Text("tag", "Electricity");
    const float h = a.Number("height", 1.6f, 0.3f, 10);
    if (Engine::Status st = a.status(); !st) return st;
    if (!tag.empty()) root->SetTag(tag);
    auto* c = root->AddComponent<Engine::CapsuleCollider>();
    // Wider than the pole's 0.1, so that contact comes at about the bands' outer edge of 0.165.
    c->SetRadius(0.16f);
    c->SetHeight(h);
    c->SetCenter({0, h / 2, 0});
    GameObject* pole = ChildNamed(root, "Pole");
    Draw(pole, MeshLibrary::Get(Key("Electrified Pole", {h}), [&] { return Moved(Mesh::Cylinder(0.1f, h, 12), {0, h / 2, 0}); }), "Machine Body");
    GameObject* bands = ChildNamed(root, "Bands");
    Draw(bands, MeshLibrary::Get(Key("Electrified Bands", {h}), [&] {
             // The tube's inner edge, at 0.095, lies just inside the pole's surface, so the band
             // looks clamped on. Heights scale with h: 0.48 and 0.96 on a post of 1.6.
             Mesh m = Moved(Mesh::Torus(0.13f, 0.035f, 16, 6), {0, h * 0.3f, 0});
             m = Merged(std::move(m), Moved(Mesh::Torus(0.13f, 0.035f, 16, 6), {0, h * 0.6f, 0}));
             // The ball is centred on the pole's end, so the post looks 0.14 taller than h.
             return Merged(std::move(m), Moved(Mesh::Sphere(0.14f, 12, 8), {0, h, 0}));
         }),
         "Tesla Glow");
    return {};
}

// Four aeroplanes ("Plane 1".."Plane 4") and their rings of way points ("Way Points N"
// with "Point 1".."Point 6"), far around and above the level.
Engine::Status BuildPlanes(GameObject* root, const Engine::Json& args) {
    BuilderArgs a(args, "Planes", {"radius", "height"});
    const float radius = a.Number("radius", 40, 5, 500);
    const float height = a.Number("height", 18, 2, 200);
    if (Engine::Status st = a.status(); !st) return st;
    for (int p = 1; p <= 4; ++p) {
        // The way points belong to the root and not to the plane, so a plane flying along them
        // does not drag its own route with it.
        GameObject* points = ChildNamed(root, "Way Points " + std::to_string(p));
        // Each ring is wider and higher than the one before, which keeps the routes apart: the
        // defaults give radii 34, 40, 46 and 52 and mean heights 22, 26, 30 and 34.
        const float rr = radius * (0.7f + 0.15f * p), hh = height + 4.f * p;
        for (int k = 0; k < 6; ++k) {
            // Each ring is a little squashed and tilted, and the planes go round both ways.
            const float ang = (p % 2 ? 1 : -1) * k * 2 * kPi / 6 + p;
            // Height wavers by up to 3 about the mean, z is flattened to 0.7, and the ring is
            // pushed 20 forward. Plane 1's first point, with the defaults, has angle 1 and lands
            // at about (18.4, 22.4, 40.0).
            ChildNamed(points, "Point " + std::to_string(k + 1),
                       {std::cos(ang) * rr, hh + 3.f * std::sin(ang * 2 + p), std::sin(ang) * rr * 0.7f + 20.f});
        }
        GameObject* plane = ChildNamed(root, "Plane " + std::to_string(p));
        // The key has no number because the four planes are identical; the first pass makes the
        // mesh and the rest reuse it.
        Draw(plane, MeshLibrary::Get("Plane Body", [] {
                 Mesh m = Turned(Mesh::Capsule(0.35f, 4.f, 12, 4), glm::angleAxis(kPi / 2, Vector3(1, 0, 0)));
                 // The wings are set slightly ahead of the middle and the tailplane 1.8 behind it,
                 // so the nose points along +z.
                 m = Merged(std::move(m), Moved(Mesh::Box({5.2f, 0.1f, 0.9f}), {0, 0, 0.2f}));
                 return Merged(std::move(m), Moved(Mesh::Box({1.8f, 0.08f, 0.5f}), {0, 0.1f, -1.8f}));
             }),
             "Plane Body");
        // Placed at the tailplane's z. It is an object of its own because it has a different
        // material from the body.
        GameObject* tail = ChildNamed(plane, "Tail", {0, 0.45f, -1.8f});
        Draw(tail, MeshLibrary::Get("Plane Fin", [] { return Mesh::Box({0.08f, 0.8f, 0.6f}); }), "Plane Tail");
    }
    return {};
}

// The look of a special rope's end, facing its flight (+z): a flame bead, a spark ball, an
// ice crystal or a dart's barbed tip.
Engine::Status BuildRopeEnd(GameObject* root, const Engine::Json& args) {
    BuilderArgs a(args, "RopeEnd", {"kind"});
    const std::string kind = a.Text("kind", "Dart");
    // Checked by name because the last branch below takes whatever is left: without this, a
    // misspelt kind would be built as a dart.
    if (kind != "Fire" && kind != "Electric" && kind != "Ice" && kind != "Dart") a.Error("kind", "\"" + kind + "\" is not Fire, Electric, Ice or Dart");
    if (Engine::Status st = a.status(); !st) return st;
    GameObject* look = ChildNamed(root, "Look");
    // Sends +y to +z, so parts made upright come to point along the flight.
    const Engine::Quaternion forward = glm::angleAxis(kPi / 2, Vector3(1, 0, 0));
    if (kind == "Fire") {
        Draw(look, MeshLibrary::Get("Rope End Fire", [&] {
                 Mesh m = Mesh::Sphere(0.13f, 12, 8);
                 // The cone occupies z from -0.3 to 0 once turned: its tip is hidden in the bead
                 // and its wide end trails behind.
                 return Merged(std::move(m), Turned(Moved(Mesh::Cone(0.1f, 0.3f, 10), {0, -0.15f, 0}), forward));
             }),
             "Fire Glow");
    } else if (kind == "Electric") {
        Draw(look, MeshLibrary::Get("Rope End Electric", [&] {
                 Mesh m = Mesh::Sphere(0.12f, 12, 8);
                 // The spikes point only sideways, leaving the flight axis bare. Their feet at
                 // 0.08 are inside the ball of 0.12 and their tips reach 0.22.
                 for (const Vector3& d : {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 1, 0), Vector3(0, -1, 0)})
                     m = Merged(std::move(m), Spike(d, 0.08f, 0.03f, 0.14f));
                 return m;
             }),
             "Tesla Glow");
    } else if (kind == "Ice") {
        Draw(look, MeshLibrary::Get("Rope End Ice", [&] {
                 Mesh m = Turned(Moved(Mesh::Cone(0.1f, 0.28f, 6), {0, 0.14f, 0}), forward);
                 // The opposite quarter turn sends this cone backward. The two share a base radius
                 // and meet at z = 0, forming one crystal with a 0.28 point in front and a 0.14
                 // point behind.
                 return Merged(std::move(m), Turned(Moved(Mesh::Cone(0.1f, 0.14f, 6), {0, 0.07f, 0}), glm::angleAxis(-kPi / 2, Vector3(1, 0, 0))));
             }),
             "Ice Crystal");
    } else {
        Draw(look, MeshLibrary::Get("Rope End Dart", [&] {
                 // The head fills z from 0 to 0.26 and the shaft below it from -0.3 to 0, so they
                 // join at the origin.
                 Mesh m = Turned(Moved(Mesh::Cone(0.06f, 0.26f, 10), {0, 0.13f, 0}), forward);
                 m = Merged(std::move(m), Turned(Moved(Mesh::Cylinder(0.02f, 0.3f, 6), {0, -0.15f, 0}), forward));
                 // Four thin plates go round the shaft's rear, spanning z from -0.32 to -0.2, each
                 // set 0.04 off the axis.
                 for (float ang : {0.f, kPi / 2, kPi, 3 * kPi / 2})
                     m = Merged(std::move(m), Moved(Mesh::Box({0.01f, 0.08f, 0.12f}), {std::cos(ang) * 0.04f, std::sin(ang) * 0.04f, -0.26f}));
                 return m;
             }),
             "Dart Tip");
    }
    return {};
}

// Makes the builders available by name; nothing in this code calls them directly. The strings are
// what a template must ask for, spaces and capitals included, so changing one breaks the data that
// uses it.
void RegisterObstacleBuilders() {
    Engine::TemplateBuilders::Register("RopeEnd", &BuildRopeEnd);
    Engine::TemplateBuilders::Register("Element Vfx", &BuildElementVfx);
    Engine::TemplateBuilders::Register("DestructibleCrate", &BuildDestructibleCrate);
    Engine::TemplateBuilders::Register("SpikedBall", &BuildSpikedBall);
    Engine::TemplateBuilders::Register("Wheel", &BuildWheel);
    Engine::TemplateBuilders::Register("Pendulum", &BuildPendulum);
    Engine::TemplateBuilders::Register("Catapult", &BuildCatapult);
    Engine::TemplateBuilders::Register("CatapultCore", &BuildCatapultCore);
    Engine::TemplateBuilders::Register("MiniGun", &BuildMiniGun);
    Engine::TemplateBuilders::Register("Bullet", &BuildBullet);
    Engine::TemplateBuilders::Register("Trampoline", &BuildTrampoline);
    Engine::TemplateBuilders::Register("TeslaCoil", &BuildTeslaCoil);
    Engine::TemplateBuilders::Register("ShockArea", &BuildShockArea);
    Engine::TemplateBuilders::Register("ElectrifiedPost", &BuildElectrifiedPost);
    Engine::TemplateBuilders::Register("Planes", &BuildPlanes);
}

}  // namespace Quillo::Scripts::Game::Builders
