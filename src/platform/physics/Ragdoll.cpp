#include "platform/physics/Ragdoll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/RigidBody.h"

namespace Engine {

namespace {
ColliderShape Box(Vector3 size) {
    ColliderShape s;
    s.type = ColliderShape::Type::Box;
    s.size = size;
    return s;
}
ColliderShape Sphere(float r) {
    ColliderShape s;
    s.type = ColliderShape::Type::Sphere;
    s.radius = r;
    return s;
}
ColliderShape Capsule(float r, float h, int dir) {
    ColliderShape s;
    s.type = ColliderShape::Type::Capsule;
    s.radius = r;
    s.height = h;
    s.direction = dir;
    return s;
}
}  // namespace

const std::vector<RagdollPart>& StandardRagdollParts() {
    static const std::vector<RagdollPart> parts = {
        {"Pelvis", -1, Box({0.34f, 0.2f, 0.2f}), {0, 1.0f, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"Spine", 0, Box({0.34f, 0.36f, 0.2f}), {0, 1.29f, 0}, {0, -0.18f, 0}, {0, 1, 0}, {0, 0, 1}},
        {"Head", 1, Sphere(0.12f), {0, 1.62f, 0}, {0, -0.15f, 0}, {0, 1, 0}, {0, 0, 1}},
        {"Left Upper Arm", 1, Capsule(0.06f, 0.3f, 0), {-0.34f, 1.4f, 0}, {0.16f, 0, 0}, {1, 0, 0}, {0, 0, 1}},
        {"Left Lower Arm", 3, Capsule(0.055f, 0.3f, 0), {-0.65f, 1.4f, 0}, {0.155f, 0, 0}, {1, 0, 0}, {0, 0, 1}},
        {"Right Upper Arm", 1, Capsule(0.06f, 0.3f, 0), {0.34f, 1.4f, 0}, {-0.16f, 0, 0}, {1, 0, 0}, {0, 0, 1}},
        {"Right Lower Arm", 5, Capsule(0.055f, 0.3f, 0), {0.65f, 1.4f, 0}, {-0.155f, 0, 0}, {1, 0, 0}, {0, 0, 1}},
        {"Left Upper Leg", 0, Capsule(0.07f, 0.44f, 1), {-0.1f, 0.68f, 0}, {0, 0.22f, 0}, {0, 1, 0}, {1, 0, 0}},
        {"Left Lower Leg", 7, Capsule(0.06f, 0.42f, 1), {-0.1f, 0.24f, 0}, {0, 0.22f, 0}, {0, 1, 0}, {1, 0, 0}},
        {"Right Upper Leg", 0, Capsule(0.07f, 0.44f, 1), {0.1f, 0.68f, 0}, {0, 0.22f, 0}, {0, 1, 0}, {1, 0, 0}},
        {"Right Lower Leg", 9, Capsule(0.06f, 0.42f, 1), {0.1f, 0.24f, 0}, {0, 0.22f, 0}, {0, 1, 0}, {1, 0, 0}},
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
        go->transform()->SetPositionAndRotation(r.root->transform()->TransformPoint(p.position), rotation);
        go->SetTag("Enemy");
        objects.push_back(go);
        switch (p.shape.type) {
            case ColliderShape::Type::Box: go->AddComponent<BoxCollider>()->SetSize(p.shape.size); break;
            case ColliderShape::Type::Sphere: go->AddComponent<SphereCollider>()->SetRadius(p.shape.radius); break;
            case ColliderShape::Type::Capsule: {
                auto* c = go->AddComponent<CapsuleCollider>();
                c->SetRadius(p.shape.radius);
                c->SetHeight(p.shape.height);
                c->SetDirection(p.shape.direction);
                break;
            }
        }
        auto* rb = go->AddComponent<RigidBody>();
        rb->SetMass(desc.massPerPart);
        rb->SetIsKinematic(desc.kinematic);
        rb->SetCollisionDetectionMode(desc.detection);
        rb->SetArticulation(r.root->GetInstanceID());
        r.bodies.push_back(rb);
    }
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
