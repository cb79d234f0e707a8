/*
 * Turns an attached armour plate into a free body that flies off and is later destroyed.
 */
#include "game/builders/ArmorPieces.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace Quillo::Scripts::Game::Builders {

void KnockOffArmorPiece(Engine::GameObject* piece, const Engine::Vector3& velocity, float lifetime) {
    if (!piece) return;
    auto* rb = piece->GetComponent<Engine::RigidBody>();
    // Attached means kinematic and parented; the steps below undo both, so a repeated call stops
    // here.
    if (!rb || !rb->isKinematic() || !piece->transform()->parent()) return;
    piece->transform()->SetParent(nullptr, true);
    if (auto* box = piece->GetComponent<Engine::BoxCollider>()) box->SetIsTrigger(false);
    rb->SetIsKinematic(false);
    rb->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousDynamic);
    rb->SetVelocity(velocity);
    // Spins about the horizontal axis across the flight, plus a fixed turn: velocity (1, 0, 2)
    // gives (4, 3, -2).
    rb->SetAngularVelocity({velocity.z * 2, 3, -velocity.x * 2});
    Engine::World::Current().Destroy(piece, lifetime);
}

}  // namespace Quillo::Scripts::Game::Builders
