/*
 * Finds or makes the child objects that builders fill, and puts renderers and rigid bodies on
 * objects. What ChildNamed returns can be passed straight on to Draw or Body, which add a new
 * component at each call.
 */
#include "game/builders/BuilderKit.h"

#include "game/builders/MaterialLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace Quillo::Scripts::Game::Builders {

// The first direct child that matches wins, so asking twice for one name gives the same object;
// parts that need their own object need different names.
Engine::GameObject* ChildNamed(Engine::GameObject* parent, const std::string& name) {
    for (Engine::Transform* c : parent->transform()->children())
        if (c->gameObject()->name() == name) return c->gameObject();
    return Engine::World::Current().CreateObject(name, parent->transform());
}

Engine::GameObject* ChildNamed(Engine::GameObject* parent, const std::string& name, const Engine::Vector3& local) {
    Engine::GameObject* go = ChildNamed(parent, name);
    // A child authored in the template is moved as well, so its own local position is lost.
    go->transform()->SetLocalPosition(local);
    return go;
}

Engine::MeshRenderer* Draw(Engine::GameObject* go, const Engine::Mesh* mesh, const char* material) {
    auto* r = go->AddComponent<Engine::MeshRenderer>();
    r->SetMesh(mesh);
    r->SetSharedMaterial(MaterialLibrary::Get(material));
    return r;
}

Engine::RigidBody* Body(Engine::GameObject* go, float mass, bool kinematic) {
    auto* rb = go->AddComponent<Engine::RigidBody>();
    rb->SetMass(mass);
    rb->SetIsKinematic(kinematic);
    rb->SetCollisionDetectionMode(kinematic ? Engine::CollisionDetectionMode::ContinuousSpeculative
                                            : Engine::CollisionDetectionMode::ContinuousDynamic);
    return rb;
}

}  // namespace Quillo::Scripts::Game::Builders
