#pragma once
#include "platform/physics/PhysicsFixture.h"
#include "platform/rope/Rope.h"
#include "platform/rope/RopeCursor.h"
#include "platform/rope/RopeLink.h"

namespace QuilloTest {

// Ropes as the game makes them: a rope object with a cursor, and two light end bodies
// that carry the links and get hinged to what they land on.
class RopeFixture : public PhysicsFixture {
protected:
    struct RopeParts {
        Engine::Rope* rope;
        Engine::RopeCursor* cursor;
        Engine::RopeLink* first;
        Engine::RopeLink* second;
    };

    Engine::RopeLink* End(const std::string& name, const Engine::Vector3& pos, bool active) {
        auto* go = world->CreateObject(name);
        go->SetTag("End Of Rope");
        go->transform()->SetPosition(pos);
        auto* c = go->AddComponent<Engine::SphereCollider>();
        c->SetRadius(0.06f);
        auto* rb = go->AddComponent<Engine::RigidBody>();
        rb->SetMass(0.1f);
        rb->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousDynamic);
        auto* link = go->AddComponent<Engine::RopeLink>();
        // An end that has not been activated is a trigger, kinematic, and kinematic for the rope.
        c->SetIsTrigger(!active);
        rb->SetIsKinematic(!active);
        link->SetKinematicForParticles(!active);
        return link;
    }

    // The end lands on target: it is hinged to it where it sits.
    static Engine::HingeJoint* HingeTo(Engine::RopeLink* end, Engine::RigidBody* target) {
        auto* h = end->gameObject()->AddComponent<Engine::HingeJoint>();
        h->SetConnectedBody(target);
        return h;
    }

    RopeParts MakeRope(Engine::RopeLink* first, Engine::RopeLink* second, float restLength) {
        auto* go = world->CreateObject("Rope");
        auto* rope = go->AddComponent<Engine::Rope>();
        auto* cursor = go->AddComponent<Engine::RopeCursor>();
        rope->SetEnds(first, second);
        rope->SetRestLength(restLength);
        return {rope, cursor, first, second};
    }
};

}  // namespace QuilloTest
