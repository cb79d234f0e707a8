#pragma once
// Walks the character along the location's path points, platform by platform, and stops at
// fighting points until no threat is left there; after the last point the level is won.
#include "framework/state/GameState.h"
#include "game/FrameworkNames.h"
#include "game/enemy/EnemyController.h"
#include "game/locations/PathPoint.h"
#include "platform/assets/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

#include <vector>

namespace Engine { class Animator; }
namespace Quillo::Scripts::Game::Locations { class LocationManager; class PlatformManager; }
namespace Quillo::Scripts::Game::Obstacles { class DangerousObstacleController; }

namespace Quillo::Scripts::Game::Player {

class PlayerShootController;
class PlayerLookController;

class PlayerMoveController : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "PlayerMoveController"; }
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static constexpr float MoveSpeed = 7.0f;

    // Raised with true just before a boss is woken at a fighting point; the heads-up
    // screen shows the boss's health panel.
    static inline Engine::Event<bool> OnBossWoken;
    // A live threat: the enemy is still there and not dead.
    static bool IsAlive(const Engine::Ref<Enemy::EnemyController>& enemy);

    void Initialize(Locations::LocationManager* locationManager);
    void GameStateChange(Systems::State::GameState gameState);
    void Revive();
    // An enemy this controller woke has died.
    void EnemyDied(Enemy::EnemyController* enemy);
    // A rolling hazard this controller woke has been knocked out.
    void DangerousObstacleDeactivated(Obstacles::DangerousObstacleController* obstacle);
    void CheckDanger();

    // Editor-set.
    Engine::Ref<PlayerShootController> playerShootController;
    Engine::Ref<PlayerLookController> playerLookController;
    Engine::Ref<Engine::Transform> ropesParent;
    Engine::Ref<Engine::Animator> animator;

    int PlatformIndex() const { return platformIndex; }
    int PathPointIndex() const { return pathPointIndex; }
    // True while standing at a fighting point with threats left.
    bool IsFighting() const { return fighting; }

    static const Engine::FieldTable<PlayerMoveController>& Fields();

private:
    void ChangeTarget();
    void MoveToTarget(Locations::PathPoint* pathPoint);
    void ActivateDanger();
    void ActivateNextPlatform();
    void DeactivatePreviousPlatform();
    void ActivateObstaclesOnPlatform(int index, bool isActive);
    void LevelComplete();
    float GetTimeForMove(const Engine::Vector3& point) const;
    Locations::PlatformManager* Platform(int index) const;
    int PlatformCount() const;
    int ThreatsLeft() const;
    void SetCanShoot(bool value);

    Engine::Ref<Locations::LocationManager> locationManager;
    int platformIndex = 0;
    int pathPointIndex = 0;
    bool isStart = true;
    bool fighting = false;
    // The enemies woken here whose death is still awaited.
    std::vector<Engine::Ref<Enemy::EnemyController>> listened;
};

}  // namespace Quillo::Scripts::Game::Player
