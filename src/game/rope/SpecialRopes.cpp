/*
 * Gives ropes and their ends elemental behaviour on top of the plain rope. Each special rope
 * overrides the landing callback: the first landing is counted and handled here, while later ones
 * go to the base class, which activates both ends. Fire and electric ropes also watch the enemy
 * they first hit, remove themselves after it dies, and may set off one explosion once connected.
 * The special ends repeat their element on whatever they hold when the base activates them, and
 * show their own hit effect.
 */
#include "game/rope/SpecialRopes.h"
#include "game/enemy/EnemyController.h"
#include "game/interactables/BodyController.h"
#include "game/obstacles/GasBottleController.h"
#include "game/obstacles/TrampolineController.h"
#include "platform/core/Exists.h"
#include "game/vfx/VfxManager.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"

#include <glm/geometric.hpp>

namespace Quillo::Scripts::Game::Rope {
namespace {

// Null for a null object as well as for one that is not a body part, so callers need just one
// check.
Interactables::BodyController* PartOf(Interactables::ActiveObject* activeObject) {
    return dynamic_cast<Interactables::BodyController*>(activeObject);
}

Enemy::EnemyController* EnemyOf(Interactables::ActiveObject* activeObject) {
    Interactables::BodyController* part = PartOf(activeObject);
    return part ? part->EnemyController() : nullptr;
}

bool IsGasBottle(Interactables::ActiveObject* activeObject) {
    return activeObject && activeObject->gameObject()->GetComponent<Obstacles::GasBottleController>();
}

// A gas bottle lights as soon as the first end is in it, before the rope connects.
void LightBottleAtOnce(RopeController& rope, Interactables::ActiveObject* activeObject) {
    // The base class activates this end again when the rope connects. Until the second end holds
    // something tagged, the type passed here is Default.
    if (!IsGasBottle(activeObject) || !rope.First()) return;
    rope.First()->ActivateHitTarget(rope.damage, rope.GetConnectionObjectType(rope.First()));
}

// Where an end landed: the robot part it holds, else the tesla coil it sits on.
struct Landing {
    Interactables::BodyController* part = nullptr;
    Obstacles::Tesla* tesla = nullptr;
};

Landing LandingOf(const EndOfRopeController* end) {
    Landing l;
    if (!end) return l;
    // An active object takes precedence: if it is not a body part both members stay null, and the
    // static transform is not looked at.
    if (end->ActiveObject()) {
        l.part = PartOf(end->ActiveObject());
    } else if (Engine::Transform* on = end->StaticObjectTransform()) {
        l.tesla = on->gameObject()->GetComponentInParent<Obstacles::Tesla>();
    }
    return l;
}

// Asks for an enemy behind the part as well, so a part without a controller does not count as
// living.
bool LivingPart(const Landing& l) { return l.part && l.part->EnemyController() && !l.part->EnemyController()->IsDead(); }

template <class C>
const Engine::FieldTable<C>& ElementFields() {
    // The base rope's fields plus the explosion object. Being a template, it holds a separate
    // table for each rope type, whose member pointers belong to that type.
    static const Engine::FieldTable<C> t{RopeController::Fields(), {{"explosion", &C::explosion}}};
    return t;
}

// A derived rope or end keeps its base's editor fields.
template <class C, class B>
const Engine::FieldTable<C>& Inherited(const Engine::FieldTable<B>& base) {
    static const Engine::FieldTable<C> t{base, {}};
    return t;
}

}  // namespace

// ---- fire and electric ----

void ElementRope::CheckIfCanActivateEndsOfRope(Interactables::ActiveObject* activeObject) {
    // The base is not called for the first landing, so the count is raised here. The second
    // landing then takes it from 1 to 2 inside the base and passes its guard; without this step
    // the rope would need a third landing to connect.
    if (hitCount == 0) {
        ++hitCount;
        FirstLanding(activeObject);
        return;
    }
    // The plain rope's connection: both ends activate and the rope joins the connected ones.
    RopeController::CheckIfCanActivateEndsOfRope(activeObject);
    // Activating the ends or telling the OnConnected listeners may have destroyed the rope, in
    // which case no element effect should start.
    if (hitCount >= 2 && !isDestroyed) Connected();
}

void ElementRope::Watch(Enemy::EnemyController* enemy) {
    if (!enemy) return;
    enemyController = enemy;
    // The key made from this rope and EnemyDie is what lets the handler be removed later, so Add
    // and Remove must build it the same way. The lambda holds a Ref and tests it, so a call that
    // arrives after the rope is gone does nothing.
    enemy->EnemyDieAction.Add(Engine::HandlerKey::Of(this, &ElementRope::EnemyDie),
                              [self = Engine::Ref<ElementRope>(this)](Enemy::EnemyController* e) {
                                  if (self) self->EnemyDie(e);
                              });
    // Tells OnDestroy that the enemy has a death timer to be called off.
    timerActivated = true;
}

void ElementRope::EnemyDie(Enemy::EnemyController* enemy) {
    if (!enemy) return;
    enemy->EnemyDieAction.Remove(Engine::HandlerKey::Of(this, &ElementRope::EnemyDie));
    // Removal goes through a coroutine that waits a frame, so the rope is not torn down inside the
    // enemy's own death event.
    StartCoroutine(RemoveRope());
}

Engine::Routine ElementRope::RemoveRope() {
    co_await Engine::NextFrame{};
    DestroyRope();
}

void ElementRope::OnDestroy() {
    // The element's death timer this rope started goes with it.
    if (Enemy::EnemyController* enemy = enemyController.get()) {
        // Unsubscribes here too, for a rope that goes before its enemy does.
        enemy->EnemyDieAction.Remove(Engine::HandlerKey::Of(this, &ElementRope::EnemyDie));
        if (timerActivated) enemy->DeactivateTimerForDieFromFireOrElectric();
    }
}

void ElementRope::FindExplosion() {
    // An object set in the editor wins; the child named "Explosion" is just the fallback.
    if (explosion) return;
    if (Engine::Transform* t = transform()->Find("Explosion")) explosion = t->gameObject();
}

Engine::Routine ElementRope::Explode(Engine::Vector3 position, bool electric) {
    // One blast per rope: the flag is set before the first wait, so a second coroutine ends here
    // even while the first is still running.
    if (exploded) co_return;
    exploded = true;
    FindExplosion();
    if (electric) Vfx::VfxManager::ExplosionElectric(position);
    else Vfx::VfxManager::ExplosionFire(position);
    // The visual effect has already played by now; without the object, only the part that does
    // harm is left out.
    if (!explosion) {
        Engine::Log::Error(std::string(TypeName()) + " on \"" + gameObject()->Path() +
                           "\": explosion is not set and there is no \"Explosion\" child; the blast hurts nothing");
        co_return;
    }
    // Moved before it is switched on, so it does not become active at its old place.
    explosion->transform()->SetPosition(position);
    explosion->SetActive(true);
    // Keeps the object active across two physics steps, so the simulation gets to see it before it
    // is switched off.
    co_await Engine::FixedStep{};
    co_await Engine::FixedStep{};
    // Checked again because the object may have been destroyed during the waits.
    if (explosion) explosion->SetActive(false);
}

const Engine::FieldTable<SpecialRopeFire>& SpecialRopeFire::Fields() { return ElementFields<SpecialRopeFire>(); }

void SpecialRopeFire::FirstLanding(Interactables::ActiveObject* activeObject) {
    // A bottle has no enemy to watch, so this path sets up no death handler and no timer.
    if (IsGasBottle(activeObject)) {
        LightBottleAtOnce(*this, activeObject);
        return;
    }
    if (Enemy::EnemyController* enemy = EnemyOf(activeObject)) {
        enemy->ActivateFire();
        Watch(enemy);
    }
}

void SpecialRopeFire::Connected() {
    // One living enemy on either end is enough to start the watch; two plain targets never
    // explode.
    if (LivingPart(LandingOf(First())) || LivingPart(LandingOf(Second()))) StartCoroutine(CheckDistanceForBigExplosion());
}

Engine::Routine SpecialRopeFire::CheckDistanceForBigExplosion() {
    while (true) {
        EndOfRopeController* a = First();
        EndOfRopeController* b = Second();
        // Both ends are checked again every frame, before their transforms are read, since either
        // may vanish between frames.
        if (!Engine::Exists(endOfRopeControllerFirst) || !Engine::Exists(endOfRopeControllerSecond)) co_return;
        const Engine::Vector3 pa = a->transform()->position(), pb = b->transform()->position();
        if (glm::distance(pa, pb) < BigExplosionDistance) {
            // The blast is centred halfway between the ends: with ends at x = 2 and x = 4, it sits
            // at x = 3. It runs as its own coroutine, and this watch ends.
            StartCoroutine(Explode((pa + pb) * 0.5f, false));
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

const Engine::FieldTable<SpecialRopeElectric>& SpecialRopeElectric::Fields() { return ElementFields<SpecialRopeElectric>(); }

void SpecialRopeElectric::FirstLanding(Interactables::ActiveObject* activeObject) {
    if (Enemy::EnemyController* enemy = EnemyOf(activeObject)) {
        enemy->ActivateElectric();
        Watch(enemy);
    }
}

void SpecialRopeElectric::Connected() {
    // The cases are tried in order. A living part on one end and a tesla on the other explode at
    // the tesla's end. Failing that, parts of two different enemies pass the current to both. Two
    // parts of the same enemy fall through and add nothing.
    const Landing a = LandingOf(First()), b = LandingOf(Second());
    if (LivingPart(a) && b.tesla) {
        StartCoroutine(Explode(Second()->transform()->position(), true));
    } else if (LivingPart(b) && a.tesla) {
        StartCoroutine(Explode(First()->transform()->position(), true));
    } else if (a.part && b.part && a.part->EnemyController() && b.part->EnemyController() &&
               a.part->EnemyController() != b.part->EnemyController()) {
        a.part->EnemyController()->ConnectWithElectricity(Interactables::TagType::Default);
        b.part->EnemyController()->ConnectWithElectricity(Interactables::TagType::Default);
    }
}

// ---- ice and dart ----

void SpecialRopeIce::CheckIfCanActivateEndsOfRope(Interactables::ActiveObject* activeObject) {
    // Counts the first landing itself, as ElementRope does, so that the base connects on the
    // second. There is no death watch here, so the enemy's death does not remove the rope through
    // this class.
    if (hitCount == 0) {
        ++hitCount;
        if (Enemy::EnemyController* enemy = EnemyOf(activeObject)) {
            enemy->ActivateIce();
            if (EndOfRopeController* first = First())
                if (auto* hinge = first->gameObject()->GetComponent<Engine::HingeJoint>()) hinge->SetConnectedBody(enemy->MainRigidBody());
        }
        return;
    }
    RopeController::CheckIfCanActivateEndsOfRope(activeObject);
}

void SpecialRopeDart::CheckIfCanActivateEndsOfRope(Interactables::ActiveObject* activeObject) {
    // Only a gas bottle reacts to the first landing; other targets wait until the rope connects.
    if (hitCount == 0) {
        ++hitCount;
        LightBottleAtOnce(*this, activeObject);
        return;
    }
    RopeController::CheckIfCanActivateEndsOfRope(activeObject);
}

// ---- the ends ----

void EndOfSpecialRopeFire::ActivateHitTarget(int damage, Interactables::TagType tagType) {
    // The base acts first and may destroy what the end holds, hence the Exists check before the
    // enemy is looked up. An enemy already lit by the first landing gets ActivateFire again here.
    EndOfRopeController::ActivateHitTarget(damage, tagType);
    if (!Engine::Exists(activeObject)) return;
    if (Enemy::EnemyController* enemy = EnemyOf(activeObject.get())) enemy->ActivateFire();
}

void EndOfSpecialRopeFire::ShowHitVFX(const Engine::Vector3& position) { Vfx::VfxManager::HitFire(position); }

void EndOfSpecialRopeElectric::ActivateHitTarget(int damage, Interactables::TagType tagType) {
    EndOfRopeController::ActivateHitTarget(damage, tagType);
    // Guards against a target that the base activation has just removed.
    if (!Engine::Exists(activeObject)) return;
    if (Enemy::EnemyController* enemy = EnemyOf(activeObject.get())) enemy->ActivateElectric();
}

void EndOfSpecialRopeElectric::ShowHitVFX(const Engine::Vector3& position) { Vfx::VfxManager::HitElectric(position); }

void EndOfSpecialRopeIce::ActivateHitTarget(int damage, Interactables::TagType tagType) {
    EndOfRopeController::ActivateHitTarget(damage, tagType);
    if (!Engine::Exists(activeObject)) return;
    Enemy::EnemyController* enemy = EnemyOf(activeObject.get());
    if (!enemy) return;
    // Must come before the hinge is moved, as the main body is the one to hold once the robot is
    // frozen.
    enemy->ActivateIce();
    // The frozen robot is one block now: the end holds that block, not a part that lost its body.
    if (auto* hinge = gameObject()->GetComponent<Engine::HingeJoint>()) hinge->SetConnectedBody(enemy->MainRigidBody());
}

void EndOfSpecialRopeIce::ShowHitVFX(const Engine::Vector3& position) { Vfx::VfxManager::HitIce(position); }

void RegisterSpecialRopeComponents() {
    // Registers on the first call only; later calls find the static already set.
    static const bool once = [] {
        using Engine::ComponentRegistry;
        // Fire and electric ropes use the table with the extra explosion field. The other ropes
        // and the ends add no fields and get their base's table rebuilt for their own type.
        ComponentRegistry::Register<SpecialRopeFire>("SpecialRopeFire").WithFields(SpecialRopeFire::Fields());
        ComponentRegistry::Register<SpecialRopeElectric>("SpecialRopeElectric").WithFields(SpecialRopeElectric::Fields());
        ComponentRegistry::Register<SpecialRopeIce>("SpecialRopeIce").WithFields(Inherited<SpecialRopeIce>(RopeController::Fields()));
        ComponentRegistry::Register<SpecialRopeDart>("SpecialRopeDart").WithFields(Inherited<SpecialRopeDart>(RopeController::Fields()));
        ComponentRegistry::Register<EndOfSpecialRopeFire>("EndOfSpecialRopeFire")
            .WithFields(Inherited<EndOfSpecialRopeFire>(EndOfRopeController::Fields()));
        ComponentRegistry::Register<EndOfSpecialRopeElectric>("EndOfSpecialRopeElectric")
            .WithFields(Inherited<EndOfSpecialRopeElectric>(EndOfRopeController::Fields()));
        ComponentRegistry::Register<EndOfSpecialRopeIce>("EndOfSpecialRopeIce").WithFields(Inherited<EndOfSpecialRopeIce>(EndOfRopeController::Fields()));
        ComponentRegistry::Register<EndOfSpecialRopeDart>("EndOfSpecialRopeDart")
            .WithFields(Inherited<EndOfSpecialRopeDart>(EndOfRopeController::Fields()));
        return true;
    }();
    (void)once;
}

}  // namespace Quillo::Scripts::Game::Rope
