/*
 * Walks the player along the path points of one platform after another, stops for fights and
 * completes the level after the last point. The first switch to Game calls ChangeTarget, which
 * advances platformIndex and pathPointIndex and passes the point to MoveToTarget. When the tween
 * ends it calls ChangeTarget again or, on an Enemies point, ActivateDanger. From then on
 * CheckDanger decides between fighting and walking on, and is asked again when an enemy dies, an
 * obstacle is deactivated or the player revives. Initialize must supply the location before the
 * first switch to Game, or there is no platform to walk on.
 */
#include "game/player/PlayerMoveController.h"
#include "game/FrameworkNames.h"
#include "platform/assets/FieldReaders.h"
#include "game/data/GameSounds.h"
#include "framework/audio/AudioManager.h"
#include "framework/state/GameStateManager.h"
#include "game/locations/LocationManager.h"
#include "game/locations/PlatformManager.h"
#include "game/obstacles/DangerousObstacleController.h"
#include "game/managers/GameDataManager.h"
#include "game/player/PlayerLookController.h"
#include "game/player/PlayerShootController.h"
#include "game/rope/RopeController.h"
#include "game/session/GameManager.h"
#include "game/session/SessionLinks.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Fields.h"
#include "platform/core/Exists.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

#include <algorithm>

namespace Quillo::Scripts::Game::Player {
namespace {
using Systems::State::GameState;
using Systems::State::GameStateManager;
using Locations::PathPointType;

// These names must match the parameters declared in PlayerHandsController.
const int RunHash = Engine::Animator::StringToHash("Run");
const int GrabHash = Engine::Animator::StringToHash("Grab");

bool InGame() { return GameStateManager::CurrentState() == GameState::Game; }

}  // namespace

const Engine::FieldTable<PlayerMoveController>& PlayerMoveController::Fields() {
    using C = PlayerMoveController;
    static const Engine::FieldTable<C> t{{"playerShootController", &C::playerShootController},
                                         {"playerLookController", &C::playerLookController},
                                         {"ropesParent", &C::ropesParent},
                                         {"animator", &C::animator}};
    return t;
}

void PlayerMoveController::Awake() {
    // The first walk can start inside another system's Update (a button's click); making
    // the tween system then would grow the world's system list while it is being walked.
    world()->GetSystem<Engine::TweenSystem>();
    GameStateManager::OnGameStateChange.Add(this, &PlayerMoveController::GameStateChange);
    Session::SessionLinks::InitializePlayerMoveAction.Add(this, &PlayerMoveController::Initialize);
}

void PlayerMoveController::OnDestroy() {
    // The actions are static and outlive this object, so what Awake and Initialize added has to be
    // taken out here.
    GameStateManager::OnGameStateChange.Remove(this, &PlayerMoveController::GameStateChange);
    Session::SessionLinks::InitializePlayerMoveAction.Remove(this, &PlayerMoveController::Initialize);
    Session::GameManager::ReviveAction.Remove(this, &PlayerMoveController::Revive);
}

void PlayerMoveController::Initialize(Locations::LocationManager* location) {
    locationManager = location;
    // A revive matters only once there is a level to fight on.
    Session::GameManager::ReviveAction.Remove(this, &PlayerMoveController::Revive);
    // Removed just before, so a second Initialize does not leave Revive subscribed twice.
    Session::GameManager::ReviveAction.Add(this, &PlayerMoveController::Revive);
    Locations::PlatformManager* p = Platform(platformIndex);
    // The size is tested before the element is read. Without a usable point the player stays where
    // it is, but the location is kept.
    if (!p || pathPointIndex >= static_cast<int>(p->PathPoints.size()) || !p->PathPoints[pathPointIndex]) return;
    const Engine::Transform* point = p->PathPoints[pathPointIndex]->transform();
    transform()->SetPosition(point->position());
    transform()->SetRotation(point->rotation());
}

// Returns null without a location or for an index out of range, so callers may ask for
// platformIndex - 1 or + 1 and test the result.
Locations::PlatformManager* PlayerMoveController::Platform(int index) const {
    if (!locationManager || index < 0 || index >= static_cast<int>(locationManager->Platforms.size())) return nullptr;
    return locationManager->Platforms[index].get();
}

int PlayerMoveController::PlatformCount() const {
    return locationManager ? static_cast<int>(locationManager->Platforms.size()) : 0;
}

void PlayerMoveController::SetCanShoot(bool value) {
    if (playerShootController) playerShootController->SetCanShoot(value);
}

void PlayerMoveController::GameStateChange(GameState gameState) {
    if (gameState != GameState::Game) return;
    // Later returns to Game must not advance the path, so only the first one starts the walk.
    if (isStart) ChangeTarget();
    Systems::Audio::AudioManager::PlaySfx(Data::GameSounds::LetsGoAudio, 1);
    // The index is read when the call fires, so a revive wakes the platform it stands on.
    Invoke([this] { ActivateObstaclesOnPlatform(platformIndex, true); }, 0.5f, true);
    isStart = false;
}

void PlayerMoveController::ChangeTarget() {
    Locations::PlatformManager* platform = Platform(platformIndex);
    if (!platform) return;
    const int count = static_cast<int>(platform->PathPoints.size());
    // With three points the index goes 0, 1, 2, and the next call moves to point 0 of the next
    // platform. An empty platform compares 0 with -1 and is passed over at once.
    if (pathPointIndex < count - 1) {
        const int old = pathPointIndex++;
        // Leaving point 0 means the player has already arrived on this platform, so the one behind
        // can be switched off. The very first platform has none behind it.
        if (old == 0 && platformIndex - 1 >= 0) DeactivatePreviousPlatform();
    } else {
        pathPointIndex = 0;
        ActivateObstaclesOnPlatform(platformIndex, false);
        // On the last platform the index stays where it is, so Platform(platformIndex) remains
        // valid after the level is complete.
        if (platformIndex >= PlatformCount() - 1) {
            LevelComplete();
            return;
        }
        ++platformIndex;
        ActivateObstaclesOnPlatform(platformIndex, true);
        // Keeps one platform ahead switched on: stepping from 0 to 1 brings up 2.
        if (platformIndex + 1 < PlatformCount()) ActivateNextPlatform();
        // The index has changed, so the pointer read at the top is out of date.
        platform = Platform(platformIndex);
    }
    if (!platform || pathPointIndex >= static_cast<int>(platform->PathPoints.size())) return;
    MoveToTarget(platform->PathPoints[pathPointIndex].get());
}

float PlayerMoveController::GetTimeForMove(const Engine::Vector3& point) const {
    // Straight-line distance over speed, height included, so the pace is the same for near and far
    // points.
    return glm::distance(transform()->position(), point) / MoveSpeed;
}

void PlayerMoveController::MoveToTarget(Locations::PathPoint* pathPoint) {
    if (!InGame() || !pathPoint) return;
    Locations::PlatformManager* platform = Platform(platformIndex);
    // True for the last point of the last platform. That walk plays the grab instead of the run,
    // and the view follows the turn without smoothing.
    const bool finalWalk = platformIndex == PlatformCount() - 1 && platform &&
                           pathPointIndex == static_cast<int>(platform->PathPoints.size()) - 1;
    if (finalWalk) {
        if (animator) animator->SetTrigger(GrabHash);
        if (playerLookController) playerLookController->smoothTime = 0.f;
    } else if (animator) {
        animator->SetBool(RunHash, true);
    }
    // No shooting while walking; CheckDanger allows it again at the next fight.
    SetCanShoot(false);
    fighting = false;
    // A tween still running on the transform would pull against the new one.
    Engine::Tweens::Kill(transform());

    const Engine::Vector3 to = pathPoint->transform()->position();
    const Engine::Vector3 euler = pathPoint->transform()->eulerAngles();
    const float t = GetTimeForMove(to);
    switch (pathPoint->pathPointType) {
    case PathPointType::Move:
        Engine::Tweens::Move(transform(), to, t).OnComplete([this] { ChangeTarget(); });
        // The turn takes 80% of the walk, so a 2 s walk has the player facing the right way after
        // 1.6 s.
        Engine::Tweens::Rotate(transform(), euler, 0.8f * t, Engine::RotateMode::Shortest);
        break;
    case PathPointType::Jump:
        // The jump is as long as the turn, so the player lands already facing the point's
        // direction.
        Engine::Tweens::Jump(transform(), to, 1.0f, 1, 0.8f * t).OnComplete([this] { ChangeTarget(); });
        Engine::Tweens::Rotate(transform(), euler, 0.8f * t, Engine::RotateMode::Shortest);
        break;
    case PathPointType::Enemies:
        Engine::Tweens::Rotate(transform(), euler, 0.8f * t, Engine::RotateMode::Shortest);
        // Ends in ActivateDanger instead of ChangeTarget, which is what halts the path here until
        // the threats are gone.
        Engine::Tweens::Move(transform(), to, t).OnComplete([this] { ActivateDanger(); });
        break;
    default:
        break;
    }
}

bool PlayerMoveController::IsAlive(const Engine::Ref<Enemy::EnemyController>& enemy) {
    // Exists comes first because a destroyed enemy must not be asked whether it is dead.
    return Engine::Exists(enemy) && !enemy->IsDead();
}

void PlayerMoveController::ActivateDanger() {
    if (animator) animator->SetBool(RunHash, false);
    if (Locations::PlatformManager* platform = Platform(platformIndex)) {
        for (const auto& enemy : platform->Enemies) {
            if (!IsAlive(enemy)) continue;
            if (enemy->isBoss) OnBossWoken.Invoke(true);
            enemy->ActivateEnemy(transform());
            // Update polls this list, so an enemy woken twice is still entered once.
            if (std::find(listened.begin(), listened.end(), enemy) == listened.end()) listened.push_back(enemy);
        }
        for (const auto& obstacle : platform->DangerousObstacles) {
            // The same test as in ThreatsLeft, so what is woken here matches what is counted
            // there.
            if (!obstacle || obstacle->IsNotDangerous()) continue;
            obstacle->ActivateObstacle(transform());
            // Keyed by this controller, so waking twice listens once.
            obstacle->obstacleDeactivatedAction.Remove(Engine::HandlerKey::Of(this, &PlayerMoveController::DangerousObstacleDeactivated));
            // The handler holds a Ref and tests it, so an obstacle that outlasts this controller
            // calls nothing.
            obstacle->obstacleDeactivatedAction.Add(Engine::HandlerKey::Of(this, &PlayerMoveController::DangerousObstacleDeactivated),
                                                    [self = Engine::Ref<PlayerMoveController>(this)](Obstacles::DangerousObstacleController* o) {
                                                        if (self) self->DangerousObstacleDeactivated(o);
                                                    });
        }
    }
    // With nothing left to fight, this sends the player straight on to the next point.
    CheckDanger();
}

int PlayerMoveController::ThreatsLeft() const {
    const Locations::PlatformManager* platform = Platform(platformIndex);
    if (!platform) return 0;
    const auto dangerous = std::count_if(platform->DangerousObstacles.begin(), platform->DangerousObstacles.end(),
                                         [](const auto& o) { return o && !o->IsNotDangerous(); });
    // Counts from the platform's own lists, not from listened, so enemies that were never woken
    // count too. Two living enemies, a dead one and one dangerous obstacle make 3.
    return static_cast<int>(std::count_if(platform->Enemies.begin(), platform->Enemies.end(), &PlayerMoveController::IsAlive) + dangerous);
}

void PlayerMoveController::CheckDanger() {
    // Outside Game the player holds even with no threats left: ChangeTarget would advance the
    // indices while MoveToTarget refuses to walk. Revive asks again later.
    if (ThreatsLeft() != 0 || !InGame()) {
        SetCanShoot(true);
        fighting = true;
        return;
    }
    fighting = false;
    ChangeTarget();
}

void PlayerMoveController::EnemyDied(Enemy::EnemyController* enemy) {
    // Empty references go as well, since enemy may be null when its object is already gone.
    std::erase_if(listened, [enemy](const Engine::Ref<Enemy::EnemyController>& e) { return !e || e.get() == enemy; });
    CheckDanger();
}

void PlayerMoveController::DangerousObstacleDeactivated(Obstacles::DangerousObstacleController* obstacle) {
    // The key must be the one used in ActivateDanger, or the removal does not find the handler.
    if (obstacle) obstacle->obstacleDeactivatedAction.Remove(Engine::HandlerKey::Of(this, &PlayerMoveController::DangerousObstacleDeactivated));
    CheckDanger();
}

void PlayerMoveController::Update() {
    // A woken enemy that died or was destroyed without telling us still ends its threat.
    if (listened.empty()) return;
    auto dead = std::find_if(listened.begin(), listened.end(), [](const auto& e) { return !IsAlive(e); });
    if (dead == listened.end()) return;
    // Nothing may use the iterator after this call, because EnemyDied erases from the list.
    EnemyDied(dead->get());
}

// The shared check covers both cases: with threats left the player may shoot again, and with none
// left in Game the walk goes on.
void PlayerMoveController::Revive() { CheckDanger(); }

void PlayerMoveController::ActivateNextPlatform() {
    if (Locations::PlatformManager* next = Platform(platformIndex + 1)) next->gameObject()->SetActive(true);
}

void PlayerMoveController::DeactivatePreviousPlatform() {
    if (ropesParent) {
        // Ropes are let go before the platform is switched off, so that none stays active on
        // something that has vanished. This takes in the active ropes under ropesParent, whichever
        // platform they belong to.
        for (Rope::RopeController* rope : ropesParent->gameObject()->GetComponentsInChildren<Rope::RopeController>())
            if (rope->gameObject()->activeInHierarchy()) rope->Deactivate();
    }
    if (Locations::PlatformManager* previous = Platform(platformIndex - 1)) previous->gameObject()->SetActive(false);
}

void PlayerMoveController::ActivateObstaclesOnPlatform(int index, bool isActive) {
    Locations::PlatformManager* platform = Platform(index);
    // An index past either end does nothing, which the delayed call from GameStateChange relies on
    // if no location is set.
    if (!platform) return;
    for (Locations::IActivable* obstacle : platform->Obstacles)
        if (obstacle) obstacle->Activate(isActive);
}

void PlayerMoveController::LevelComplete() {
    fighting = false;
    // Emptied before the state changes, so a late death no longer makes Update run CheckDanger.
    listened.clear();
    GameStateManager::SetCurrentState(GameState::LevelComplete);
}

}  // namespace Quillo::Scripts::Game::Player
