#pragma once
// The game's progression and shared data: level number and location, started games and
// revives, rate-us and tutorial flags, the hand skins with their prices, and the special enemy and rope skins offered every ten levels.
// Every saved value is written the moment it changes.
#include "game/data/DailyTaskType.h"
#include "game/data/HandsData.h"
#include "game/data/MaterialsPlatformsData.h"
#include "game/data/NotificationsData.h"
#include "game/data/SpecialEnemySkinData.h"
#include "game/data/SpecialRopeSkinData.h"
#include "game/data/TaskData.h"
#include "game/events/BusEvents.h"
#include "platform/core/Clock.h"
#include "platform/core/Event.h"
#include "platform/core/Types.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine { class Template; }

namespace Quillo::Scripts::Game::Managers {

class GameDataManager {
public:
    static constexpr int TotalLocationsCount = 90;
    static constexpr int MoneyForLevel = 50;
    static constexpr int MoneyForEnemy = 10;
    static constexpr int MoneyForBoss = 30;
    static constexpr int PriceForSkin = 100;
    static constexpr int NeedOpenShopCountForAdv = 4;

    static void Initialize();
    static void ResetStatics();

    // ---- levels ----
    static void StartLevel();
    static void LevelComplete();
    static void LevelFailed();
    static void Revive();
    static void LoadLocation();
    static void LevelSet(const Events::LevelSetEvent& data);
    static int GetLevelLoop();
    // The location index (0-based) a level number plays.
    static int LocationIndexForLevel(int level);
    static void LoadTasks();

    // ---- rate-us and tutorials ----
    static void ActivateRateUs(int starsCount);
    static void ActivatePropaneTutorial();
    static void ActivateBoxTutorial();

    // ---- skins ----
    static void UnlockSkin(int skinIndex);
    static void ChangeSkin(int skinIndex);
    static void UnlockAllSkins();
    static void UpdateLockedSkinsData(int skinIndex, Data::HandsRarityType handsRarityType);
    static int GetPriceForCommonSkin();
    static int GetPriceForRareSkin();
    static void OpenShop();
    static void ResetOpenShopCounter();
    static bool CheckNotificationForShop();
    static bool CheckLevelForSpecialEnemySkin();
    static bool CheckLevelForSpecialRopeSkin();
    static void ActivateSpecialEnemySkin();
    static void ActivateSpecialRopeSkin();
    static void DeactivateSpecialEnemySkin();
    static void DeactivateSpecialRopeSkin();

    // ---- saved values (written only by the operations above) ----
    static int CurrentLevel() { return currentLevel; }
    static int CurrentLocationIndex() { return currentLocationIndex; }
    static int TotalNumberOfGames() { return totalNumberOfGames; }
    static Engine::DateTime LastTimeRateUsFiveStarsDate() { return lastTimeRateUsFiveStarsDate; }
    static bool CanShowRateUs() { return canShowRateUs; }
    static bool RateUsShowed() { return rateUsShowed; }
    static bool PropaneTutorialActivated() { return propaneTutorialActivated; }
    static bool BoxTutorialActivated() { return boxTutorialActivated; }
    static int CurrentSkinIndex() { return currentSkinIndex; }
    static bool AllSkinsOpened() { return allSkinsOpened; }
    static int OpenShopCounter() { return openShopCounter; }
    static int TargetLevelForSpecialEnemySkin() { return targetLevelForSpecialEnemySkin; }
    static int CurrentSpecialEnemySkinIndex() { return currentSpecialEnemySkinIndex; }
    static int TargetLevelForSpecialRopeSkin() { return targetLevelForSpecialRopeSkin; }
    static int CurrentSpecialRopeSkinIndex() { return currentSpecialRopeSkinIndex; }
    static int UnlockedSkinsCount() { return unlockedSkinsCount; }
    // The equipped hand skin's rope colour; none while no skin is known.
    static std::optional<Engine::Color> EquippedRopeColor();

    // ---- process state ----
    static inline int ReviveCount = 0;
    static inline Engine::DateTime StartGameTime{};
    static inline Engine::DateTime StartLevelTime{};
    // The loaded template of CurrentLocationIndex; null when it is missing.
    static inline const Engine::Template* CurrentLocation = nullptr;
    static inline std::vector<int> LocationsAfterEndGame;
    static inline const Data::MaterialsPlatformsData* MaterialsPlatformsData = nullptr;
    static inline const Data::NotificationsData* NotificationsData = nullptr;
    static inline std::map<Tasks::DailyTaskType, const Tasks::TaskData*> Tasks;

    // All skins, Common first, then Rare, then Epic; the index is a skin's identity.
    static inline std::vector<Data::HandsData> Hands;
    static inline std::vector<int> LockedCommonSkins;
    static inline std::vector<int> LockedRareSkins;
    static inline std::vector<int> OpenedAndLockedEpicSkins;
    static inline std::vector<int> NotOpenedEpicSkins;
    static inline Engine::Action<> ChangeSkinAction;
    static inline Engine::Event<> UnlockEpicSkinAction;
    static inline std::vector<const Data::SpecialEnemySkinData*> SpecialEnemySkins;
    static inline std::vector<const Data::SpecialRopeSkinData*> SpecialRopeSkins;

private:
    static void LoadSounds();
    static void LoadSavedValues();
    // Saved indexes that must name something loaded: the location of the level, the
    // equipped skin, the special skins. One that does not is reported and replaced.
    static void CheckSavedIndexes();
    static void LoadDataAssets();
    static void LoadHands();

    static inline int currentLevel = 1;
    static inline int currentLocationIndex = 0;
    static inline int totalNumberOfGames = 0;
    static inline Engine::DateTime lastTimeRateUsFiveStarsDate = Engine::DateTime::MinValue();
    static inline bool canShowRateUs = true;
    static inline bool rateUsShowed = false;
    static inline bool propaneTutorialActivated = false;
    static inline bool boxTutorialActivated = false;
    static inline int currentSkinIndex = 0;
    static inline bool allSkinsOpened = false;
    static inline int openShopCounter = 0;
    static inline int targetLevelForSpecialEnemySkin = 5;
    static inline int currentSpecialEnemySkinIndex = -2;
    static inline int targetLevelForSpecialRopeSkin = 7;
    static inline int currentSpecialRopeSkinIndex = -2;
    static inline int unlockedSkinsCount = 0;
};

}  // namespace Quillo::Scripts::Game::Managers
