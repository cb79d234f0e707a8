#pragma once
// The level session: one per load of the game scene, so one per level attempt with its
// revives. It builds the chosen location on its first frame and counts the dead. Its
// counters and callbacks are static so screens and enemies reach them without a reference;
// they keep their values after the scene goes until the next session resets them.
#include "game/data/LocationData.h"
#include "game/locations/LocationManager.h"
#include "game/locations/LocationType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Quillo::Scripts::Game::Session {

class GameManager : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "GameManager"; }
    unsigned WantedFrameHooks() const override { return 0; }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void EnemyDie(bool isBoss);
    void ActivateTimerForSaveGamePlayProgress();
    static void CalculateEnemies(const Locations::LocationManager& locationManager);

    // The last platform of the location; bosses' fireworks go off there.
    Engine::Ref<Engine::Transform> finishPlatform;
    // The built location instance, null until the first frame or when the build failed.
    Engine::Ref<Locations::LocationManager> location;

    static inline int EnemiesCount = 0;
    static inline int EnemiesDead = 0;
    static inline int BossesDead = 0;
    static inline bool IsBossFightLevel = false;
    static inline const Data::LocationData* LocationData = nullptr;
    static inline Locations::LocationType LocationType = Locations::LocationType::Port;
    static inline bool IsFinish = false;
    // This attempt's location was built and can be played; false when the build failed
    // (the menu then refuses Play instead of starting an empty level).
    static inline bool IsLevelBuilt = false;
    static inline Engine::Action<> UpdateBar;
    static inline Engine::Action<bool> EnemyDieAction;
    static inline Engine::Action<> ActivateTimerForSaveGamePlayProgressAction;
    static inline Engine::Action<> ReviveAction;

    // Back to the start of a process.
    static void ResetStatics();

private:
    Engine::Routine CheckPlayTime();
    Engine::Routine TimerForSaveGamePlayProgress();
    Engine::Routine PlayFireworksAudio();
    bool BuildLevel();
};

}  // namespace Quillo::Scripts::Game::Session
