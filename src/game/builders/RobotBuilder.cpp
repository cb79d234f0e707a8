/*
 * Builds a robot as two matching skeletons from one bone table: a bare one that carries the
 * Animator, and a visible one with meshes, colliders, kinematic bodies and joints. BuildRobot
 * checks the options first, then adds the skin, the animated skeleton, the physical skeleton, the
 * optional armour and a blob shadow. One function makes both skeletons, so their bones and face
 * details agree in name and order. The table is written for size 1 and scaled while building.
 * Animator controllers are cached by size and shared between robots, and meshes are keyed by size
 * too.
 */
#include "game/builders/RobotBuilder.h"
#include "platform/assets/FieldReaders.h"
#include "game/builders/BlobShadow.h"
#include "game/builders/BuilderArgs.h"
#include "game/builders/BuilderKit.h"
#include "game/builders/ContentBuilders.h"
#include "game/builders/MaterialLibrary.h"
#include "game/builders/MeshLibrary.h"
#include "game/builders/RobotSkin.h"
#include "game/builders/TextureAssets.h"

#include "platform/anim/Animator.h"
#include "platform/anim/ProceduralClips.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>
#include <map>
#include <mutex>

namespace Quillo::Scripts::Game::Builders {
namespace {

using Engine::ColliderShape;
using Engine::GameObject;
using Engine::Mesh;
using Engine::Vector3;

using Engine::BoxShape;

// The robot's capsules all stand upright.
ColliderShape CapsuleShape(float radius, float height, Vector3 center) { return Engine::CapsuleShape(radius, height, 1, center); }

// Parts of the skin texture a block shows: the whole panel for the chest, plain plating
// for limbs and head (the panel's details would be a jumble at that size), the hazard band
// for the hips.
struct UvRect {
    // Two opposite corners in texture fractions; BoneMesh squeezes a box's own 0 to 1 coordinates
    // into them.
    float u0, v0, u1, v1;
};
constexpr UvRect kPanel{0, 0, 1, 1};
constexpr UvRect kPlain{0.08f, 0.45f, 0.92f, 0.64f};
constexpr UvRect kBand{0.05f, 0.27f, 0.95f, 0.47f};

// A box of the robot's plating at an offset from its bone's pivot.
struct Block {
    // Full extents, and the centre measured from the bone's pivot, both at size 1.
    Vector3 size, center;
    // Blocks in the table that give no rectangle get the plain plating.
    UvRect uv = kPlain;
};

// One bone at size 1. Pivots sit at the joints (shoulder, elbow, hip, knee), so the
// clips' rotations bend limbs where a robot would.
struct BoneSpec {
    const char* name;
    // Index into Bones(), or -1 for the pelvis. It must be lower than the bone's own index,
    // because BuildSkeleton looks the parent up among the bones it has already made.
    int parent;
    Vector3 local;       // pivot, relative to the parent bone (the skeleton root for the pelvis)
    ColliderShape shape;
    std::vector<Block> blocks;
    // Zero for the pelvis, which has no parent to be jointed to.
    float twist;         // joint twist limit either way, degrees
};

const std::vector<BoneSpec>& Bones() {
    static const std::vector<BoneSpec> bones = {
        {"Pelvis", -1, {0, 0.95f, 0}, BoxShape({0.38f, 0.2f, 0.24f}, {0, -0.02f, 0}),
         {{{0.38f, 0.2f, 0.24f}, {0, -0.02f, 0}, kBand}}, 0},
        {"Spine", 0, {0, 0.1f, 0}, BoxShape({0.5f, 0.44f, 0.3f}, {0, 0.27f, 0}),
         {{{0.5f, 0.44f, 0.3f}, {0, 0.27f, 0}, kPanel}, {{0.3f, 0.2f, 0.04f}, {0, 0.3f, 0.16f}}, {{0.2f, 0.08f, 0.2f}, {0, 0.05f, 0}}}, 30},
        {"Head", 1, {0, 0.5f, 0}, BoxShape({0.34f, 0.28f, 0.3f}, {0, 0.19f, 0}),
         {{{0.34f, 0.28f, 0.3f}, {0, 0.19f, 0}}, {{0.1f, 0.06f, 0.1f}, {0, 0.03f, 0}}}, 30},
        {"UpperArm.L", 1, {-0.33f, 0.42f, 0}, CapsuleShape(0.065f, 0.3f, {0, -0.15f, 0}),
         {{{0.13f, 0.3f, 0.13f}, {0, -0.15f, 0}}, {{0.17f, 0.1f, 0.17f}, {0, -0.02f, 0}}}, 80},
        {"LowerArm.L", 3, {0, -0.32f, 0}, CapsuleShape(0.06f, 0.36f, {0, -0.18f, 0}),
         {{{0.11f, 0.24f, 0.11f}, {0, -0.13f, 0}}, {{0.14f, 0.1f, 0.16f}, {0, -0.3f, 0.01f}}}, 70},
        {"UpperArm.R", 1, {0.33f, 0.42f, 0}, CapsuleShape(0.065f, 0.3f, {0, -0.15f, 0}),
         {{{0.13f, 0.3f, 0.13f}, {0, -0.15f, 0}}, {{0.17f, 0.1f, 0.17f}, {0, -0.02f, 0}}}, 80},
        {"LowerArm.R", 5, {0, -0.32f, 0}, CapsuleShape(0.06f, 0.36f, {0, -0.18f, 0}),
         {{{0.11f, 0.24f, 0.11f}, {0, -0.13f, 0}}, {{0.14f, 0.1f, 0.16f}, {0, -0.3f, 0.01f}}}, 70},
        {"UpperLeg.L", 0, {-0.11f, -0.1f, 0}, CapsuleShape(0.075f, 0.4f, {0, -0.2f, 0}),
         {{{0.15f, 0.38f, 0.16f}, {0, -0.19f, 0}}}, 70},
        {"LowerLeg.L", 7, {0, -0.42f, 0}, BoxShape({0.16f, 0.42f, 0.2f}, {0, -0.2f, 0.02f}),
         {{{0.13f, 0.34f, 0.14f}, {0, -0.17f, 0}}, {{0.17f, 0.08f, 0.26f}, {0, -0.38f, 0.04f}}}, 70},
        {"UpperLeg.R", 0, {0.11f, -0.1f, 0}, CapsuleShape(0.075f, 0.4f, {0, -0.2f, 0}),
         {{{0.15f, 0.38f, 0.16f}, {0, -0.19f, 0}}}, 70},
        {"LowerLeg.R", 9, {0, -0.42f, 0}, BoxShape({0.16f, 0.42f, 0.2f}, {0, -0.2f, 0.02f}),
         {{{0.13f, 0.34f, 0.14f}, {0, -0.17f, 0}}, {{0.17f, 0.08f, 0.26f}, {0, -0.38f, 0.04f}}}, 70},
    };
    return bones;
}

// Face details under the head: kept in both skeletons so their transforms pair by index.
struct Detail {
    const char* name;
    Vector3 local;
    const char* material;
    enum class Shape { Box, Antenna } shape;
    // Full extents for a Box. For an Antenna x is the rod's radius, y its length and z the radius
    // of the ball.
    Vector3 size;
};
// Places are relative to the head's pivot. The head block is 0.3 deep, so z = 0.15 puts the eyes
// and mouth half sunk into its front face, and the antenna's 0.33 is the top of the block, 0.19 +
// 0.14.
const std::vector<Detail>& HeadDetails() {
    static const std::vector<Detail> d = {
        {"Eye L", {-0.08f, 0.22f, 0.15f}, "Robot Eye", Detail::Shape::Box, {0.08f, 0.06f, 0.03f}},
        {"Eye R", {0.08f, 0.22f, 0.15f}, "Robot Eye", Detail::Shape::Box, {0.08f, 0.06f, 0.03f}},
        {"Mouth", {0, 0.11f, 0.15f}, "Robot Joint", Detail::Shape::Box, {0.18f, 0.035f, 0.03f}},
        {"Antenna", {0.1f, 0.33f, 0}, "Robot Joint", Detail::Shape::Antenna, {0.015f, 0.14f, 0.035f}},
    };
    return d;
}

// Merges a bone's blocks into one mesh around the bone's pivot, so a bone needs a single renderer.
// The key holds the bone's name and the size, which lets robots of one size share it.
const Mesh* BoneMesh(const BoneSpec& b, float s) {
    std::string key = Key(std::string("Robot ") + b.name, {s});
    return MeshLibrary::Get(key, [&] {
        Mesh m;
        for (const Block& k : b.blocks) {
            Mesh box = Moved(Mesh::Box(k.size * s), k.center * s);
            // Maps the box's coordinates linearly into the block's rectangle. On kBand the middle
            // of a face, (0.5, 0.5), becomes (0.05 + 0.9 * 0.5, 0.27 + 0.2 * 0.5) = (0.5, 0.37).
            for (auto& v : box.vertices) v.uv = {k.uv.u0 + (k.uv.u1 - k.uv.u0) * v.uv.x, k.uv.v0 + (k.uv.v1 - k.uv.v0) * v.uv.y};
            m = Merged(std::move(m), box);
        }
        return m;
    });
}

// Keys have the same "Robot " prefix as the bone meshes, so a detail must not take a bone's name.
const Mesh* DetailMesh(const Detail& d, float s) {
    return MeshLibrary::Get(Key(std::string("Robot ") + d.name, {s}), [&] {
        if (d.shape == Detail::Shape::Box) return Mesh::Box(d.size * s);
        // A thin rod with a ball on the tip.
        Mesh rod = Moved(Mesh::Cylinder(d.size.x * s, d.size.y * s, 8), {0, d.size.y * s * 0.5f, 0});
        return Merged(std::move(rod), Moved(Mesh::Sphere(d.size.z * s, 10, 6), {0, d.size.y * s, 0}));
    });
}

// Options as ReadOptions leaves them. The armour bone and piece count keep these defaults when
// armour is switched on with a plain true.
struct RobotOptions {
    float size = 1;
    std::string texture, deadTexture, tag = "Enemy";
    Engine::Color color = Engine::Color::White();
    // -1 leaves the objects on the layer they already have.
    int layer = -1;
    bool armor = false;
    std::string armorBone = "Spine";
    int armorPieces = 3;
};

// Builds one skeleton under parent. The physical one gets renderers, colliders, bodies
// and joints; the animated one only transforms.
std::vector<GameObject*> BuildSkeleton(GameObject* parent, const RobotOptions& o, bool physical, Engine::Material* skin) {
    const float s = o.size;
    std::vector<GameObject*> bones;
    for (const BoneSpec& b : Bones()) {
        // The pelvis hangs from the given parent; any other bone finds its parent already in the
        // list, thanks to the table's order.
        Engine::Transform* up = b.parent < 0 ? parent->transform() : bones[static_cast<std::size_t>(b.parent)]->transform();
        GameObject* go = ChildNamed(up->gameObject(), b.name, b.local * s);
        // Bones authored in the template keep their place; the skeleton's order is fixed.
        go->transform()->SetAsLastSibling();
        // Pushed in both modes before the physical part can be skipped, so bones[i] matches
        // Bones()[i].
        bones.push_back(go);
        if (std::string(b.name) == "Head") {
            for (const Detail& d : HeadDetails()) {
                GameObject* detail = ChildNamed(go, d.name, d.local * s);
                detail->transform()->SetAsLastSibling();
                if (physical) {
                    // Face details get a renderer and nothing else here; the head's own collider
                    // stands for them.
                    auto* r = detail->AddComponent<Engine::MeshRenderer>();
                    r->SetMesh(DetailMesh(d, s));
                    r->SetSharedMaterial(MaterialLibrary::Get(d.material));
                }
            }
        }
        if (!physical) continue;
        go->SetTag(o.tag);
        if (o.layer >= 0) go->SetLayer(o.layer);
        auto* r = go->AddComponent<Engine::MeshRenderer>();
        r->SetMesh(BoneMesh(b, s));
        r->SetSharedMaterial(skin);
        // The table's shapes are at size 1 and are scaled here, as the mesh is.
        Engine::AddCollider(go, b.shape, s);
        auto* rb = go->AddComponent<Engine::RigidBody>();
        // The same for any bone and any size, so the eleven bones weigh 11 together even on a
        // robot of size 5.
        rb->SetMass(1);
        // Standing robots follow their animation; the game switches bodies dynamic to knock one down.
        rb->SetIsKinematic(true);
        rb->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousSpeculative);
        // One robot's bones never collide with each other: the joints hold them.
        rb->SetArticulation(parent->GetInstanceID());
    }
    if (!physical) return bones;
    // Starts at 1 because the pelvis has parent -1, which would index outside the list.
    for (std::size_t i = 1; i < bones.size(); ++i) {
        const BoneSpec& b = Bones()[i];
        auto* j = bones[i]->AddComponent<Engine::CharacterJoint>();
        j->SetConnectedBody(bones[static_cast<std::size_t>(b.parent)]->GetComponent<Engine::RigidBody>());
        j->SetAnchor({0, 0, 0});  // the bone's pivot is the joint
        j->SetAxis({1, 0, 0});    // bends forward and back, like the clips
        j->SetSwingAxis({0, 0, 1});
        // The limit is the same both ways: 30 for the Spine lets it lean from -30 to 30 degrees.
        j->SetLowTwistLimit({-b.twist, 0, 0});
        j->SetHighTwistLimit({b.twist, 0, 0});
        // No swing in either direction leaves the twist about X as the joint's one free rotation,
        // so limbs bend like hinges.
        j->SetSwing1Limit({0, 0, 0});
        j->SetSwing2Limit({0, 0, 0});
    }
    return bones;
}

// Armour plates over one bone; each plate is its own object and body so hits can remove
// them one at a time. The shell's trigger is what ropes land on; being a trigger it never
// shoves the robot it covers.
void BuildArmor(GameObject* root, const RobotOptions& o, GameObject* bone) {
    const float s = o.size;
    // The shell hangs from the robot's root and not from the bone. It takes the bone's world pose
    // once, on the next line, and the hierarchy does not carry it along when the bone turns.
    GameObject* shell = ChildNamed(root, kArmor);
    shell->transform()->SetPositionAndRotation(bone->transform()->position(), bone->transform()->rotation());
    if (o.layer >= 0) shell->SetLayer(o.layer);
    const BoneSpec* boneShape = nullptr;
    // The bone comes from the skeleton, so its name is in the table and a row is found; the next
    // line relies on that.
    for (const BoneSpec& b : Bones()) if (bone->name() == b.name) boneShape = &b;
    const Block& core = boneShape->blocks.front();
    auto* trigger = shell->AddComponent<Engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    // 0.12 in total is 0.06 on each side. The Spine's 0.5 x 0.44 x 0.3 block gets a trigger of
    // 0.62 x 0.56 x 0.42, which reaches past the front plate's outer face at 0.2.
    trigger->SetSize((core.size + Vector3(0.12f)) * s);
    trigger->SetCenter(core.center * s);
    // Front, back, left, right, then bands round the middle.
    const Vector3 half = core.size * 0.5f + Vector3(0.03f);
    struct Plate { Vector3 size, at; };
    // Places are relative to the core block's centre. A plate's middle lies 0.03 off the block's
    // face and the plate is 0.04 thick, so 0.01 of air remains between them.
    std::vector<Plate> plates = {
        {{core.size.x * 0.9f, core.size.y * 0.8f, 0.04f}, {0, 0, half.z}},
        {{core.size.x * 0.9f, core.size.y * 0.8f, 0.04f}, {0, 0, -half.z}},
        {{0.04f, core.size.y * 0.7f, core.size.z * 0.8f}, {-half.x, 0, 0}},
        {{0.04f, core.size.y * 0.7f, core.size.z * 0.8f}, {half.x, 0, 0}},
    };
    // Adds bands only when more than four pieces are wanted. Six pieces on the Spine add one band
    // 0.132 below the middle and one 0.132 above it.
    for (int i = 0; static_cast<int>(plates.size()) < o.armorPieces; ++i)
        plates.push_back({{core.size.x + 0.1f, 0.05f, core.size.z + 0.1f}, {0, (i % 2 ? 0.3f : -0.3f) * core.size.y, 0}});
    // Takes the plates from the front of the list, so the default of three gives front, back and
    // left.
    for (int i = 0; i < o.armorPieces; ++i) {
        const Plate& p = plates[static_cast<std::size_t>(i)];
        GameObject* piece = ChildNamed(shell, "Piece " + std::to_string(i + 1));
        piece->transform()->SetLocalPosition((core.center + p.at) * s);
        auto* r = piece->AddComponent<Engine::MeshRenderer>();
        // Keyed by the scaled size and not by the piece, so the equal front and back plates share
        // one mesh.
        r->SetMesh(MeshLibrary::Get(Key("Armor Plate", {p.size.x * s, p.size.y * s, p.size.z * s}),
                                    [&] { return Mesh::Box(p.size * s); }));
        r->SetSharedMaterial(MaterialLibrary::Get("Armor"));
        // Its own body, so it can come off (KnockOffArmorPiece); a trigger until then.
        auto* box = piece->AddComponent<Engine::BoxCollider>();
        box->SetSize(p.size * s);
        box->SetIsTrigger(true);
        auto* rb = piece->AddComponent<Engine::RigidBody>();
        rb->SetMass(0.3f);
        rb->SetIsKinematic(true);
        rb->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousSpeculative);
    }
}

// Reads the arguments into o and gathers their errors before failing, so a caller can learn of
// several at once. BuildRobot runs it before it touches the root.
Engine::Status ReadOptions(const Engine::Json& args, RobotOptions& o) {
    BuilderArgs a(args, "Robot", {"size", "location", "texture", "deadTexture", "color", "tag", "layer", "armor"});
    o.size = a.Number("size", 1, 0.2f, 5);
    const std::string location = a.Text("location", "Port");
    if (!IsLocationKind(location)) a.Error("location", "\"" + location + "\" is not Port, City or Airport");
    // The location only picks the default textures: "City" gives "Textures/Robot City" and
    // "Textures/Robot Dead City", and an explicit path overrides either.
    o.texture = a.Text("texture", "Textures/Robot " + location);
    o.deadTexture = a.Text("deadTexture", "Textures/Robot Dead " + location);
    o.color = a.Colour("color", Engine::Color::White());
    o.tag = a.Text("tag", "Enemy");
    o.layer = a.Integer("layer", -1, -1, 31);
    if (const Engine::Json* armor = a.Raw("armor")) {
        if (armor->is_boolean()) o.armor = armor->get<bool>();
        else if (armor->is_object()) {
            // An object switches the armour on even when it is empty, with the Spine and three
            // pieces as defaults.
            o.armor = true;
            BuilderArgs sub(*armor, "Robot", {"bone", "pieces"}, "args.armor");
            o.armorBone = sub.Text("bone", "Spine");
            o.armorPieces = sub.Integer("pieces", 3, 1, 8);
            bool known = false;
            // BuildArmor looks the bone up in the same table without checking the result, so an
            // unknown name has to be turned down here.
            for (const BoneSpec& b : Bones()) known = known || o.armorBone == b.name;
            if (!known) sub.Error("bone", "no bone named \"" + o.armorBone + "\"");
            // Carries the armour's own errors over to a, whose status decides the outcome.
            a.Merge(sub);
        } else a.Error("armor", "expected true, false or {\"bone\", \"pieces\"}");
    }
    Engine::Status st = a.status();
    if (!st) return st;
    // Loads both images now, so that a bad path fails before anything is built and BuildRobot can
    // take the values directly.
    for (const std::string* path : {&o.texture, &o.deadTexture})
        if (auto img = Textures::Load(*path); !img) return Engine::Status::Fail("Robot: " + img.error);
    return {};
}

}  // namespace

std::shared_ptr<const Engine::AnimatorController> RobotController(float size) {
    static std::map<int, std::shared_ptr<const Engine::AnimatorController>> bySize;
    // Sizes are compared in thousandths, so 1 and 1.0004 both give 1000 and share the controller
    // made first.
    const int key = static_cast<int>(std::lround(size * 1000));
    if (auto it = bySize.find(key); it != bySize.end()) return it->second;

    Engine::RobotRig rig;
    // The same rest position BuildSkeleton gives the pelvis, so clips and skeleton agree: 1.9 high
    // at size 2.
    rig.pelvisRest = Bones().front().local * size;
    auto clip = [](Engine::AnimationClip c) { return std::make_shared<const Engine::AnimationClip>(std::move(c)); };
    Engine::RobotIdleParams idle;
    // The bob is scaled with the robot, here and in the walks; the other gait values set below are
    // the same at any size.
    idle.bob *= size;
    Engine::RobotWalkParams walk1, walk2, walk3;
    walk1.bob *= size;
    // Three gaits, so a crowd does not march in step: steady, brisk, and a heavy stomp.
    walk2.cycle = 0.8f, walk2.stride = 36, walk2.armSwing = 35, walk2.bob = 0.05f * size;
    walk3.cycle = 1.2f, walk3.stride = 24, walk3.knee = 55, walk3.lean = 12, walk3.bob = 0.06f * size;
    Engine::RobotAttackParams attack1, attack2;
    attack2.bothArms = false;
    attack2.length = 1.0f;
    attack2.strikeTime = 0.5f;
    Engine::RobotGetUpParams front, back;
    back.fromFront = false;

    auto c = std::make_shared<Engine::AnimatorController>();
    c->name = "Robot";
    c->AddTrigger("Idle").AddTrigger("Walk 1").AddTrigger("Walk 2").AddTrigger("Walk 3");
    c->AddTrigger("Attack 1").AddTrigger("Attack 2").AddTrigger("Get Up Front").AddTrigger("Get Up Back");
    // Walks play at "Speed", and at 1 until it is set. Idle and the walks share one offset and the
    // attacks have another, while the get-up states read neither.
    c->AddFloat("Speed", 1).AddFloat("Idle And Walk Offset", 0).AddFloat("Attack Offset", 0);
    c->AddState("Idle", clip(Engine::RobotIdle(rig, idle))).cycleOffsetParameter = "Idle And Walk Offset";
    const Engine::RobotWalkParams* walks[] = {&walk1, &walk2, &walk3};
    for (int i = 0; i < 3; ++i) {
        auto& st = c->AddState("Walk " + std::to_string(i + 1), clip(Engine::RobotWalk(rig, *walks[i])));
        st.speedParameter = "Speed";
        st.cycleOffsetParameter = "Idle And Walk Offset";
    }
    c->AddState("Attack 1", clip(Engine::RobotAttack(rig, attack1))).cycleOffsetParameter = "Attack Offset";
    c->AddState("Attack 2", clip(Engine::RobotAttack(rig, attack2))).cycleOffsetParameter = "Attack Offset";
    c->AddState("Get Up Front", clip(Engine::RobotGetUp(rig, front)));
    c->AddState("Get Up Back", clip(Engine::RobotGetUp(rig, back)));
    c->defaultState = "Idle";
    // Each trigger has the name of its state, so one string serves as both target and condition.
    // Any state can be left this way, and firing the trigger of the state already playing does not
    // restart it.
    for (const char* s : {"Idle", "Walk 1", "Walk 2", "Walk 3", "Attack 1", "Attack 2", "Get Up Front", "Get Up Back"}) {
        auto& t = c->AddAnyStateTransition(s);
        t.conditions.push_back({s, Engine::AnimatorConditionMode::If, 0});
        t.duration = 0.15f;
        t.canTransitionToSelf = false;
    }
    // Getting up returns to Idle by itself once the clip has played through. Walks and attacks
    // have no such way out and last until another trigger fires.
    for (const char* s : {"Get Up Front", "Get Up Back"}) {
        auto& t = c->AddTransition(s, "Idle");
        t.hasExitTime = true;
        t.exitTime = 1;
        t.duration = 0.2f;
    }
    // A problem is logged but the controller is still cached and returned, so the message appears
    // once per size.
    if (std::string problem = c->Validate(); !problem.empty())
        Engine::Log::System(Engine::LogLevel::Error, "Robot animator controller: " + problem);
    return bySize[key] = c;
}

Engine::Status BuildRobot(GameObject* root, const Engine::Json& args) {
    RobotOptions o;
    // Bad options end the build here, with the root unchanged.
    if (Engine::Status st = ReadOptions(args, o); !st) return st;

    auto* skin = root->AddComponent<RobotSkin>();
    // The results are not checked because ReadOptions has already loaded these same paths.
    skin->liveTexture = Textures::Load(o.texture).value;
    skin->deadTexture = Textures::Load(o.deadTexture).value;
    skin->material()->name = "Robot " + root->name();
    skin->material()->color = o.color;
    skin->material()->mainTexture = skin->liveTexture;

    GameObject* target = ChildNamed(root, kTargetRoot);
    BuildSkeleton(target, o, false, nullptr);
    auto* animator = target->AddComponent<Engine::Animator>();
    animator->SetController(RobotController(o.size));

    GameObject* main = ChildNamed(root, kMainRoot);
    // The physical bones are kept, since the armour and the shadow below attach to them.
    std::vector<GameObject*> bones = BuildSkeleton(main, o, true, skin->material());

    // Comes after the skeleton because the shell copies the bone's pose. Bone names are unique, so
    // one match is made.
    if (o.armor)
        for (GameObject* b : bones)
            if (b->name() == o.armorBone) BuildArmor(root, o, b);

    // The shadow follows the pelvis, which the ragdoll carries when the robot is thrown.
    auto* shadow = root->AddComponent<BlobShadow>();
    shadow->follow = bones.front()->transform();
    shadow->radius = 0.6f * o.size;
    // The pelvis is the first bone, and this is its standing height above the root: 0.95 at size
    // 1.
    shadow->groundOffset = Bones().front().local.y * o.size;
    return {};
}

}  // namespace Quillo::Scripts::Game::Builders
