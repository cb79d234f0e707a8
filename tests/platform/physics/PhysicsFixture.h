/*
 * Gives physics tests a world to fill, a way to advance it and a record of the contacts that
 * occur. Tests derive from the fixture, create objects with its builders, attach a recorder where
 * they want to listen and call Steps; the recorder's lists fill up during those steps and are read
 * afterwards. The builders place an object before adding its collider and body, and the presence
 * of a body is what separates moving or kinematic objects from static ones.
 */
#pragma once
// A headless physics scene: builds bodies, steps whole fixed steps, reports what happened.
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/RigidBody.h"
#include "support/WorldFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace QuilloTest {

// Remembers every contact begin and trigger enter its object hears.
class ContactRecorder : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "ContactRecorder"; }
    // No per-frame hooks are asked for; contact callbacks arrive without them.
    unsigned WantedFrameHooks() const override { return 0; }
    void OnCollisionEnter(const Engine::Collision& c) override {
        // Name and numbers are copied out during the callback, so a record stays readable after
        // the other object is destroyed. A contact without an object is stored under an empty
        // name.
        collisions.push_back({c.gameObject ? c.gameObject->name() : "", c.relativeVelocity, c.rigidbody != nullptr,
                              c.contactCount(), Engine::Time::fixedTime()});
    }
    void OnTriggerEnter(Engine::Collider* other) override { triggers.push_back(other ? other->gameObject()->name() : ""); }

    struct Hit {
        std::string other;
        Engine::Vector3 relativeVelocity;
        bool otherHasBody;
        int contacts;
        double time;
    };
    std::vector<Hit> collisions;
    std::vector<std::string> triggers;
    int CollisionsWith(const std::string& name) const {
        int n = 0;
        for (const auto& h : collisions) n += h.other == name;
        return n;
    }
};

// False as soon as one component is NaN or infinite.
inline bool Finite(const Engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class PhysicsFixture : public WorldFixture {
protected:
    Engine::PhysicsSystem& physics() { return world->GetSystem<Engine::PhysicsSystem>(); }

    // One frame per fixed step, so n means n solver steps.
    void Steps(int n) {
        // Passing exactly the fixed step length keeps frames and solver steps one to one; a longer
        // or shorter frame time would break the step counts that the tests calculate with.
        for (int i = 0; i < n; ++i) world->Frame(Engine::Time::fixedDeltaTime());
    }
    // Steps and records the body's position after each step.
    std::vector<Engine::Vector3> Track(Engine::RigidBody* rb, int n) {
        // The first entry is the place after one step, not the starting place, and n = 0 gives an
        // empty list.
        std::vector<Engine::Vector3> out;
        for (int i = 0; i < n; ++i) {
            Steps(1);
            out.push_back(rb->transform()->position());
        }
        return out;
    }

    // A static floor whose top face is at height y.
    Engine::GameObject* Ground(float y = 0.f, const std::string& name = "Ground") {
        auto* go = world->CreateObject(name);
        // The box is 1 high and placed by its centre, half a unit below the wanted surface:
        // Ground(-50) sits at -50.5 with its top at -50.
        go->transform()->SetPosition({0, y - 0.5f, 0});
        go->AddComponent<Engine::BoxCollider>()->SetSize({100, 1, 100});
        return go;
    }
    Engine::GameObject* StaticBox(const std::string& name, const Engine::Vector3& pos, const Engine::Vector3& size,
                                  bool trigger = false) {
        // No body is added, which makes the collider static. Position is the centre and size the
        // full edge lengths.
        auto* go = world->CreateObject(name);
        go->transform()->SetPosition(pos);
        auto* c = go->AddComponent<Engine::BoxCollider>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return go;
    }
    Engine::RigidBody* Box(const std::string& name, const Engine::Vector3& pos, const Engine::Vector3& size = {1, 1, 1},
                           float mass = 1.f, bool kinematic = false) {
        auto* go = world->CreateObject(name);
        go->transform()->SetPosition(pos);
        go->AddComponent<Engine::BoxCollider>()->SetSize(size);
        auto* rb = go->AddComponent<Engine::RigidBody>();
        // Mass is set for kinematic bodies too, so it is in place when a test later turns one
        // dynamic.
        rb->SetMass(mass);
        rb->SetIsKinematic(kinematic);
        return rb;
    }
    Engine::RigidBody* Sphere(const std::string& name, const Engine::Vector3& pos, float radius = 0.5f, float mass = 1.f,
                              bool kinematic = false) {
        auto* go = world->CreateObject(name);
        go->transform()->SetPosition(pos);
        // With the default radius of 0.5 a ball rests at the same height as a default box, 0.5
        // above the floor.
        go->AddComponent<Engine::SphereCollider>()->SetRadius(radius);
        auto* rb = go->AddComponent<Engine::RigidBody>();
        rb->SetMass(mass);
        rb->SetIsKinematic(kinematic);
        return rb;
    }
    // Takes a component so that the body returned by Box or Sphere can be passed directly. Calling
    // it twice on one object adds two separate listeners.
    template <class T = ContactRecorder> T* Record(Engine::Component* on) { return on->gameObject()->AddComponent<T>(); }
    template <class T = ContactRecorder> T* Record(Engine::GameObject* on) { return on->AddComponent<T>(); }

    // Largest gap between the two sides of any of the joints.
    static float WorstJointGap(const std::vector<Engine::CharacterJoint*>& joints) {
        float worst = 0;
        // No joints give 0. A NaN gap loses the comparison inside std::max and leaves the result
        // unchanged, so a test that must rule out NaN also needs AllFinite.
        for (auto* j : joints) worst = std::max(worst, glm::length(j->worldAnchor() - j->connectedWorldAnchor()));
        return worst;
    }
    static bool AllFinite(const Engine::Ragdoll& r) {
        // Velocity is checked as well, since a bad one would spoil the position only in a later
        // step.
        for (auto* b : r.bodies)
            if (!Finite(b->transform()->position()) || !Finite(b->velocity())) return false;
        return true;
    }
};

}  // namespace QuilloTest
