/*
 * Runs the catapult's firing loop and the life of each shot. Activate starts or stops a coroutine
 * that places a shot in the cup and queues Launch, which plays only the effect, the sound and the
 * arm's swing. The shot is not pushed by the catapult: CoreController times its own wait, detaches
 * itself and flies. The two sides meet only because LaunchDelay and WaitTime are both 3 seconds,
 * so they have to be changed together.
 */
#include "game/obstacles/CatapultController.h"
#include "platform/assets/FieldReaders.h"
#include "game/data/GameSounds.h"
#include "framework/audio/AudioManager.h"
#include "game/managers/GameDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/Tweens.h"

namespace Quillo::Scripts::Game::Obstacles {

const Engine::FieldTable<CatapultController>& CatapultController::Fields() {
    using C = CatapultController;
    static const Engine::FieldTable<C> t{{"coreTemplate", &C::coreTemplate}, {"spawnTarget", &C::spawnTarget}, {"vfx", &C::vfx}};
    return t;
}

void CatapultController::Awake() {
    if (!spawnTarget) spawnTarget = transform()->Find("Spawn Target");
    arm = transform()->Find("Arm");
}

void CatapultController::Activate(bool isActive) {
    // Any running loop is stopped first, so a repeated activation restarts the cycle instead of
    // running two loops side by side. A Launch already queued stays queued; OnDisable is what
    // cancels it.
    if (shootRoutine) StopCoroutine(shootRoutine);
    shootRoutine = {};
    if (!isActive) return;
    // A machine without its shot or where to put it is reported once and stays still.
    if (!coreTemplate || !spawnTarget) {
        if (!reported)
            Engine::Log::Error("CatapultController on \"" + gameObject()->Path() + "\": " +
                               (!coreTemplate ? "coreTemplate is not set" : "spawnTarget is not set and there is no \"Spawn Target\" child") +
                               "; it does not shoot");
        reported = true;
        return;
    }
    shootRoutine = StartCoroutine(Shooting());
}

Engine::Routine CatapultController::Shooting() {
    co_await Engine::NextFrame{};
    while (true) {
        if (!spawnTarget) co_return;
        // The shot is made a child of the spawn target, so it follows the cup until it detaches
        // itself.
        Engine::Instantiate(*coreTemplate, spawnTarget->position(), spawnTarget->rotation(), spawnTarget.get());
        // Shots appear at 0, 4 and 8 seconds and launch at 3, 7 and 11. The delay is shorter than
        // the interval, so each launch comes before the next shot is placed.
        Invoke([this] { Launch(); }, LaunchDelay, true);
        co_await Engine::Seconds{ShotInterval};
    }
}

void CatapultController::Launch() {
    if (vfx) {
        vfx->Stop();
        vfx->Play();
    }
    Vantor::Scripts::Systems::Audio::AudioManager::PlaySfx(Data::GameSounds::CatapultAudio, 1);
    // The arm whips forward and settles back, so the throw reads from afar.
    if (arm) {
        // A swing still running is ended before a new one starts, so two do not fight over the
        // arm. SetTarget below ties the whole sequence to the arm, which is how this call finds
        // it.
        Engine::Tweens::Kill(arm.get());
        auto throwArm = Engine::Tweens::NewSequence();
        throwArm.Append(Engine::Tweens::LocalRotate(arm.get(), Engine::Vector3(70, 0, 0), 0.12f).SetEase(Engine::Ease::OutQuad));
        throwArm.Append(Engine::Tweens::LocalRotate(arm.get(), Engine::Vector3(0, 0, 0), 0.9f).SetEase(Engine::Ease::InOutSine));
        throwArm.SetTarget(arm.get());
    }
}

void CatapultController::OnDisable() {
    shootRoutine = {};
    CancelInvoke();
}

const Engine::FieldTable<CoreController>& CoreController::Fields() {
    static const Engine::FieldTable<CoreController> t{{"rigidBody", &CoreController::rigidBody}};
    return t;
}

void CoreController::Awake() {
    if (!rigidBody) rigidBody = gameObject()->GetComponent<Engine::RigidBody>();
    // Starts at zero size and grows to full size in 0.3 seconds, well within the wait.
    transform()->SetLocalScale(Engine::Vector3(0));
    Engine::Tweens::Scale(transform(), 1.f, 0.3f).SetEase(Engine::Ease::OutBack);
    Invoke(
        [this] {
            canMove = true;
            // In flight it is its own: the catapult's cup no longer carries it.
            transform()->SetParent(nullptr, true);
            // Queued only at release, so flight time counts from there: the shot lives 3 + 1.5 =
            // 4.5 seconds and covers 15 * 1.5 = 22.5 units.
            Invoke(
                [this] {
                    // Ropes are let go while the shot still exists, before it is destroyed.
                    DeactivateRopes();
                    world()->Destroy(gameObject());
                },
                FlightTime, true);
        },
        WaitTime, true);
}

void CoreController::FixedUpdate() {
    if (!canMove) return;
    const Engine::Vector3 next = (rigidBody ? rigidBody->position() : transform()->position()) +
                                 transform()->forward() * Engine::Time::fixedDeltaTime() * MoveSpeed;
    // With a body the move goes through physics; the transform is set directly only when there is
    // none.
    if (rigidBody) rigidBody->MovePosition(next);
    else transform()->SetPosition(next);
}

}  // namespace Quillo::Scripts::Game::Obstacles
