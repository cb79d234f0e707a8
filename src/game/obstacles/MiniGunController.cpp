/*
 * Fires timed volleys of bullets from a coroutine while the gun is switched on, and moves each
 * bullet until it hits something or has flown its range. Activate starts or stops Shooting, which
 * copies bulletTemplate at each spawn target and keeps the copies in bullets. Switching off or
 * disabling the gun destroys those still in flight; otherwise each BulletController ends its own
 * object.
 */
#include "game/obstacles/MiniGunController.h"
#include "platform/assets/FieldReaders.h"
#include "game/data/GameSounds.h"
#include "framework/audio/AudioManager.h"
#include "game/interactables/TagType.h"
#include "game/managers/GameDataManager.h"
#include "platform/core/Exists.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

namespace Quillo::Scripts::Game::Obstacles {

const Engine::FieldTable<MiniGunController>& MiniGunController::Fields() {
    using C = MiniGunController;
    static const Engine::FieldTable<C> t{{"bulletTemplate", &C::bulletTemplate}, {"spawnTargets", &C::spawnTargets}, {"muzzle", &C::muzzle}};
    return t;
}

void MiniGunController::Awake() {
    if (!muzzle) muzzle = transform()->Find("Muzzle");
    if (spawnTargets.empty() && muzzle)
        for (Engine::Transform* child : muzzle->children())
            if (child->gameObject()->name().rfind("Spawn Target", 0) == 0) spawnTargets.push_back(child);
}

void MiniGunController::Activate(bool isActive) {
    // Any running burst is stopped first, so a second Activate(true) starts the burst afresh
    // instead of running two at once. Bullets already in flight stay.
    if (shootRoutine) StopCoroutine(shootRoutine);
    shootRoutine = {};
    if (!isActive) {
        ClearBullets();
        return;
    }
    if (!bulletTemplate || spawnTargets.empty()) {
        // Logged once per gun, however often its platform switches on.
        if (!reported)
            Engine::Log::Error("MiniGunController on \"" + gameObject()->Path() + "\": " +
                               (!bulletTemplate ? "bulletTemplate is not set" : "spawnTargets is empty and the muzzle has no \"Spawn Target\" children") +
                               "; it does not shoot");
        reported = true;
        return;
    }
    shootRoutine = StartCoroutine(Shooting());
}

Engine::Routine MiniGunController::Shooting() {
    co_await Engine::NextFrame{};
    while (true) {
        Vantor::Scripts::Systems::Audio::AudioManager::PlaySfx(Data::GameSounds::MachineGunAudio, 1);
        // 3600 degrees in 1.5 s is ten turns, ending together with the 30 volleys of 0.05 s.
        if (muzzle) Engine::Tweens::LocalRotate(muzzle.get(), Engine::Vector3(0, 0, 3600), 1.5f, Engine::RotateMode::LocalAxisAdd).SetEase(Engine::Ease::Linear);
        // Volleys keep to their times on the burst's own clock, so a frame rate that is no
        // multiple of 20 a second neither slows the burst nor drops a volley.
        const double start = Engine::Time::time();
        // Volley v is due at v * 0.05 s, the last at 1.45 s. After a long frame the overdue
        // volleys leave together: a 0.2 s hitch before volley 1 releases volleys 1 to 4 in one
        // frame. The 1e-4 keeps rounding from pushing a volley to the next frame.
        for (int v = 0; v < Volleys; ++v) {
            while (Engine::Time::time() - start < v * VolleyInterval - 1e-4) co_await Engine::NextFrame{};
            // Bullets that are gone are dropped before each volley, so the list does not grow with
            // the whole time the gun is on.
            std::erase_if(bullets, [](const Engine::Ref<Engine::GameObject>& b) { return !b; });
            for (const auto& target : spawnTargets)
                if (target) bullets.push_back(Engine::Instantiate(*bulletTemplate, target->position(), target->rotation()));
        }
        while (Engine::Time::time() - start < Volleys * VolleyInterval - 1e-4) co_await Engine::NextFrame{};
        if (muzzle) Engine::Tweens::LocalRotate(muzzle.get(), Engine::Vector3(0, 0, 360), 1.0f, Engine::RotateMode::LocalAxisAdd).SetEase(Engine::Ease::OutCubic);
        co_await Engine::Seconds{Pause};
    }
}

void MiniGunController::ClearBullets() {
    for (const auto& b : bullets)
        if (b) world()->Destroy(b.get());
    bullets.clear();
}

void MiniGunController::OnDisable() {
    shootRoutine = {};
    ClearBullets();
}

const Engine::FieldTable<BulletController>& BulletController::Fields() {
    static const Engine::FieldTable<BulletController> t{{"speed", &BulletController::speed}, {"range", &BulletController::range}};
    return t;
}

void BulletController::FixedUpdate() {
    const float step = speed * Engine::Time::fixedDeltaTime();
    transform()->SetPosition(transform()->position() + transform()->forward() * step);
    // Adds up the steps taken, not the distance from the muzzle. At 20 units a second a range of
    // 14 lasts about 0.7 s.
    flown += step;
    if (flown >= range) world()->Destroy(gameObject());
}

void BulletController::OnTriggerEnter(Engine::Collider* other) {
    // The robot part it met hears the same contact and takes the hit; the bullet is spent.
    if (!other || other->isTrigger() || !Engine::Exists(this)) return;
    // Bullets pass through rope ends. The Exists test above covers a second contact arriving after
    // the first has already destroyed the bullet.
    if (other->gameObject()->CompareTag(Interactables::Tags::EndOfRope)) return;
    world()->Destroy(gameObject());
}

}  // namespace Quillo::Scripts::Game::Obstacles
