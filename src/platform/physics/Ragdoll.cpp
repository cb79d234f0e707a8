/*
 * Turns a fixed table of body parts into a tree of game objects with colliders, rigid bodies and
 * character joints. The table lists parents before their children, and the builder relies on that
 * order, because it looks up a part's parent among the objects it has already made. A first pass
 * creates the objects and their bodies, a second hangs each part after the pelvis from its
 * parent's body, and the root is switched on last.
 */
#include "platform/physics/Ragdoll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/RigidBody.h"

namespace Engine {

const std::vector<RagdollPart>& StandardRagdollParts() {
    // A part's index is its row, so inserting or moving rows means renumbering the parent column.
    // Position plus anchor gives the joint's place in the standing pose: the left lower arm at x
    // -0.65 with anchor 0.155 puts the elbow at x -0.495.
    static const std::vector<RagdollPart> parts = {
        {"Pelvis", -1, BoxShape({0.34f, 0.2f, 0.2f}), {0, 1.0f, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"Spine", 0, BoxShape({0.34f, 0.36f, 0.2f}), {0, 1.29f, 0}, {0, -0.18f, 0}, {0, 1, 0}, {0, 0, 1}},
        {"Head", 1, SphereShape(0.12f), {0, 1.62f, 0}, {0, -0.15f, 0}, {0, 1, 0}, {0, 0, 1}},
        {"Left Upper Arm", 1, CapsuleShape(0.06f, 0.3f, 0), {-0.34f, 1.4f, 0}, {0.16f, 0, 0}, {1, 0, 0}, {0, 0, 1}},
        {"Left Lower Arm", 3, CapsuleShape(0.055f, 0.3f, 0), {-0.65f, 1.4f, 0}, {0.155f, 0, 0}, {1, 0, 0}, {0, 0, 1}},
        {"Right Upper Arm", 1, CapsuleShape(0.06f, 0.3f, 0), {0.34f, 1.4f, 0}, {-0.16f, 0, 0}, {1, 0, 0}, {0, 0, 1}},
        {"Right Lower Arm", 5, CapsuleShape(0.055f, 0.3f, 0), {0.65f, 1.4f, 0}, {-0.155f, 0, 0}, {1, 0, 0}, {0, 0, 1}},
        {"Left Upper Leg", 0, CapsuleShape(0.07f, 0.44f, 1), {-0.1f, 0.68f, 0}, {0, 0.22f, 0}, {0, 1, 0}, {1, 0, 0}},
        {"Left Lower Leg", 7, CapsuleShape(0.06f, 0.42f, 1), {-0.1f, 0.24f, 0}, {0, 0.22f, 0}, {0, 1, 0}, {1, 0, 0}},
        {"Right Upper Leg", 0, CapsuleShape(0.07f, 0.44f, 1), {0.1f, 0.68f, 0}, {0, 0.22f, 0}, {0, 1, 0}, {1, 0, 0}},
        {"Right Lower Leg", 9, CapsuleShape(0.06f, 0.42f, 1), {0.1f, 0.24f, 0}, {0, 0.22f, 0}, {0, 1, 0}, {1, 0, 0}},
    };
    return parts;
}

Ragdoll BuildRagdoll(const RagdollDesc& desc, const Vector3& position, const Quaternion& rotation, Transform* parent,
                     const char* name) {
    World& world = World::Current();
    Ragdoll r;
    // Built switched off so every body starts with its full set of colliders and settings.
    r.root = world.CreateObject(name, parent, false);
    r.root->transform()->SetPositionAndRotation(position, rotation);
    const auto& parts = StandardRagdollParts();
    std::vector<GameObject*> objects;
    for (const RagdollPart& p : parts) {
        Transform* up = p.parent < 0 ? r.root->transform() : objects[static_cast<std::size_t>(p.parent)]->transform();
        GameObject* go = world.CreateObject(p.name, up);
        // Table positions are relative to the root, not to the parent part, so the root's
        // transform converts them. With an unturned, unscaled root at the origin the head lands at
        // y 1.62, though its parent, the spine, is already at 1.29.
        go->transform()->SetPositionAndRotation(r.root->transform()->TransformPoint(p.position), rotation);
        go->SetTag("Enemy");
        objects.push_back(go);
        AddCollider(go, p.shape);
        auto* rb = go->AddComponent<RigidBody>();
        rb->SetMass(desc.massPerPart);
        rb->SetIsKinematic(desc.kinematic);
        rb->SetCollisionDetectionMode(desc.detection);
        rb->SetArticulation(r.root->GetInstanceID());
        r.bodies.push_back(rb);
    }
    // The pelvis has no parent to be joined to, so joints start at part 1.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const RagdollPart& p = parts[i];
        auto* j = objects[i]->AddComponent<CharacterJoint>();
        j->SetAnchor(p.jointAnchor);
        j->SetAxis(p.twistAxis);
        j->SetSwingAxis(p.swingAxis);
        j->SetLowTwistLimit({desc.lowTwist, 0, 0});
        j->SetHighTwistLimit({desc.highTwist, 0, 0});
        j->SetSwing1Limit({desc.swing1, 0, 0});
        j->SetSwing2Limit({desc.swing2, 0, 0});
        j->SetConnectedBody(r.bodies[static_cast<std::size_t>(p.parent)]);
        r.joints.push_back(j);
    }
    r.root->SetActive(true);
    return r;
}

}  // namespace Engine
