/*
 * Makes hand meshes and materials by name and puts them on a hand object. Small shape functions
 * build the parts, two recipe tables tie names to them, and Mesh and Material run a recipe on
 * first request and keep the result for later ones. Dress gives each mesh part its own child with
 * a renderer and pairs parts with materials by position, so the order in a recipe and in a skin's
 * material list must agree. BuildHandModel uses the same path for the preview model, with an
 * optional ring of stars.
 */
#include "game/preview/HandLooks.h"

#include "game/builders/BuilderArgs.h"
#include "game/builders/BuilderKit.h"
#include "game/builders/MaterialLibrary.h"
#include "game/builders/MeshLibrary.h"
#include "game/builders/Spinner.h"
#include "game/data/HandsData.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace Quillo::Scripts::Game::Preview {
namespace {

using Builders::Merged;
using Builders::Moved;
using Builders::Turned;
using Engine::Color;
using Engine::Vector3;
using MeshT = Engine::Mesh;

// ---- shapes -------------------------------------------------------------------------------
// The hand's frame: x to the right, y up, z forward (the knuckles); the forearm leaves the
// wrist back, down and to the right, where the player's sleeve is.

MeshT Scaled(MeshT m, const Vector3& s) {
    // Normals are divided by the scale, not multiplied, to stay perpendicular to a surface
    // stretched unevenly. With s = (2, 1, 1) a normal along (1, 1, 0) becomes (0.5, 1, 0), then
    // about (0.45, 0.89, 0) at unit length. No component of s may be zero.
    for (auto& v : m.vertices) {
        v.position *= s;
        v.normal = glm::normalize(v.normal / s);
    }
    // The vertices were edited in place, so the mesh has to be told.
    m.MarkChanged();
    return m;
}

// Comes to about (0.44, -0.69, -0.57). AlongWrist needs it to be of unit length and not vertical.
Vector3 WristAxis() { return glm::normalize(Vector3(0.35f, -0.55f, -0.45f)); }

// A shape made along y, laid along the forearm with its centre `at` from the hand's centre.
MeshT AlongWrist(MeshT m, float at) {
    // Turns +y onto the wrist axis, about 134 degrees around their cross product, which would be
    // zero and give no axis if the two were parallel. The turn comes before the move; the other
    // way round, the offset would be turned as well. An `at` of 0.075 puts the centre at about
    // (0.033, -0.052, -0.043).
    const Vector3 up(0, 1, 0), along = WristAxis();
    const Engine::Quaternion turn = glm::angleAxis(std::acos(glm::dot(up, along)), glm::normalize(glm::cross(up, along)));
    return Moved(Turned(std::move(m), turn), along * at);
}

// A quarter turn about x takes +y to +z, so a cone made upright points out of the knuckles.
MeshT PointedForward(MeshT m) { return Turned(std::move(m), glm::angleAxis(glm::radians(90.f), Vector3(1, 0, 0))); }

// Shared by the fist, the robot hand, the spikes and the ring, so that whatever sits on a finger
// follows it. The fingers are 0.024 apart and centred on the palm; change the values here and all
// of those move together.
constexpr float kFingerX[4] = {-0.036f, -0.012f, 0.012f, 0.036f};

// A closed fist: the palm, four curled fingers side by side whose tops are the knuckles,
// and the thumb folded across the front of the first two.
MeshT Fist() {
    MeshT m = Scaled(MeshT::Sphere(0.05f, 20, 14), {1.f, 0.92f, 0.95f});
    const float heights[4] = {0.05f, 0.056f, 0.054f, 0.047f};
    // The y offsets run 0.002, 0, -0.002 and back to 0.002, which together with the different
    // heights keeps the row of knuckles from looking ruled.
    for (int i = 0; i < 4; ++i)
        m = Merged(std::move(m), Moved(MeshT::Capsule(0.0125f, heights[i], 12, 5),
                                       {kFingerX[i], 0.002f - 0.002f * static_cast<float>(i % 3), 0.043f}));
    // 80 degrees about z lays the upright capsule almost flat across the hand, and z 0.055 sets it
    // in front of the fingers at 0.043.
    const MeshT thumb = Turned(MeshT::Capsule(0.0145f, 0.062f, 12, 5), glm::angleAxis(glm::radians(80.f), Vector3(0, 0, 1)));
    return Merged(std::move(m), Moved(thumb, {-0.016f, -0.024f, 0.055f}));
}

// A mitten: one rounded pouch for the fingers and a thumb folded across its front.
MeshT Mitten() {
    // The same build as the fist, but the pouch is longer from back to front, as it stands in for
    // the fingers too.
    MeshT m = Scaled(MeshT::Sphere(0.056f, 20, 14), {1.05f, 0.92f, 1.1f});
    const MeshT thumb = Turned(MeshT::Capsule(0.019f, 0.064f, 12, 5), glm::angleAxis(glm::radians(75.f), Vector3(0, 0, 1)));
    return Merged(std::move(m), Moved(thumb, {-0.02f, -0.026f, 0.052f}));
}

// A cuff over the end of the sleeve, with a rolled rim.
MeshT Cuff(float radius, float rim) {
    // The sleeve is 0.05 long around 0.075, so it ends at 0.1 along the forearm, which is where
    // the rim is laid. Change one of these and the other must follow.
    return Merged(AlongWrist(MeshT::Cylinder(radius, 0.05f, 20), 0.075f), AlongWrist(MeshT::Torus(radius, rim, 20, 8), 0.1f));
}

// Armour: a knuckle guard, a plate on the back of the hand and a bracer.
MeshT Plates() {
    // The guard and the back plate are placed in the hand's own frame; only the bracer follows the
    // forearm, from 0.05 to 0.12 along it.
    MeshT m = Moved(MeshT::Box({0.1f, 0.018f, 0.03f}), {0, 0.029f, 0.047f});
    m = Merged(std::move(m), Moved(MeshT::Box({0.08f, 0.016f, 0.066f}), {0, 0.043f, 0.0f}));
    return Merged(std::move(m), AlongWrist(MeshT::Cylinder(0.058f, 0.07f, 16), 0.085f));
}

// A machine's hand: a block of a palm and jointed square fingers.
MeshT RobotBody() {
    MeshT m = MeshT::Box({0.088f, 0.078f, 0.082f});
    // Fingers 0.018 wide at a spacing of 0.024 leave gaps of 0.006, so they read as separate
    // blocks.
    for (int i = 0; i < 4; ++i)
        m = Merged(std::move(m), Moved(MeshT::Box({0.018f, 0.05f, 0.024f}), {kFingerX[i], -0.002f, 0.05f}));
    return Merged(std::move(m), Moved(MeshT::Box({0.022f, 0.06f, 0.026f}), {-0.05f, 0.008f, 0.02f}));
}
MeshT RobotJoints() {
    MeshT m = AlongWrist(MeshT::Cylinder(0.036f, 0.08f, 14), 0.07f);
    for (int i = 0; i < 4; ++i) m = Merged(std::move(m), Moved(MeshT::Sphere(0.013f, 10, 6), {kFingerX[i], 0.026f, 0.05f}));
    // Two studs on the back of the palm: its top is at 0.039 and their centres at 0.04, so about
    // half of each shows.
    for (float x : {-0.03f, 0.03f}) m = Merged(std::move(m), Moved(MeshT::Sphere(0.008f, 8, 5), {x, 0.04f, -0.02f}));
    return m;
}
// Lit strips along the fingers and a ring at the wrist.
MeshT RobotGlow() {
    // The strips must stand clear of the fingers to be seen. A finger's front face is at 0.05 +
    // 0.012 = 0.062, and a strip reaches 0.063 + 0.002 = 0.065. Moving RobotBody's fingers forward
    // would bury them.
    MeshT m = AlongWrist(MeshT::Torus(0.04f, 0.006f, 20, 6), 0.045f);
    for (int i = 0; i < 4; ++i)
        m = Merged(std::move(m), Moved(MeshT::Box({0.005f, 0.044f, 0.004f}), {kFingerX[i], -0.002f, 0.063f}));
    return Merged(std::move(m), Moved(MeshT::Box({0.05f, 0.005f, 0.005f}), {0, 0.04f, 0.042f}));
}

// Steel spikes out of the knuckles and the bracer.
MeshT Spikes() {
    MeshT m = AlongWrist(MeshT::Cylinder(0.056f, 0.06f, 16), 0.08f);
    for (int i = 0; i < 4; ++i)
        m = Merged(std::move(m), Moved(PointedForward(MeshT::Cone(0.011f, 0.04f, 10)), {kFingerX[i], 0.026f, 0.068f}));
    for (int k = 0; k < 3; ++k) {
        const float a = glm::radians(90.f + 60.f * static_cast<float>(k - 1));
        MeshT spike = Moved(MeshT::Cone(0.01f, 0.035f, 8), {0, 0.07f, 0});
        spike = Turned(std::move(spike), glm::angleAxis(a - glm::radians(90.f), Vector3(0, 0, 1)));
        m = Merged(std::move(m), AlongWrist(std::move(spike), 0.08f));
    }
    return m;
}

// Gold trim: a knuckle band, a bracer with a rim and a ring on the third finger.
MeshT JewelTrim() {
    // The bracer is 0.06 long around 0.08, so its far edge is at 0.11, where the rim goes. The
    // ring takes its x from the third finger.
    MeshT m = Moved(MeshT::Box({0.094f, 0.01f, 0.024f}), {0, 0.028f, 0.048f});
    m = Merged(std::move(m), Merged(AlongWrist(MeshT::Cylinder(0.058f, 0.06f, 20), 0.08f),
                                    AlongWrist(MeshT::Torus(0.058f, 0.009f, 20, 8), 0.11f)));
    return Merged(std::move(m), Moved(MeshT::Torus(0.018f, 0.005f, 14, 6), {kFingerX[2], 0.006f, 0.04f}));
}
// A cut gem on the back of the hand (two cones base to base) and small ones on the bracer.
MeshT Gems() {
    // Each cone is shifted by half its height, 0.009 up and 0.007 down, so both bases meet at y =
    // 0 before the whole gem is lifted onto the hand.
    MeshT gem = Merged(
        Moved(MeshT::Cone(0.02f, 0.018f, 8), {0, 0.009f, 0}),
        Moved(Turned(MeshT::Cone(0.02f, 0.014f, 8), glm::angleAxis(glm::radians(180.f), Vector3(1, 0, 0))), {0, -0.007f, 0}));
    MeshT m = Moved(std::move(gem), {0, 0.06f, 0.002f});
    for (int k = -1; k <= 1; ++k) {
        // Angles of -30, 0 and 30 degrees around the upright bracer, before AlongWrist lays it
        // down. At 0.062 from the axis, stones of radius 0.008 sit partly sunk into JewelTrim's
        // bracer of radius 0.058. The middle one is at (0, 0, 0.062), its neighbours at x -0.031
        // and 0.031.
        const float a = glm::radians(30.f * static_cast<float>(k));
        m = Merged(std::move(m),
                   AlongWrist(Moved(MeshT::Sphere(0.008f, 8, 6), {std::sin(a) * 0.062f, 0, std::cos(a) * 0.062f}), 0.08f));
    }
    return m;
}

// A see-through glow around the whole hand.
MeshT Aura() {
    // Large enough to enclose the fist: forward it reaches 0.066 * 1.15 = 0.076, past the thumb's
    // front at 0.055 + 0.0145 = 0.0695. Make the fist bigger and it would poke through.
    return Merged(Scaled(MeshT::Sphere(0.066f, 20, 14), {1.1f, 1.f, 1.15f}),
                  AlongWrist(MeshT::Torus(0.05f, 0.012f, 20, 8), 0.06f));
}

// Maps a mesh name to a function that makes it; filling the table builds no mesh.
const std::map<std::string, std::function<HandMesh()>>& MeshRecipes() {
    using Builders::MeshLibrary;
    // Asks the mesh library by key, so recipes that name the same part, as five do with "Fist",
    // share that key. A key must stand for one shape only. `make` is a plain function pointer, so
    // lambdas passed here cannot capture.
    auto part = [](const char* key, MeshT (*make)()) {
        return MeshLibrary::Get(std::string("Hands ") + key, [make] { return make(); });
    };
    // The recipes copy `part` with [=] because the table is static and outlives this call; a
    // reference to the local would dangle. The order of parts in each recipe decides which
    // material each receives in Dress.
    static const std::map<std::string, std::function<HandMesh()>> r = {
        {"Meshes/Hands", [=] { return HandMesh{{part("Fist", Fist)}}; }},
        {"Meshes/Hands Glove",
         [=] {
             // The enlarged fist has a key of its own, since under "Fist" it would be mixed up
             // with the plain one.
             return HandMesh{{part("Glove Fist", [] { return Scaled(Fist(), Vector3(1.05f)); }),
                              part("Glove Cuff", [] { return Cuff(0.056f, 0.011f); })}};
         }},
        {"Meshes/Hands Mitten",
         [=] {
             return HandMesh{{part("Mitten", Mitten), part("Mitten Cuff", [] { return Cuff(0.06f, 0.02f); })}};
         }},
        {"Meshes/Hands Gauntlet",
         [=] {
             return HandMesh{{part("Fist", Fist), part("Gauntlet Plates", Plates)}};
         }},
        {"Meshes/Hands Robot",
         [=] {
             return HandMesh{{part("Robot Body", RobotBody), part("Robot Joints", RobotJoints)}};
         }},
        {"Meshes/Hands Robot Glow",
         [=] {
             return HandMesh{{part("Robot Body", RobotBody), part("Robot Joints", RobotJoints), part("Robot Glow", RobotGlow)}};
         }},
        {"Meshes/Hands Spiked",
         [=] {
             return HandMesh{{part("Fist", Fist), part("Spikes", Spikes)}};
         }},
        {"Meshes/Hands Jewel",
         [=] {
             return HandMesh{{part("Fist", Fist), part("Jewel Trim", JewelTrim), part("Gems", Gems)}};
         }},
        {"Meshes/Hands Aura",
         [=] {
             return HandMesh{{part("Fist", Fist), part("Aura", Aura)}};
         }},
    };
    return r;
}

// ---- materials ----------------------------------------------------------------------------

using Builders::PlainMaterial;
using Builders::TexturedMaterial;
using Engine::MaterialShader;

// An unlit colour that counts as transparent only below full alpha: the magma haze at 0.3 is
// see-through, while the neon strips and sparkles at 1 are drawn solid.
Engine::Material Glow(const std::string& name, Color c, float alpha) {
    Engine::Material m = PlainMaterial(name, {c.r, c.g, c.b, alpha}, MaterialShader::Unlit);
    m.transparent = alpha < 1;
    return m;
}
// Reads 0xRRGGBB as fractions with full alpha; 0xFF7F6A gives about (1, 0.498, 0.416, 1). Bits
// above the lowest 24 are ignored.
Color Hex(unsigned v) { return {((v >> 16) & 0xFF) / 255.f, ((v >> 8) & 0xFF) / 255.f, (v & 0xFF) / 255.f, 1}; }

// Maps a material name to its recipe. The recipe is handed the same name, so the finished material
// carries the name it is looked up by. Several recipes share one texture and differ only in the
// colour passed with it.
const std::map<std::string, std::function<Engine::Material(const std::string&)>>& MaterialRecipes() {
    using M = Engine::Material;
    static const std::map<std::string, std::function<M(const std::string&)>> r = {
        {"Materials/Hands Classic", [](const std::string& n) { return TexturedMaterial(n, "Textures/Hands Skin"); }},
        {"Materials/Hands Coral",
         [](const std::string& n) { return TexturedMaterial(n, "Textures/Hands Rubber", Hex(0xFF7F6A)); }},
        {"Materials/Hands Lemon",
         [](const std::string& n) { return TexturedMaterial(n, "Textures/Hands Rubber", Hex(0xFFE066)); }},
        {"Materials/Hands Lemon Cuff",
         [](const std::string& n) { return TexturedMaterial(n, "Textures/Hands Rubber", Hex(0xF2A81D)); }},
        {"Materials/Hands Mint", [](const std::string& n) { return TexturedMaterial(n, "Textures/Hands Knit", Hex(0x7FE0B8)); }},
        {"Materials/Hands Sky", [](const std::string& n) { return TexturedMaterial(n, "Textures/Hands Knit", Hex(0x6FB6FF)); }},
        {"Materials/Hands Slate",
         [](const std::string& n) { return TexturedMaterial(n, "Textures/Hands Leather", Hex(0x8796A8)); }},
        {"Materials/Hands Cuff White",
         [](const std::string& n) { return TexturedMaterial(n, "Textures/Hands Knit", Hex(0xF7F3EE)); }},
        {"Materials/Hands Cuff Navy",
         [](const std::string& n) { return TexturedMaterial(n, "Textures/Hands Knit", Hex(0x2E4578)); }},
        {"Materials/Hands Cuff Dark",
         [](const std::string& n) { return TexturedMaterial(n, "Textures/Hands Leather", Hex(0x3A414E)); }},
        {"Materials/Hands Amethyst",
         [](const std::string& n) { return TexturedMaterial(n, "Textures/Hands Rubber", Hex(0x9255D8)); }},
        {"Materials/Hands Amethyst Plate",
         [](const std::string& n) { return TexturedMaterial(n, "Textures/Hands Plate", Hex(0xD9C2FF)); }},
        {"Materials/Hands Jade",
         [](const std::string& n) { return TexturedMaterial(n, "Textures/Hands Rubber", Hex(0x1F9E64)); }},
        {"Materials/Hands Jade Plate",
         [](const std::string& n) { return TexturedMaterial(n, "Textures/Hands Plate", Hex(0xB8F0D0)); }},
        {"Materials/Hands Cobalt",
         [](const std::string& n) { return TexturedMaterial(n, "Textures/Hands Robot", Hex(0x2853D6)); }},
        {"Materials/Hands Robot Joint",
         [](const std::string& n) { return TexturedMaterial(n, "Textures/Hands Robot", Hex(0x3A404A)); }},
        {"Materials/Hands Ember",
         [](const std::string& n) { return TexturedMaterial(n, "Textures/Hands Leather", Hex(0xE8501E)); }},
        {"Materials/Hands Spikes Steel",
         [](const std::string& n) { return TexturedMaterial(n, "Textures/Hands Plate", Hex(0x9AA2AC)); }},
        // The Epic skins: gold that carries its own shine, lava that glows through its
        // cracks and a haze around it, a dark machine with lit traces.
        {"Materials/Hands Gold", [](const std::string& n) { return TexturedMaterial(n, "Textures/Hands Gold"); }},
        {"Materials/Hands Gold Trim",
         [](const std::string& n) { return TexturedMaterial(n, "Textures/Hands Gold", Hex(0xFFF0B0)); }},
        {"Materials/Hands Gold Gem", [](const std::string& n) { return PlainMaterial(n, Hex(0xFF1E3C), MaterialShader::Unlit); }},
        {"Materials/Hands Magma",
         [](const std::string& n) {
             Engine::Material m = TexturedMaterial(n, "Textures/Hands Magma");
             m.shader = MaterialShader::Unlit;  // the cracks glow whatever the light
             return m;
         }},
        {"Materials/Hands Magma Glow", [](const std::string& n) { return Glow(n, Hex(0xFF5A0A), 0.3f); }},
        {"Materials/Hands Neon", [](const std::string& n) { return TexturedMaterial(n, "Textures/Hands Circuit"); }},
        {"Materials/Hands Neon Joint", [](const std::string& n) { return PlainMaterial(n, Hex(0x20262E)); }},
        {"Materials/Hands Neon Glow", [](const std::string& n) { return Glow(n, Hex(0x39FF8F), 1); }},
        {"Materials/Hands Sparkle", [](const std::string& n) { return Glow(n, Hex(0xFFF8D8), 1); }},
    };
    return r;
}

// T only separates the static sets: a mesh and a material missing under the same name are each
// reported.
template <class T>
void ReportOnce(const std::string& what, const std::string& name) {
    static std::set<std::string> reported;
    // insert gives true only for a name not seen before, so a hand dressed again and again does
    // not flood the log.
    if (reported.insert(name).second) Engine::Log::Error("HandLooks: no " + what + " named '" + name + "'");
}

}  // namespace

// Null for an unknown name. A found mesh is made once and owned by the static map, so callers may
// keep the pointer but must not delete it. Unknown names are not stored, so each request looks
// them up again.
const HandMesh* HandLooks::Mesh(const std::string& name) {
    static std::map<std::string, std::unique_ptr<HandMesh>> made;
    if (auto it = made.find(name); it != made.end()) return it->second.get();
    auto recipe = MeshRecipes().find(name);
    if (recipe == MeshRecipes().end()) {
        ReportOnce<HandMesh>("hand mesh", name);
        return nullptr;
    }
    return (made[name] = std::make_unique<HandMesh>(recipe->second())).get();
}

// Works as Mesh does. The material is shared by every hand that wears it, so changing it through
// the returned pointer changes them all.
Engine::Material* HandLooks::Material(const std::string& name) {
    static std::map<std::string, std::unique_ptr<Engine::Material>> made;
    if (auto it = made.find(name); it != made.end()) return it->second.get();
    auto recipe = MaterialRecipes().find(name);
    if (recipe == MaterialRecipes().end()) {
        ReportOnce<Engine::Material>("hand material", name);
        return nullptr;
    }
    return (made[name] = std::make_unique<Engine::Material>(recipe->second(name))).get();
}

// Looks only at the table: nothing is built and nothing logged, which lets BuildHandModel check
// names before it makes anything.
bool HandLooks::KnowsMesh(const std::string& name) { return MeshRecipes().count(name) != 0; }
bool HandLooks::KnowsMaterial(const std::string& name) { return MaterialRecipes().count(name) != 0; }

// The names come in alphabetical order, as the map keeps its keys sorted.
std::vector<std::string> HandLooks::MeshNames() {
    std::vector<std::string> out;
    for (const auto& [n, _] : MeshRecipes()) out.push_back(n);
    return out;
}
std::vector<std::string> HandLooks::MaterialNames() {
    std::vector<std::string> out;
    for (const auto& [n, _] : MaterialRecipes()) out.push_back(n);
    return out;
}

// Resolves the mesh and each material before touching the hand, so a failed call leaves the hand
// as it was. Keep further checks above the loop over parts, or a failure could leave it half
// changed.
Engine::Status HandLooks::Dress(Engine::GameObject* hand, const std::string& meshName,
                                const std::vector<std::string>& materials) {
    if (!hand) return Engine::Status::Fail("HandLooks: no hand to dress");
    const HandMesh* mesh = Mesh(meshName);
    if (!mesh) return Engine::Status::Fail("HandLooks: no hand mesh named '" + meshName + "'");
    if (materials.empty()) return Engine::Status::Fail("HandLooks: '" + meshName + "' is given no material");
    std::vector<Engine::Material*> looks;
    for (const std::string& m : materials) {
        Engine::Material* look = Material(m);
        if (!look) return Engine::Status::Fail("HandLooks: no hand material named '" + m + "'");
        looks.push_back(look);
    }
    for (std::size_t i = 0; i < mesh->parts.size(); ++i) {
        Engine::GameObject* part = Builders::ChildNamed(hand, "Part " + std::to_string(i));
        auto* r = part->GetComponent<Engine::MeshRenderer>();
        // A hand dressed before already has renderers on its parts, and those are used again.
        if (!r) r = part->AddComponent<Engine::MeshRenderer>();
        r->SetMesh(mesh->parts[i]);
        // When there are fewer materials than parts, the last one covers the rest: three parts
        // with two materials take 0, 1, 1. The list cannot be empty here, so size() - 1 does not
        // wrap round.
        r->SetSharedMaterial(looks[std::min(i, looks.size() - 1)]);
        // An earlier, smaller mesh may have switched this part off.
        part->SetActive(true);
    }
    // A smaller mesh after a bigger one: its extra parts go dark.
    for (Engine::Transform* c : hand->transform()->children()) {
        const std::string& n = c->gameObject()->name();
        // Only children whose name starts with "Part " are considered; anything else under the
        // hand is left alone.
        if (n.rfind("Part ", 0) != 0) continue;
        // Skips the five characters of "Part " and reads the number. Going from three parts to
        // one, "Part 1" and "Part 2" are switched off and kept for a later, bigger mesh.
        const std::size_t k = static_cast<std::size_t>(std::atoi(n.c_str() + 5));
        if (k >= mesh->parts.size()) c->gameObject()->SetActive(false);
    }
    return {};
}

Engine::Status HandLooks::Dress(Engine::GameObject* hand, const Data::HandsData& skin) {
    Engine::Status st = Dress(hand, skin.asset().handsMesh, skin.asset().materials);
    // Puts the skin's name in front, as the inner message knows only mesh and material names.
    if (!st) return Engine::Status::Fail("Hands/" + skin.name() + ": " + st.error);
    return st;
}

// ---- the preview model ------------------------------------------------------------------------

namespace {

// Reads and checks the arguments first and returns at a.status() before creating any child, so bad
// arguments leave the root empty. The mesh has a default, but the material list must be given.
Engine::Status BuildHandModel(Engine::GameObject* root, const Engine::Json& args) {
    Builders::BuilderArgs a(args, "Hand Model", {"mesh", "materials", "sparkle"});
    const std::string mesh = a.Text("mesh", "Meshes/Hands");
    std::vector<std::string> materials;
    if (const Engine::Json* list = a.Raw("materials")) {
        if (!list->is_array() || list->empty()) a.Error("materials", "expected a list of material names");
        else
            for (const auto& m : *list) {
                if (m.is_string()) materials.push_back(m.get<std::string>());
                else a.Error("materials", "expected names");
            }
    } else {
        a.Error("materials", "missing");
    }
    const bool sparkle = a.Flag("sparkle", false);
    // Checked here so that a misspelt name is reported against its argument.
    if (!HandLooks::KnowsMesh(mesh)) a.Error("mesh", "no hand mesh named '" + mesh + "'");
    for (const auto& m : materials)
        if (!HandLooks::KnowsMaterial(m)) a.Error("materials", "no hand material named '" + m + "'");
    if (Engine::Status st = a.status(); !st) return st;

    // Shown from the front and a little above, the back of the hand and the knuckles
    // towards the viewer, the wrist going down and away.
    Engine::GameObject* hand = Builders::ChildNamed(root, "Hand");
    hand->transform()->SetLocalPosition({0, 0.13f, 0});
    hand->transform()->SetLocalRotation(Engine::EulerDegrees({-30, 180, 0}));
    // The shapes are modelled at hand size, with a palm of about 0.05 radius; this brings it to
    // about 0.135 for the stand.
    hand->transform()->SetLocalScale(Vector3(2.7f));
    if (Engine::Status st = HandLooks::Dress(hand, mesh, materials); !st) return st;
    if (sparkle) {
        // Stars on a tilted ring, turning the other way from the stand.
        Engine::GameObject* ring = Builders::ChildNamed(root, "Sparkles");
        // The tilt is on the ring, so the stars can be laid out below as if it were level.
        ring->transform()->SetLocalRotation(Engine::EulerDegrees({12, 0, 8}));
        auto* spin = ring->AddComponent<Builders::Spinner>();
        spin->axis = {0, 1, 0};
        spin->degreesPerSecond = -70;
        // Three thin bars crossed along x, y and z make a star that shows points from every side.
        // The eight stars share this one mesh.
        const Engine::Mesh* star = Builders::MeshLibrary::Get("Hands Sparkle", [] {
            MeshT m = Scaled(MeshT::Box({1, 1, 1}), {0.05f, 0.012f, 0.012f});
            m = Merged(std::move(m), Scaled(MeshT::Box({1, 1, 1}), {0.012f, 0.05f, 0.012f}));
            return Merged(std::move(m), Scaled(MeshT::Box({1, 1, 1}), {0.012f, 0.012f, 0.05f}));
        });
        // Stars stand 45 degrees apart at radius 0.3, with heights of -0.02, 0.06 and 0.14 and
        // scales of 1, 1.3 and 1.6 repeating in threes. Star 1 is at about (0.212, 0.06, 0.212)
        // with scale 1.3.
        for (int i = 0; i < 8; ++i) {
            const float a8 = glm::radians(45.f * static_cast<float>(i));
            Engine::GameObject* s =
                Builders::ChildNamed(ring, "Star " + std::to_string(i),
                                     {std::sin(a8) * 0.3f, 0.08f * static_cast<float>(i % 3) - 0.02f, std::cos(a8) * 0.3f});
            s->transform()->SetLocalScale(Vector3(1.0f + 0.3f * static_cast<float>(i % 3)));
            auto* r = s->AddComponent<Engine::MeshRenderer>();
            r->SetMesh(star);
            r->SetSharedMaterial(HandLooks::Material("Materials/Hands Sparkle"));
            auto* twirl = s->AddComponent<Builders::Spinner>();
            // A slanted axis, so the star tumbles instead of turning flat.
            twirl->axis = {0.3f, 1, 0.2f};
            twirl->degreesPerSecond = 160;
        }
    }
    return {};
}

}  // namespace

// Templates reach BuildHandModel by this name, so it must match the one written in them.
void RegisterHandModelBuilder() { Engine::TemplateBuilders::Register("Hand Model", &BuildHandModel); }

}  // namespace Quillo::Scripts::Game::Preview
