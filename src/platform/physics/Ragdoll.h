#pragma once
// A humanoid ragdoll of 11 bodies (pelvis, spine, head, upper and lower arms and legs)
// joined by character joints, for physics scenes and as a starting point for robots.
#include "platform/core/Types.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

#include <vector>

namespace Engine {

class CharacterJoint;
class GameObject;
class RigidBody;
class Transform;

struct RagdollPart {
    const char* name;
    int parent;             // index of the part it hangs from, -1 for the pelvis
    ColliderShape shape;
    Vector3 position;       // standing pose, relative to the ragdoll's root
    Vector3 jointAnchor;    // in the part's own frame: where it meets its parent
    Vector3 twistAxis;
    Vector3 swingAxis;
};

struct RagdollDesc {
    float massPerPart = 1.f;
    bool kinematic = false;
    // Limits of every joint, degrees. The game's robots keep swing at 0: only twist is free.
    float lowTwist = -20.f, highTwist = 70.f;
    float swing1 = 0.f, swing2 = 0.f;
    CollisionDetectionMode detection = CollisionDetectionMode::ContinuousDynamic;
};

struct Ragdoll {
    GameObject* root = nullptr;
    std::vector<RigidBody*> bodies;       // in part order; 0 is the pelvis
    std::vector<CharacterJoint*> joints;  // part i's joint is joints[i - 1]
    RigidBody* pelvis() const { return bodies.empty() ? nullptr : bodies.front(); }
};

const std::vector<RagdollPart>& StandardRagdollParts();

// Builds the ragdoll under parent, its root at position and rotation (a root turned
// -90 degrees about x lies on its back, head towards -z).
Ragdoll BuildRagdoll(const RagdollDesc& desc, const Vector3& position, const Quaternion& rotation = Quaternion(1, 0, 0, 0),
                     Transform* parent = nullptr, const char* name = "Ragdoll");

}  // namespace Engine
