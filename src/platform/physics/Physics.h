#pragma once
// What the game sees of the physics world: ray casts, layers, gravity. Bullet stays inside.
#include "platform/core/Types.h"

#include <limits>
#include <vector>

namespace Engine {

class Collider;
class RigidBody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point{0.f};
    Vector3 normal{0.f};
    float distance = 0;
    Collider* collider = nullptr;     // valid until the end of the frame; keep a Ref<> beyond
    RigidBody* rigidbody = nullptr;   // the collider's body, null for a static collider
    Transform* transform = nullptr;
};

class Physics {
public:
    static constexpr int DefaultRaycastLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Closest hit along the ray within maxDistance, on the layers in layerMask.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Every hit, nearest first, against the world as the last physics step left it: bodies
    // moved by hand since then are not brought in first. For looks (shadows) that must not
    // change the simulation: bringing poses in mid-frame reorders the broadphase's pairs.
    // Its hits come from exact ray tests against boxes, spheres and capsules (Bullet's
    // iterative cast, which the other queries keep, stops up to 1 cm short of a surface).
    static std::vector<RaycastHit> RaycastAllAsStepped(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                       int layerMask, QueryTriggerInteraction q);

    // Whether ray casts report triggers when the query says UseGlobal (true by default).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    // The layer collision matrix: objects on ignored layer pairs pass through each other.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace Engine
