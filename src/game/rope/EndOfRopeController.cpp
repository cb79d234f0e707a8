/*
 * Carries one end of a rope from the shot to its landing, then joins it to what it hit. Shoot
 * starts Flight, which moves the body in fixed steps and calls CheckTrigger before each move. A
 * hit parents the end to the target and tells the RopeController, while a flight that hits nothing
 * has the rope destroyed. ActivateHitTarget later swaps the parenting for a hinge and lets physics
 * move the end. canTriggered is set when a flight starts and cleared on landing, which is how
 * Flight learns that it is over.
 */
#include "game/rope/EndOfRopeController.h"
#include "game/FrameworkNames.h"
#include "platform/assets/FieldReaders.h"
#include "game/data/GameSounds.h"
#include "framework/audio/AudioManager.h"
#include "framework/vibration/VibrationManager.h"
#include "game/data/GameSounds.h"
#include "game/interactables/ActiveObject.h"
#include "game/interactables/InteractableObject.h"
#include "game/managers/GameDataManager.h"
#include "game/interactables/TagController.h"
#include "platform/core/Exists.h"
#include "game/rope/RopeController.h"
#include "game/vfx/VfxManager.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/rope/RopeLink.h"

#include <glm/geometric.hpp>

namespace Quillo::Scripts::Game::Rope {

using Systems::Audio::AudioManager;
using Systems::Vibration::HapticTypes;
using Systems::Vibration::VibrationManager;

namespace {
// Levels up to and including 2; only on these is OnLessonLanding raised.
bool IsLessonLevel() { return Managers::GameDataManager::CurrentLevel() <= 2; }
}  // namespace

const Engine::FieldTable<EndOfRopeController>& EndOfRopeController::Fields() {
    using C = EndOfRopeController;
    static const Engine::FieldTable<C> t{
        {"sphereCollider", &C::sphereCollider}, {"rigidBody", &C::rigidBody}, {"ropeBodyLink", &C::ropeBodyLink}};
    return t;
}

Interactables::ActiveObject* EndOfRopeController::ActiveObject() const { return activeObject.get(); }
Interactables::TagController* EndOfRopeController::TagObject() const { return tagObject.get(); }
Engine::Transform* EndOfRopeController::StaticObjectTransform() const { return staticObjectTransform.get(); }
Engine::RigidBody* EndOfRopeController::RigidBody() const { return rigidBody.get(); }

void EndOfRopeController::Awake() {
    // Small and fast once it is dynamic: swept collision keeps it out of thin blades.
    if (rigidBody) rigidBody->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousDynamic);
}

void EndOfRopeController::Shoot(const Engine::Vector3& direction) {
    // A direction of almost no length cannot be normalized without dividing by about zero, so it
    // falls back to +Z.
    Engine::Vector3 dir = glm::length(direction) > 1e-6f ? glm::normalize(direction) : Engine::Vector3(0, 0, 1);
    transform()->LookAt(transform()->position() + dir);
    // A new shot replaces a flight still under way; otherwise two routines would move the same
    // body.
    if (flightRoutine) StopCoroutine(flightRoutine);
    flightRoutine = StartCoroutine(Flight(dir));
}

Engine::Routine EndOfRopeController::Flight(Engine::Vector3 direction) {
    canTriggered = true;
    float timer = 0;
    // The timer runs at double speed, so a flight lasts half a second of fixed time. With a fixed
    // step of 0.02 each pass adds 0.04, which makes about 25 steps and a reach of about half of
    // Force.
    while (timer < 1.f) {
        co_await Engine::FixedStep{};
        const float dt = Engine::Time::fixedDeltaTime();
        timer += 2.f * dt;
        const float step = dt * Force;
        // Tested before the move, while the body still stands at the start of this step.
        CheckTrigger(step, direction);
        if (!canTriggered) co_return;  // landed
        if (rigidBody) rigidBody->MovePosition(rigidBody->position() + step * direction);
    }
    flightRoutine = {};
    if (Engine::Exists(ropeController) && canTriggered) {
        canTriggered = false;
        // The rope leaves at the end of the frame; its listeners still hear of the miss.
        RopeController* rope = ropeController.get();
        rope->DestroyRope();
        if (IsLessonLevel()) rope->OnLessonLanding.Invoke("");
    }
}

void EndOfRopeController::CheckTrigger(float step, const Engine::Vector3& direction) {
    if (!canTriggered || !rigidBody) return;
    // Every hit along the ray, so neither this end's own sphere nor another rope's end
    // (ends never land on ends) hides a target just behind it.
    const Engine::Vector3 origin = rigidBody->position();
    Engine::RaycastHit found;
    bool any = false;
    // The ray is twice as long as the coming move: a step of 0.3 looks 0.6 ahead. Rays of
    // successive steps overlap, leaving no gap between them.
    for (const Engine::RaycastHit& h : Engine::Physics::RaycastAll(origin, direction, 2.f * step)) {
        if (!h.transform || h.transform->gameObject() == gameObject()) continue;
        if (h.transform->gameObject()->CompareTag(Interactables::Tags::EndOfRope)) continue;
        if (!Engine::Exists(h.transform)) continue;
        found = h;
        any = true;
        break;
    }
    if (!any) return;

    VibrationManager::Vibrate(HapticTypes::LightImpact);
    AudioManager::PlaySfx(Data::GameSounds::RopeConnectAudio, 1);
    ShowHitVFX(found.point);

    // Flight itself is the caller here. Clearing canTriggered makes it return right after this
    // call, before it can move the body past the hit point.
    if (flightRoutine) StopCoroutine(flightRoutine);
    flightRoutine = {};
    canTriggered = false;
    rigidBody->SetVelocity(rigidBody->velocity() * 0.5f);

    Engine::GameObject* hitObject = found.transform->gameObject();
    // Body and transform are both placed before the parenting, which keeps the world position: the
    // end then stays fixed to the target at the hit point.
    rigidBody->SetPosition(found.point);
    transform()->SetPosition(found.point);
    transform()->SetParent(found.transform, true);

    // Both lookups climb the parents, since the collider that was hit may sit on a child of the
    // object that carries the component.
    activeObject = hitObject->GetComponentInParent<Interactables::ActiveObject>();
    tagObject = hitObject->GetComponentInParent<Interactables::TagController>();
    if (activeObject) {
        const bool deadEnemy = activeObject->BelongsToDeadEnemy();
        if (hitObject->CompareTag(Interactables::Tags::Enemy) && !deadEnemy)
            AudioManager::PlaySfx(Data::GameSounds::RobotCollision, 1);
        activeObject->AddEndOfRopeController(this);
    } else {
        // Filled only when no ActiveObject was found, so a landing sets either activeObject or
        // this.
        staticObjectTransform = found.transform;
    }

    const std::string hitTag = hitObject->tag();
    if (Engine::Exists(ropeController)) ropeController->CheckIfCanActivateEndsOfRope(activeObject.get());
    if (IsLessonLevel()) StartCoroutine(TellShooterNextFrame(hitTag));
}

// Takes the tag by value because the routine outlives the caller's string. The rope is looked up
// only after the wait, since it may be gone by then.
Engine::Routine EndOfRopeController::TellShooterNextFrame(std::string tag) {
    co_await Engine::NextFrame{};
    if (RopeController* rope = ropeController.get()) rope->OnLessonLanding.Invoke(tag);
}

void EndOfRopeController::ActivateHitTarget(int damage, Interactables::TagType tagType) {
    // An end that landed on something static has no activeObject and stops here, still parented
    // and not activated.
    if (!Engine::Exists(activeObject)) return;
    activeObject->Activate(damage, tagType);
    // Activate may take this rope away (armour does); a doomed end gets no hinge.
    if (!Engine::Exists(activeObject) || !Engine::Exists(this)) return;
    if (auto* marker = activeObject->gameObject()->GetComponent<Interactables::InteractableObject>()) marker->Interact();

    IsActivated = true;
    // From here the hinge, not the hierarchy, ties the end to its target, so it leaves the parent
    // but keeps its world position.
    transform()->SetParent(nullptr, true);
    Engine::RigidBody* target = activeObject->gameObject()->GetComponentInParent<Engine::RigidBody>();
    auto* hinge = gameObject()->AddComponent<Engine::HingeJoint>();
    hinge->SetConnectedBody(target);
    // Last, so that the end turns dynamic only once its hinge is connected.
    ActivatePhysic(false);
}

// The flag reads in reverse: true makes the end a kinematic trigger, false a solid body moved by
// physics. Collider, body and rope particles switch together so that the end and its rope stay in
// the same mode.
void EndOfRopeController::ActivatePhysic(bool isInActive) {
    if (sphereCollider) sphereCollider->SetIsTrigger(isInActive);
    if (rigidBody) rigidBody->SetIsKinematic(isInActive);
    if (ropeBodyLink) ropeBodyLink->SetKinematicForParticles(isInActive);
}

void EndOfRopeController::DestroyTarget() {
    if (ropeController) ropeController->DestroyRope();
}

void EndOfRopeController::ShowHitVFX(const Engine::Vector3& position) {
    Vfx::VfxManager::Hit(position);
}

// Undoes Activate only for an end that got through ActivateHitTarget; one that merely landed
// leaves its target alone.
void EndOfRopeController::OnDisable() {
    if (IsActivated && activeObject) activeObject->Deactivate();
}

}  // namespace Quillo::Scripts::Game::Rope
