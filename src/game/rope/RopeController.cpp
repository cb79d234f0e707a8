/*
 * Runs one rope from its first shot to its removal. Shoot sends out the first end and starts
 * paying out length in Update; the next shot stops that, shortens the rope and sends the second
 * end. Landings are counted in CheckIfCanActivateEndsOfRope, which activates both ends once two
 * have been reported and then raises OnConnected. Meanwhile the coroutine started by Initialize
 * removes the rope when an end vanishes or the two drift too far apart.
 */
#include "game/rope/RopeController.h"
#include "game/FrameworkNames.h"
#include "platform/assets/FieldReaders.h"
#include "game/data/GameSounds.h"
#include "framework/audio/AudioManager.h"
#include "framework/state/GameStateManager.h"
#include "framework/vibration/VibrationManager.h"
#include "game/interactables/TagController.h"
#include "game/rope/EndOfRopeController.h"
#include "platform/core/Exists.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/rope/Rope.h"
#include "platform/rope/RopeCursor.h"
#include "platform/rope/RopeLink.h"

#include <glm/geometric.hpp>

#include <set>
#include <string>
#include <utility>

namespace Quillo::Scripts::Game::Rope {

using Systems::Audio::AudioManager;
using Systems::State::GameState;
using Systems::State::GameStateManager;
using Systems::Vibration::HapticTypes;
using Systems::Vibration::VibrationManager;

const Engine::FieldTable<RopeController>& RopeController::Fields() {
    using C = RopeController;
    static const Engine::FieldTable<C> t{{"endOfRopeControllerFirst", &C::endOfRopeControllerFirst},
                                         {"endOfRopeControllerSecond", &C::endOfRopeControllerSecond},
                                         {"simulatedRope", &C::simulatedRope},
                                         {"ropeCursor", &C::ropeCursor},
                                         {"damage", &C::damage}};
    return t;
}

Engine::Transform* RopeController::SpawnTarget() const { return spawnTarget.get(); }
void RopeController::SetSpawnTarget(Engine::Transform* t) { spawnTarget = t; }
EndOfRopeController* RopeController::First() const { return endOfRopeControllerFirst.get(); }
EndOfRopeController* RopeController::Second() const { return endOfRopeControllerSecond.get(); }

void RopeController::Awake() {
    // A rope template without its ends shoots nothing; said once per template.
    for (const auto& [end, field] : {std::pair{&endOfRopeControllerFirst, "endOfRopeControllerFirst"}, {&endOfRopeControllerSecond, "endOfRopeControllerSecond"}}) {
        if (*end) continue;
        // The set is shared by all ropes and keyed by the whole message, so several copies with
        // the same type, object name and missing field log one error between them.
        static std::set<std::string> reported;
        const std::string what = std::string(TypeName()) + " on \"" + gameObject()->name() + "\": " + field + " is not set";
        if (reported.insert(what).second) Engine::Log::Error(what + "; its shots go nowhere");
    }
    // The rope runs between the two ends' links.
    if (simulatedRope && !simulatedRope->firstEnd() && endOfRopeControllerFirst && endOfRopeControllerSecond)
        simulatedRope->SetEnds(endOfRopeControllerFirst->ropeBodyLink.get(), endOfRopeControllerSecond->ropeBodyLink.get());
}

void RopeController::Initialize() {
    // Stops a watch that is already running, so a repeated call leaves one coroutine and not two.
    if (checkDistance) StopCoroutine(checkDistance);
    checkDistance = StartCoroutine(CheckDistance());
}

void RopeController::Shoot(const Engine::Vector3& direction) {
    // Vibration and sound belong to the Game state; in other states the end still flies, but
    // silently.
    if (GameStateManager::CurrentState() == GameState::Game) {
        VibrationManager::Vibrate(HapticTypes::LightImpact);
        AudioManager::PlaySfx(Data::GameSounds::ShootRopeAudio, 1);
    }
    // The count goes up before the end is checked, so a shot with a missing first end is still
    // used up and the next call goes to the second end.
    if (shooCount++ == 0) {
        if (!endOfRopeControllerFirst) return;
        endOfRopeControllerFirst->Shoot(direction);
        endOfRopeControllerFirst->ropeController = this;
        canExtended = true;
        // Pay-out lasts until this delayed call clears the flag, or until a second shot clears it
        // sooner.
        Invoke([this] { canExtended = false; }, 1.f, true);
    } else {
        // A quick second tap ends the pay-out: paying on would undo the short rest length
        // and leave the rope slack instead of yanking.
        canExtended = false;
        if (ropeCursor) ropeCursor->ChangeLength(RopeMinLength);
        if (!endOfRopeControllerSecond) return;
        endOfRopeControllerSecond->Shoot(direction);
        endOfRopeControllerSecond->ropeController = this;
    }
}

void RopeController::Update() {
    // Until the second shot (shooCount 0 or 1) the second end is carried along with the spawn
    // target. From shooCount 2 on it is left to its own flight.
    if (spawnTarget && shooCount <= 1 && Engine::Exists(endOfRopeControllerSecond)) {
        if (Engine::RigidBody* rb = endOfRopeControllerSecond->RigidBody()) rb->MovePosition(spawnTarget->position());
    }
    // Length grows with frame time, not frame count: a 0.02 s frame adds 0.02 * 20 = 0.4, so a
    // rest length of 3 becomes 3.4.
    if (canExtended && ropeCursor && simulatedRope)
        ropeCursor->ChangeLength(simulatedRope->restLength() + Engine::Time::deltaTime() * RopeExtendedSpeed);
}

Engine::Routine RopeController::CheckDistance() {
    for (;;) {
        // Tested before the distance, because the short-circuit below keeps a vanished end from
        // being dereferenced.
        const bool gone = !Engine::Exists(endOfRopeControllerFirst) || !Engine::Exists(endOfRopeControllerSecond);
        if (gone || glm::length(endOfRopeControllerFirst->transform()->position() -
                                endOfRopeControllerSecond->transform()->position()) > MaxDistance) {
            // Clears the handle first; otherwise DestroyRope would stop the very coroutine it is
            // being called from.
            checkDistance = {};
            DestroyRope();
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

void RopeController::CheckIfCanActivateEndsOfRope(Interactables::ActiveObject*) {
    // The first landing makes the count 1 and returns; the second makes it 2 and goes on. Derived
    // ropes that handle the first landing themselves must raise hitCount too, or the second
    // landing would be taken for the first.
    if (++hitCount <= 1) return;
    // Each end is told the tag type of what the opposite end holds, not of its own target.
    if (endOfRopeControllerFirst)
        endOfRopeControllerFirst->ActivateHitTarget(damage, GetConnectionObjectType(endOfRopeControllerFirst.get()));
    if (endOfRopeControllerSecond)
        endOfRopeControllerSecond->ActivateHitTarget(damage, GetConnectionObjectType(endOfRopeControllerSecond.get()));
    // Raised after both activations, so listeners see a rope whose ends have already acted on
    // their targets.
    OnConnected.Invoke(this);
}

Interactables::TagType RopeController::GetConnectionObjectType(const EndOfRopeController* endOfRopeController) const {
    // A pointer that is not the first end counts as the second, so the answer then comes from the
    // first end.
    const EndOfRopeController* other = endOfRopeController == endOfRopeControllerFirst.get() ? endOfRopeControllerSecond.get()
                                                                                               : endOfRopeControllerFirst.get();
    if (other && other->TagObject()) return other->TagObject()->TagType();
    // The other end is missing or holds nothing with a tag.
    return Interactables::TagType::Default;
}

void RopeController::Deactivate() {
    for (auto* end : {endOfRopeControllerFirst.get(), endOfRopeControllerSecond.get()}) {
        if (!end) continue;
        // Called while the end is still active, before its object is switched off.
        end->ActivatePhysic(true);
        end->gameObject()->SetActive(false);
    }
    gameObject()->SetActive(false);
}

void RopeController::DestroyRope() {
    if (isDestroyed) return;
    // Set before any teardown, so a call that comes back here during it returns at once.
    isDestroyed = true;
    if (checkDistance) StopCoroutine(checkDistance);
    checkDistance = {};
    // The ends are destroyed one by one besides the rope's own object, and one that is already
    // gone is skipped.
    for (auto& end : {endOfRopeControllerFirst, endOfRopeControllerSecond}) {
        if (!Engine::Exists(end)) continue;
        end->ActivatePhysic(true);
        Engine::Destroy(end->gameObject());
    }
    Engine::Destroy(gameObject());
}

}  // namespace Quillo::Scripts::Game::Rope
