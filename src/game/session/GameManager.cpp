/*
 * Builds the chosen location under this object, switches off the platforms beyond the first two,
 * and keeps the kill tallies other code reads from statics. Awake publishes two callbacks and
 * clears IsFinish; Start clears the remaining per-level state before BuildLevel fills it in. After
 * that, control arrives through the callbacks: a death raises a counter and then UpdateBar, and
 * the save timer loops until IsFinish is set. OnDestroy withdraws only callbacks that still point
 * at this object.
 */
#include "game/session/GameManager.h"
#include "game/FrameworkNames.h"
#include "game/data/GameSounds.h"
#include "framework/audio/AudioManager.h"
#include "game/managers/GameDataManager.h"
#include "game/managers/SpecialAnalyticsManager.h"
#include "game/session/SessionLinks.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/RenderSettings.h"

namespace Quillo::Scripts::Game::Session {

using Managers::GameDataManager;
using Managers::SpecialAnalyticsManager;

void GameManager::Awake() {
    // Published in Awake, before this object's Start builds the location, so the handlers are in
    // place when the level's enemies appear.
    EnemyDieAction.Set(this, &GameManager::EnemyDie);
    ActivateTimerForSaveGamePlayProgressAction.Set(this, &GameManager::ActivateTimerForSaveGamePlayProgress);
    IsFinish = false;
}

void GameManager::OnDestroy() {
    // Enemies and Play may still call after the scene has gone; they must not reach a
    // session that no longer exists.
    if (EnemyDieAction.Contains(Engine::HandlerKey::Of(this, &GameManager::EnemyDie))) EnemyDieAction.Reset();
    // The check protects a newer session that has already published its own handler: an
    // unconditional reset would disconnect that one instead.
    if (ActivateTimerForSaveGamePlayProgressAction.Contains(
            Engine::HandlerKey::Of(this, &GameManager::ActivateTimerForSaveGamePlayProgress)))
        ActivateTimerForSaveGamePlayProgressAction.Reset();
}

void GameManager::Start() {
    // A new attempt starts from clean flags whatever the build manages: a level that cannot
    // be built must not inherit the last level's boss flag, location or counters.
    EnemiesCount = EnemiesDead = BossesDead = 0;
    IsBossFightLevel = false;
    LocationData = nullptr;
    // Only a default: BuildLevel overwrites it when the location carries data.
    LocationType = Locations::LocationType::Port;
    IsLevelBuilt = false;
    location = nullptr;
    finishPlatform = nullptr;

    IsLevelBuilt = BuildLevel();
    // Runs even after a failed build, with the first check one second from now.
    StartCoroutine(CheckPlayTime());
    // The last attempt's record is reported whether or not this level can be played.
    SpecialAnalyticsManager::CheckCurrentGamePlayProgress();
}

// Returns false when there is no template, no LocationManager on the root or no platforms, and
// destroys whatever instance was made. The location member is assigned only after these checks, so
// a failed build leaves it null. Missing location data or a single platform is logged, yet the
// build still succeeds.
bool GameManager::BuildLevel() {
    const Engine::Template* locationTemplate = GameDataManager::CurrentLocation;
    if (!locationTemplate) {
        Engine::Log::Error("GameManager: there is no location to build for level " +
                           std::to_string(GameDataManager::CurrentLevel()));
        return false;
    }
    Engine::GameObject* instance = Engine::Instantiate(*locationTemplate, transform());
    Locations::LocationManager* built = instance ? instance->GetComponent<Locations::LocationManager>() : nullptr;
    if (!built) {
        Engine::Log::Error("GameManager: the location \"" + locationTemplate->source() + "\" has no LocationManager on its root");
        if (instance) Engine::Destroy(instance);
        return false;
    }
    auto& platforms = built->Platforms;
    if (platforms.empty()) {
        // Nowhere to walk: the level could never end.
        Engine::Log::Error("GameManager: the location \"" + locationTemplate->source() + "\" has no platforms");
        Engine::Destroy(instance);
        return false;
    }
    location = built;

    const Data::LocationData* data = built->locationData.get();
    if (data) {
        Engine::RenderSettings::SetSkybox(&data->skyBox.material());
        // The game scene is drawn in fog; the location only picks its colour.
        Engine::RenderSettings::SetFog(true);
        Engine::RenderSettings::SetFogColor(data->fogColor);
        LocationData = data;
        LocationType = data->locationType;
    } else {
        Engine::Log::Error("GameManager: the location \"" + locationTemplate->source() + "\" has no locationData");
    }

    // The movement controller switches each further platform on as the character advances.
    for (std::size_t i = 2; i < platforms.size(); ++i)
        if (platforms[i]) platforms[i]->gameObject()->SetActive(false);

    // Only the second-to-last platform decides: the last one is where the walk ends.
    if (platforms.size() >= 2) {
        // With four platforms this looks at index 2 and ignores index 3. The size guard also keeps
        // the unsigned subtraction from wrapping when there is only one platform.
        if (Locations::PlatformManager* p = platforms[platforms.size() - 2])
            for (const auto& enemy : p->Enemies)
                if (enemy && enemy->isBoss) IsBossFightLevel = true;
    } else {
        Engine::Log::Error("GameManager: the location \"" + locationTemplate->source() +
                           "\" needs at least two platforms, it has " + std::to_string(platforms.size()));
    }

    // Handlers get the location while EnemiesCount is still zero and finishPlatform still null, so
    // they must not depend on either.
    SessionLinks::InitializePlayerMoveAction.Invoke(built);

    CalculateEnemies(*built);
    if (platforms.back()) finishPlatform = platforms.back()->transform();
    return true;
}

// Reads the platforms' lists rather than the active scene, so enemies on switched-off platforms
// count too. Bosses in those lists are part of EnemiesCount, although EnemyDie tallies them apart:
// five enemies with one boss end as EnemiesDead 4 and BossesDead 1.
void GameManager::CalculateEnemies(const Locations::LocationManager& locationManager) {
    EnemiesCount = 0;
    EnemiesDead = 0;
    BossesDead = 0;
    for (const auto& platform : locationManager.Platforms)
        if (platform) EnemiesCount += static_cast<int>(platform->Enemies.size());
}

void GameManager::EnemyDie(bool isBoss) {
    if (isBoss) {
        SessionLinks::FireworkAction.Invoke(finishPlatform.get());
        BossesDead += 1;
        StartCoroutine(PlayFireworksAudio());
    } else {
        EnemiesDead += 1;
    }
    // Raised after the counter changes, so listeners read the new totals.
    UpdateBar.Invoke();
}

void GameManager::ActivateTimerForSaveGamePlayProgress() { StartCoroutine(TimerForSaveGamePlayProgress()); }

Engine::Routine GameManager::CheckPlayTime() {
    for (;;) {
        co_await Engine::Seconds(1.f);
        SpecialAnalyticsManager::CheckPlayTimeEvent();
    }
}

// Saves at once and then every three seconds. If IsFinish is set at second 4, the pass at second 6
// notices it, saves once more with true and ends the loop. Each activation starts a loop of its
// own.
Engine::Routine GameManager::TimerForSaveGamePlayProgress() {
    for (;;) {
        SpecialAnalyticsManager::SaveCurrentGamePlayProgress(false);
        if (IsFinish) {
            SpecialAnalyticsManager::SaveCurrentGamePlayProgress(true);
            co_return;
        }
        co_await Engine::Seconds(3.f);
    }
}

// A coroutine, so the three sounds spread over two seconds without holding up EnemyDie.
Engine::Routine GameManager::PlayFireworksAudio() {
    using Systems::Audio::AudioManager;
    AudioManager::PlaySfx(Data::GameSounds::FireworksAudio, 1);
    co_await Engine::Seconds(1.f);
    AudioManager::PlaySfx(Data::GameSounds::FireworksAudio, 1);
    co_await Engine::Seconds(1.f);
    AudioManager::PlaySfx(Data::GameSounds::FireworksAudio, 1);
}

// Goes further than Start: it also drops the callbacks and session links, so their owners must
// publish them again afterwards.
void GameManager::ResetStatics() {
    EnemiesCount = 0;
    EnemiesDead = 0;
    BossesDead = 0;
    IsBossFightLevel = false;
    LocationData = nullptr;
    LocationType = Locations::LocationType::Port;
    IsFinish = false;
    IsLevelBuilt = false;
    UpdateBar.Reset();
    EnemyDieAction.Reset();
    ActivateTimerForSaveGamePlayProgressAction.Reset();
    ReviveAction.Reset();
    SessionLinks::Reset();
}

}  // namespace Quillo::Scripts::Game::Session
