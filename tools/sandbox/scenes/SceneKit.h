/*
 * Assembles the physical props the scenes use and offers two health checks on a ragdoll.
 * MakeRopedRagdoll combines the smaller helpers: a static box as saw, a ragdoll, one free rope end
 * hinged to the pelvis, one fixed end at the blade, and a slack rope between them. The pointers
 * handed back refer to objects created in the given world and are of use only while it keeps them.
 */
#pragma once
// Building blocks the scenes share: floors, blades, rope ends, roped ragdolls.
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/RigidBody.h"
#include "platform/rope/Rope.h"
#include "platform/rope/RopeCursor.h"
#include "platform/rope/RopeLink.h"

#include <cmath>
#include <string>

namespace Sandbox {

// No rigid body is added, so the box stays static. The size goes into the collider and not the
// transform's scale, so children such as the viewer's meshes are not stretched a second time.
inline Engine::GameObject* StaticBox(Engine::World& w, const std::string& name, const Engine::Vector3& pos,
                                     const Engine::Vector3& size) {
    auto* go = w.CreateObject(name);
    go->transform()->SetPosition(pos);
    go->AddComponent<Engine::BoxCollider>()->SetSize(size);
    return go;
}

// Centred half its thickness below zero, which puts the walking surface at y = 0.
inline Engine::GameObject* Floor(Engine::World& w) { return StaticBox(w, "Ground", {0, -0.5f, 0}, {200, 1, 200}); }

// A rope end as the game's templates make it; inactive ends are kinematic triggers.
inline Engine::RopeLink* RopeEnd(Engine::World& w, const std::string& name, const Engine::Vector3& pos, bool active) {
    auto* go = w.CreateObject(name);
    go->SetTag("End Of Rope");
    go->transform()->SetPosition(pos);
    auto* c = go->AddComponent<Engine::SphereCollider>();
    c->SetRadius(0.06f);
    auto* rb = go->AddComponent<Engine::RigidBody>();
    rb->SetMass(0.1f);
    rb->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousDynamic);
    auto* link = go->AddComponent<Engine::RopeLink>();
    // These three settings must agree: an active end is a solid, simulated body that the rope can
    // pull, an inactive one stays where it is put.
    c->SetIsTrigger(!active);
    rb->SetIsKinematic(!active);
    link->SetKinematicForParticles(!active);
    return link;
}

// A knocked-down ragdoll at origin whose pelvis is roped to a saw blade `distance` away
// along +x. The rope starts slack; shorten it with cursor->ChangeLength.
struct RopedRagdoll {
    Engine::Ragdoll ragdoll;
    Engine::GameObject* saw = nullptr;
    Engine::Rope* rope = nullptr;
    Engine::RopeCursor* cursor = nullptr;
};

inline RopedRagdoll MakeRopedRagdoll(Engine::World& w, const Engine::Vector3& origin, float distance, int index) {
    RopedRagdoll r;
    const std::string n = std::to_string(index);
    // Centred at 0.8 with a height of 1.6, the blade stands exactly on the floor when origin is at
    // y = 0.
    r.saw = StaticBox(w, "Saw " + n, origin + Engine::Vector3(distance, 0.8f, 0), {0.06f, 1.6f, 1.6f});
    r.saw->SetTag("Deadly");
    Engine::RagdollDesc desc;
    // The turn about x lays the ragdoll flat, and the 0.16 lift holds it just above the floor.
    r.ragdoll = Engine::BuildRagdoll(desc, origin + Engine::Vector3(0, 0.16f, 1.0f), Engine::EulerDegrees({-90, 0, 0}), nullptr,
                                     ("Ragdoll " + n).c_str());
    // Created at the pelvis's own position, so the hinge added next starts without a gap to close.
    auto* a = RopeEnd(w, "End A " + n, r.ragdoll.pelvis()->transform()->position(), true);
    a->gameObject()->AddComponent<Engine::HingeJoint>()->SetConnectedBody(r.ragdoll.pelvis());
    // Sits on the blade's near face, half its 0.06 thickness before the centre: x = 7.47 for a
    // distance of 7.5.
    auto* b = RopeEnd(w, "End B " + n, origin + Engine::Vector3(distance - 0.03f, 0.5f, 0), false);
    auto* go = w.CreateObject("Rope " + n);
    r.rope = go->AddComponent<Engine::Rope>();
    r.cursor = go->AddComponent<Engine::RopeCursor>();
    r.rope->SetEnds(a, b);
    // Slack only while the ends are less than 10 apart; a greater distance would start the rope
    // taut.
    r.rope->SetRestLength(10.f);
    return r;
}

// In an intact joint both anchors coincide, so the distance between them shows how far the solver
// let it stretch. Without joints the result is 0.
inline float WorstGap(const Engine::Ragdoll& r) {
    float worst = 0;
    for (auto* j : r.joints) worst = std::max(worst, glm::length(j->worldAnchor() - j->connectedWorldAnchor()));
    return worst;
}

// Catches a simulation that has blown up: a NaN or infinite coordinate in one body is enough for
// false.
inline bool Finite(const Engine::Ragdoll& r) {
    for (auto* b : r.bodies) {
        const Engine::Vector3 p = b->transform()->position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    }
    return true;
}

}  // namespace Sandbox
