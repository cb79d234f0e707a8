/*
 * Keeps the player's progression in static fields, mirrored to the save as it changes, and loads
 * the shared assets that give those values meaning. Initialize reads the save, loads the assets,
 * and then corrects saved indexes that don't fit them before the location template is loaded.
 * During play, StartLevel opens an attempt, and LevelComplete or LevelFailed closes it; a win
 * moves the level and its location on together. Skins are handled by their position in Hands,
 * which the locked lists, the prices and the saved choice all refer to.
 */
#include "game/managers/GameDataManager.h"
#include "game/FrameworkNames.h"
#include "game/data/GameSounds.h"
#include "framework/bus/PubSubManager.h"
#include "framework/currency/GameCurrencyManager.h"
#include "game/data/SaveKeys.h"
#include "framework/save/SaveManager.h"
#include "game/analytics/AnalyticsEvents.h"
#include "game/data/LocationsAfterEndGameData.h"
#include "game/managers/GameDataReports.h"
#include "game/managers/SpecialAnalyticsManager.h"
#include "game/session/GameManager.h"
#include "game/GameComponents.h"
#include "game/tasks/DailyTasksManager.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

#include <algorithm>

namespace Quillo::Scripts::Game::Managers {

namespace {

using Data::HandsData;
using Data::HandsDataAsset;
using Data::HandsRarityType;
using Tasks::DailyTaskType;
using Systems::Currency::GameCurrencyManager;
using Systems::PubSub::PubSubManager;
using Quillo::Scripts::Game::Data::SaveKeys;
using Systems::Save::SaveManager;

using OutOfRange = SaveManager::OutOfRange;

// Far beyond any level a player reaches, and far enough below the int limit that the
// level, and the offers scheduled ten levels ahead, can still be counted up.
constexpr int kMaxSavedLevel = 1'000'000;
// Less than half the limit of a 32-bit int (2,147,483,647), so a counter clamped to this can still
// be incremented without overflow.
constexpr int kMaxSavedCount = 1'000'000'000;

// Removes the first match and keeps the order of the rest; a value that isn't in the list is
// ignored. One match is enough, because LoadHands puts each index into at most one list, once.
void Remove(std::vector<int>& list, int value) {
    if (auto it = std::find(list.begin(), list.end(), value); it != list.end()) list.erase(it);
}

// The part of a resource path after its folder: a data asset's name.
std::string AssetName(const std::string& path) {
    // "Hands/Blue" gives "Blue"; a path without a slash is returned whole.
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A failed load is logged and comes back as null, so callers must either test the result or store
// a pointer that may be null. The pointers are never deleted here.
template <class T>
const T* LoadAsset(const std::string& path) {
    auto r = Engine::Resources::Load<T>(path);
    if (!r) {
        Engine::Log::Error("GameDataManager: " + r.error);
        return nullptr;
    }
    return r.value;
}

// An error is logged but doesn't end the load: the list in the result is returned either way, and
// users of the list have to cope with it being empty.
template <class T>
std::vector<const T*> LoadFolder(const std::string& folder) {
    auto r = Engine::Resources::LoadAll<T>(folder + "/*");
    if (!r) Engine::Log::Error("GameDataManager: " + r.error);
    return r.value;
}

// Indexes count from 0 but the reported names count from 1, so index 0 is sent as "skin_1".
Analytics::Skin_unlockEvent SpecialSkinUnlockEvent(const char* skinType, int index) {
    Analytics::Skin_unlockEvent e;
    e.Skin_type = skinType;
    e.Skin_rarity = "common";
    e.Unlock_type = "random_ads";
    e.Skin_name = "skin_" + std::to_string(index + 1);
    return e;
}

Analytics::TutorialEvent TutorialStep(const char* stepName) {
    Analytics::TutorialEvent e;
    e.Step_name = stepName;
    return e;
}

}  // namespace

// No colour is returned while the index names no loaded skin. That is the case before LoadHands
// has run, and also when no skins could be loaded, since CheckSavedIndexes then leaves the saved
// index as it is.
std::optional<Engine::Color> GameDataManager::EquippedRopeColor() {
    const int i = CurrentSkinIndex();
    if (i < 0 || i >= static_cast<int>(Hands.size())) return std::nullopt;
    return Hands[static_cast<std::size_t>(i)].ropeColor();
}

void GameDataManager::Initialize() {
    PubSubManager::RegisterListener<Events::LevelSetEvent>(&GameDataManager::LevelSet);
    StartGameTime = Engine::Clock::Now();
    PubSubManager::RegisterListener<Events::UnlockAllSkinsEvent>(&GameDataManager::UnlockAllSkins);

    // LoadHands appends to these four lists without clearing them, so they must be emptied here or
    // a second Initialize would list each locked skin twice.
    LockedCommonSkins.clear();
    LockedRareSkins.clear();
    OpenedAndLockedEpicSkins.clear();
    NotOpenedEpicSkins.clear();
    ChangeSkinAction.Reset();

    // The order matters. CheckSavedIndexes compares the saved values with the repeat list and
    // special skins from LoadDataAssets and with the skins from LoadHands, so it has to follow all
    // three loads. LoadLocation builds its path from the location index and must therefore come
    // after the check.
    LoadSounds();
    LoadSavedValues();
    LoadDataAssets();
    LoadHands();
    CheckSavedIndexes();
    LoadLocation();
    LoadTasks();
}

// Returns the fields to the initial values given in the header and writes nothing to the save, so
// a following Initialize finds the player's progress again. A newly added static needs a line here
// too, or its value carries over.
void GameDataManager::ResetStatics() {
    currentLevel = 1;
    currentLocationIndex = 0;
    totalNumberOfGames = 0;
    lastTimeRateUsFiveStarsDate = Engine::DateTime::MinValue();
    canShowRateUs = true;
    rateUsShowed = false;
    propaneTutorialActivated = false;
    boxTutorialActivated = false;
    currentSkinIndex = 0;
    allSkinsOpened = false;
    openShopCounter = 0;
    targetLevelForSpecialEnemySkin = 5;
    currentSpecialEnemySkinIndex = -2;
    targetLevelForSpecialRopeSkin = 7;
    currentSpecialRopeSkinIndex = -2;
    unlockedSkinsCount = 0;
    ReviveCount = 0;
    StartGameTime = {};
    StartLevelTime = {};
    CurrentLocation = nullptr;
    LocationsAfterEndGame.clear();
    MaterialsPlatformsData = nullptr;
    NotificationsData = nullptr;
    Tasks.clear();
    Hands.clear();
    LockedCommonSkins.clear();
    LockedRareSkins.clear();
    OpenedAndLockedEpicSkins.clear();
    NotOpenedEpicSkins.clear();
    ChangeSkinAction.Reset();
    UnlockEpicSkinAction.Clear();
    SpecialEnemySkins.clear();
    SpecialRopeSkins.clear();
    Data::GameSounds::Reset();
}

// Each entry pairs the address of a clip variable with its path. A failed load is logged and the
// loop goes on, so one missing sound doesn't keep the others from loading.
void GameDataManager::LoadSounds() {
    for (const auto& [slot, path] : Data::GameSounds::All()) {
        auto r = Engine::AudioClips::Load(path);
        if (!r) Engine::Log::Error("GameDataManager: " + r.error);
        *slot = r.clip;
    }
}

void GameDataManager::LoadSavedValues() {
    // Repairs of damaged values and the first-time setup below are saved together.
    SaveManager::Transaction together;
    currentLevel = SaveManager::LoadInRange<int>(SaveKeys::CurrentLevel, 1, 1, kMaxSavedLevel, OutOfRange::Clamp);
    currentLocationIndex = SaveManager::Load<int>(SaveKeys::CurrentLocationIndex, 0);  // checked against the level later
    currentSkinIndex = SaveManager::Load<int>(SaveKeys::CurrentSkinIndex, 0);           // checked once the skins are loaded
    allSkinsOpened = SaveManager::Load<bool>(SaveKeys::AllSkinsOpened, false);
    openShopCounter = SaveManager::LoadInRange<int>(SaveKeys::OpenShopCounter, 0, 0, kMaxSavedCount, OutOfRange::Clamp);
    totalNumberOfGames = SaveManager::LoadInRange<int>(SaveKeys::TotalNumberOfGames, 0, 0, kMaxSavedCount, OutOfRange::Clamp);
    lastTimeRateUsFiveStarsDate =
        SaveManager::Load<Engine::DateTime>(SaveKeys::LastTimeRateUsFiveStarsDate, Engine::DateTime::MinValue());
    canShowRateUs = SaveManager::Load<bool>(SaveKeys::CanShowRateUs, true);
    rateUsShowed = SaveManager::Load<bool>(SaveKeys::RateUsShowed, false);
    propaneTutorialActivated = SaveManager::Load<bool>(SaveKeys::PropaneTutorialActivated, false);
    boxTutorialActivated = SaveManager::Load<bool>(SaveKeys::BoxTutorialActivated, false);

    // The upper bound is ten above the level's own, because a target is moved ten levels ahead
    // when its offer comes up.
    targetLevelForSpecialEnemySkin =
        SaveManager::LoadInRange<int>(SaveKeys::TargetLevelForSpecialEnemySkin, 5, 1, kMaxSavedLevel + 10, OutOfRange::Clamp);
    currentSpecialEnemySkinIndex = SaveManager::Load<int>(SaveKeys::CurrentSpecialEnemySkinIndex, -2);
    targetLevelForSpecialRopeSkin =
        SaveManager::LoadInRange<int>(SaveKeys::TargetLevelForSpecialRopeSkin, 7, 1, kMaxSavedLevel + 10, OutOfRange::Clamp);
    currentSpecialRopeSkinIndex = SaveManager::Load<int>(SaveKeys::CurrentSpecialRopeSkinIndex, -2);
    // -2 is never saved: the first launch of a game that has these offers (possibly an
    // update of one already past level 10) schedules them from the level in this block.
    if (currentSpecialEnemySkinIndex == -2) {
        // -1 means that the offers are set up but no special skin is active. Saving it keeps this
        // block from running at the next launch, which would overwrite the target level.
        currentSpecialEnemySkinIndex = -1;
        SaveManager::Save<int>(SaveKeys::CurrentSpecialEnemySkinIndex, currentSpecialEnemySkinIndex);
        targetLevelForSpecialEnemySkin = currentLevel / 10 * 10 + 5;
        SaveManager::Save<int>(SaveKeys::TargetLevelForSpecialEnemySkin, targetLevelForSpecialEnemySkin);
    }
    if (currentSpecialRopeSkinIndex == -2) {
        currentSpecialRopeSkinIndex = -1;
        SaveManager::Save<int>(SaveKeys::CurrentSpecialRopeSkinIndex, currentSpecialRopeSkinIndex);
        targetLevelForSpecialRopeSkin = currentLevel / 10 * 10 + 7;
        SaveManager::Save<int>(SaveKeys::TargetLevelForSpecialRopeSkin, targetLevelForSpecialRopeSkin);
    }
}

void GameDataManager::CheckSavedIndexes() {
    SaveManager::Transaction together;
    auto report = [](const char* key, int held, const std::string& range, int used) {
        Engine::Log::System(Engine::LogLevel::Warning, std::string("GameDataManager: saved '") + key + "' holds " +
                                                           std::to_string(held) + ", " + range + "; using " +
                                                           std::to_string(used));
    };
    // The location follows from the level; a pair saved apart (by an older build killed
    // between the two saves) would replay one location and skip the next.
    if (const int expected = LocationIndexForLevel(currentLevel); currentLocationIndex != expected) {
        report(SaveKeys::CurrentLocationIndex, currentLocationIndex, "not the location of level " + std::to_string(currentLevel),
               expected);
        currentLocationIndex = expected;
        SaveManager::Save<int>(SaveKeys::CurrentLocationIndex, currentLocationIndex);
    }
    // Without any skins loaded there is nothing to check against; the saved choice stays.
    if (!Hands.empty() && (currentSkinIndex < 0 || currentSkinIndex >= static_cast<int>(Hands.size()))) {
        currentSkinIndex = 0;
        SaveManager::Save<int>(SaveKeys::CurrentSkinIndex, currentSkinIndex);
    }
    auto checkSpecial = [&](const char* key, int& index, std::size_t count) {
        // -1 is valid and means no active skin. With 4 skins, -1 to 3 are kept and 7 becomes -1.
        // If none were loaded, the saved index stays, so a failed load doesn't cost the player an
        // active skin.
        if (count == 0 || (index >= -1 && index < static_cast<int>(count))) return;
        report(key, index, "not one of the " + std::to_string(count) + " special skins", -1);
        index = -1;
        SaveManager::Save<int>(key, index);
    };
    checkSpecial(SaveKeys::CurrentSpecialEnemySkinIndex, currentSpecialEnemySkinIndex, SpecialEnemySkins.size());
    checkSpecial(SaveKeys::CurrentSpecialRopeSkinIndex, currentSpecialRopeSkinIndex, SpecialRopeSkins.size());
}

void GameDataManager::LoadDataAssets() {
    LocationsAfterEndGame.clear();
    // If the asset is missing the list stays empty, which LocationIndexForLevel and GetLevelLoop
    // both handle as a special case.
    if (auto* data = LoadAsset<Data::LocationsAfterEndGameData>("LocationsAfterEndGame"))
        LocationsAfterEndGame = data->locationsAfterEndGame;
    MaterialsPlatformsData = LoadAsset<Data::MaterialsPlatformsData>("Materials Data");
    SpecialEnemySkins = LoadFolder<Data::SpecialEnemySkinData>("Special Enemy Skins");
    SpecialRopeSkins = LoadFolder<Data::SpecialRopeSkinData>("Special Rope Skins");
    NotificationsData = LoadAsset<Data::NotificationsData>("Notifications Data");
}

void GameDataManager::LoadHands() {
    Hands.clear();
    unlockedSkinsCount = 0;
    auto names = Engine::Resources::List("Hands/*", Engine::AssetLoader<HandsDataAsset>::extensions);
    if (!names) Engine::Log::Error("GameDataManager: " + names.error);
    // A skin whose asset fails to load is left out, and the skins after it move up one position.
    for (const auto& path : names.value)
        if (auto* asset = LoadAsset<HandsDataAsset>(path)) Hands.emplace_back(AssetName(path), asset);
    // Stable: within a rarity the folder's order stays.
    std::stable_sort(Hands.begin(), Hands.end(), [](const HandsData& a, const HandsData& b) {
        return a.handsRarityType() < b.handsRarityType();
    });

    // Indexes are taken only now because they are positions in the sorted list; collected before
    // the sort, they would point at other skins.
    for (int i = 0; i < static_cast<int>(Hands.size()); ++i) {
        HandsData& hand = Hands[static_cast<std::size_t>(i)];
        hand.Initialize();
        if (hand.Unlocked()) {
            // Epic skins stay out of the count because it sets the prices: owning one must not
            // make Common and Rare skins dearer. UnlockSkin follows the same rule.
            if (hand.handsRarityType() != HandsRarityType::Epic) ++unlockedSkinsCount;
            continue;
        }
        switch (hand.handsRarityType()) {
            case HandsRarityType::Common: LockedCommonSkins.push_back(i); break;
            case HandsRarityType::Rare: LockedRareSkins.push_back(i); break;
            case HandsRarityType::Epic: (hand.Opened() ? OpenedAndLockedEpicSkins : NotOpenedEpicSkins).push_back(i); break;
        }
    }
    // Only reports the bad index. The change to skin 0 is made and saved by CheckSavedIndexes,
    // which Initialize calls next.
    if (currentSkinIndex < 0 || currentSkinIndex >= static_cast<int>(Hands.size()))
        Engine::Log::Error("GameDataManager: saved 'CurrentSkinIndex' holds " + std::to_string(currentSkinIndex) +
                           ", not a skin of \"Hands\" (" + std::to_string(Hands.size()) + " skins)" +
                           (Hands.empty() ? "" : "; using skin 0"));
}

// ---- levels ----------------------------------------------------------------------------

int GameDataManager::LocationIndexForLevel(int level) {
    // Authored levels map straight to their location: level 1 plays index 0 and level 90 plays
    // index 89. Levels must be 1 or more, as 0 would give -1; LevelSet turns such values away, and
    // the saved level is loaded with a minimum of 1.
    if (level <= TotalLocationsCount) return level - 1;
    const int n = static_cast<int>(LocationsAfterEndGame.size());
    if (n == 0) {
        // Nothing to repeat: stay on the last authored location rather than divide by zero.
        Engine::Log::Error("GameDataManager: \"LocationsAfterEndGame\" is empty; level " + std::to_string(level) +
                           " plays the last location");
        return TotalLocationsCount - 1;
    }
    // Past level 90 the list repeats, with k as the 1-based place in it. With 20 entries, level 91
    // gives k = 1, level 110 gives remainder 0 and so k = 20, the last entry, and level 111 starts
    // again at 1.
    int k = (level - TotalLocationsCount) % n;
    if (k == 0) k = n;
    // The list's entries are location numbers counted from 1, hence the second subtraction: an
    // entry of 15 becomes index 14.
    return LocationsAfterEndGame[static_cast<std::size_t>(k - 1)] - 1;
}

// Tells which pass through the content the current level belongs to: 1 for the authored levels,
// then one more for each run through the repeat list. With 20 entries, levels 91 to 110 are pass 2
// and level 111 is pass 3. A remainder of 0 is the last level of a pass, so it adds one less.
int GameDataManager::GetLevelLoop() {
    if (currentLevel <= TotalLocationsCount) return 1;
    const int n = static_cast<int>(LocationsAfterEndGame.size());
    if (n == 0) return 2;  // everything past the authored levels is one more pass
    const int q = (currentLevel - TotalLocationsCount) / n;
    const int r = (currentLevel - TotalLocationsCount) % n;
    return r == 0 ? q + 1 : q + 2;
}

// Counts attempts, not levels: a retry after a failure raises totalNumberOfGames again. The timer
// action is invoked last, when the revive count, the game count and the start time already belong
// to the new attempt.
void GameDataManager::StartLevel() {
    ReviveCount = 0;
    ++totalNumberOfGames;
    SaveManager::Save<int>(SaveKeys::TotalNumberOfGames, totalNumberOfGames);
    StartLevelTime = Engine::Clock::Now();
    Session::GameManager::ActivateTimerForSaveGamePlayProgressAction.Invoke();
}

void GameDataManager::LevelComplete() {
    // Everything a win changes is saved together: a kill half way must not leave the new
    // level on the old location, nor a special skin spent on a level that still counts.
    SaveManager::Transaction together;
    // Both analytics calls come before the level is raised and the special skins are dropped, so
    // what they read through this class still describes the level just won.
    SpecialAnalyticsManager::CheckLevelCompleteEvent();
    SpecialAnalyticsManager::SaveCurrentGamePlayProgress(true);
    // A special skin lasts exactly one completed level.
    if (currentSpecialEnemySkinIndex != -1) DeactivateSpecialEnemySkin();
    if (currentSpecialRopeSkinIndex != -1) DeactivateSpecialRopeSkin();

    ++currentLevel;
    SaveManager::Save<int>(SaveKeys::CurrentLevel, currentLevel);

    GameDataReports::ReportTask(DailyTaskType::CompleteLevel, 1);
    // Ten levels count as one location for this task. currentLevel is already the next level here,
    // so winning level 10 makes it 11 and reports, winning level 11 makes it 12 and does not.
    if (currentLevel > 10 && currentLevel % 10 == 1) GameDataReports::ReportTask(DailyTaskType::CompleteLocation, 1);
    Tasks::DailyTasksManager::ResetInteracts();

    // Only the index moves on. CurrentLocation keeps the template of the level just won until
    // LoadLocation is called.
    currentLocationIndex = LocationIndexForLevel(currentLevel);
    SaveManager::Save<int>(SaveKeys::CurrentLocationIndex, currentLocationIndex);
}

// Level, location and any active special skin stay as they are, so a retry plays the same level
// with the same special skin.
void GameDataManager::LevelFailed() { SpecialAnalyticsManager::SaveCurrentGamePlayProgress(true); }

void GameDataManager::Revive() { ++ReviveCount; }

// Index 0 loads "Locations/Location 1". If the load fails, CurrentLocation becomes null instead of
// keeping the previous template, so a wrong location is not played unnoticed.
void GameDataManager::LoadLocation() {
    // The resource cache has no release of single unused assets, and clearing it whole
    // would pull the skins and data held here from under their users; it stays as it is.
    const std::string path = "Locations/Location " + std::to_string(currentLocationIndex + 1);
    // A location is written in the session's components; they must be known before it is read.
    RegisterGameComponents();
    auto r = Engine::Resources::Load<Engine::Template>(path);
    CurrentLocation = r ? r.value : nullptr;
    if (!r) Engine::Log::Error("GameDataManager: no location template \"" + path + "\": " + r.error);
}

void GameDataManager::LevelSet(const Events::LevelSetEvent& data) {
    // Zero and negative levels change nothing, neither in memory nor in the save.
    if (data.Level <= 0) {
        Engine::Log::Info("Pls set current location");
        return;
    }
    currentLevel = data.Level;
    currentLocationIndex = LocationIndexForLevel(currentLevel);
    {
        // The inner block ends the transaction before the tweens, the template and the scene are
        // touched, and keeps level and location from being saved apart.
        SaveManager::Transaction together;
        SaveManager::Save<int>(SaveKeys::CurrentLocationIndex, currentLocationIndex);
        SaveManager::Save<int>(SaveKeys::CurrentLevel, currentLevel);
    }
    // Running tweens are stopped before their scene is replaced. The template is loaded ahead of
    // the scene, so CurrentLocation already fits the new level when scene 0 is loaded.
    Engine::Tweens::KillAll();
    LoadLocation();
    Engine::World::Current().LoadScene(0);
}

void GameDataManager::LoadTasks() {
    Tasks.clear();
    auto names = Engine::Resources::List("Daily Tasks/*", Engine::AssetLoader<Tasks::TaskData>::extensions);
    if (!names) Engine::Log::Error("GameDataManager: " + names.error);
    for (const auto& path : names.value) {
        const auto* task = LoadAsset<Tasks::TaskData>(path);
        if (!task) continue;
        // One definition per kind: the first in folder order is kept.
        if (!Tasks.emplace(task->DailyTaskType(), task).second)
            Engine::Log::Error("GameDataManager: \"" + path + "\": a second definition of the daily task " +
                               std::string(Tasks::ToString(task->DailyTaskType())));
    }
}

// ---- rate-us and tutorials ---------------------------------------------------------------

void GameDataManager::ActivateRateUs(int starsCount) {
    Analytics::Rate_usEvent rateUs;
    rateUs.Rate_result = starsCount;
    // Must be read before rateUsShowed is set below, otherwise the first showing would be reported
    // as "daily_retry".
    rateUs.Show_reason = rateUsShowed ? "daily_retry" : "new_player";
    GameDataReports::SendAnalytics(rateUs);
    // Any rating ends the asking for good by saving canShowRateUs as false. Zero stars, meaning no
    // rating was given, leaves it on and records the time instead.
    if (starsCount != 0) {
        canShowRateUs = false;
        SaveManager::Save<bool>(SaveKeys::CanShowRateUs, canShowRateUs);
    } else {
        lastTimeRateUsFiveStarsDate = Engine::Clock::Now();
        SaveManager::Save<Engine::DateTime>(SaveKeys::LastTimeRateUsFiveStarsDate, lastTimeRateUsFiveStarsDate);
    }
    if (!rateUsShowed) {
        rateUsShowed = true;
        SaveManager::Save<bool>(SaveKeys::RateUsShowed, rateUsShowed);
    }
}

// The flag isn't tested here, so each call sends the event again; a caller that wants it sent once
// must ask PropaneTutorialActivated() first. The box tutorial works the same way.
void GameDataManager::ActivatePropaneTutorial() {
    propaneTutorialActivated = true;
    SaveManager::Save<bool>(SaveKeys::PropaneTutorialActivated, propaneTutorialActivated);
    GameDataReports::SendAnalytics(TutorialStep("propane_tutorial"));
}

void GameDataManager::ActivateBoxTutorial() {
    boxTutorialActivated = true;
    SaveManager::Save<bool>(SaveKeys::BoxTutorialActivated, boxTutorialActivated);
    GameDataReports::SendAnalytics(TutorialStep("box_tutorial"));
}

// ---- skins -------------------------------------------------------------------------------

namespace {
// Guards the unchecked indexing of Hands in UnlockSkin and ChangeSkin. The operation is the
// calling method's name and is used only in the log text.
bool IsSkin(int skinIndex, const char* operation) {
    if (skinIndex >= 0 && skinIndex < static_cast<int>(GameDataManager::Hands.size())) return true;
    Engine::Log::Error(std::string("GameDataManager.") + operation + ": no skin with index " + std::to_string(skinIndex) +
                       " (" + std::to_string(GameDataManager::Hands.size()) + " skins)");
    return false;
}
}  // namespace

void GameDataManager::UnlockSkin(int skinIndex) {
    if (!IsSkin(skinIndex, "UnlockSkin")) return;
    // The skin owned, equipped and the all-opened flag are saved together (inside the
    // buyer's own transaction when it pays for the skin).
    SaveManager::Transaction together;
    HandsData& hand = Hands[static_cast<std::size_t>(skinIndex)];
    // Epic skins have their own list and event and leave the count alone; a Common or Rare skin
    // raises the count, and with it both prices.
    if (hand.handsRarityType() == HandsRarityType::Epic) {
        Remove(OpenedAndLockedEpicSkins, skinIndex);
        UnlockEpicSkinAction.Invoke();
    } else {
        ++unlockedSkinsCount;
    }
    hand.Unlock();
    ChangeSkin(skinIndex);
    UpdateLockedSkinsData(skinIndex, hand.handsRarityType());
}

// The new index is stored and saved before the action is invoked, so a listener that asks for
// CurrentSkinIndex() or EquippedRopeColor() gets the new skin.
void GameDataManager::ChangeSkin(int skinIndex) {
    if (!IsSkin(skinIndex, "ChangeSkin")) return;
    currentSkinIndex = skinIndex;
    SaveManager::Save<int>(SaveKeys::CurrentSkinIndex, currentSkinIndex);
    ChangeSkinAction.Invoke();
}

void GameDataManager::UnlockAllSkins() {
    // Only the saved flags: the lists and prices follow at the next launch.
    for (auto& hand : Hands) hand.Unlock();
}

void GameDataManager::UpdateLockedSkinsData(int skinIndex, HandsRarityType handsRarityType) {
    // An Epic index is looked up in the Rare list, where LoadHands never puts one, so nothing is
    // removed. The test below looks at Common and Rare alone: locked Epic skins don't hold back
    // allSkinsOpened.
    Remove(handsRarityType == HandsRarityType::Common ? LockedCommonSkins : LockedRareSkins, skinIndex);
    if (LockedCommonSkins.empty() && LockedRareSkins.empty()) {
        allSkinsOpened = true;
        SaveManager::Save<bool>(SaveKeys::AllSkinsOpened, allSkinsOpened);
    }
}

// Prices grow with the number of unlocked Common and Rare skins. With 3 of them a Common skin
// costs 3 * 100 = 300 and a Rare one 600; with none, both cost 0.
int GameDataManager::GetPriceForCommonSkin() { return unlockedSkinsCount * PriceForSkin; }
int GameDataManager::GetPriceForRareSkin() { return unlockedSkinsCount * PriceForSkin * 2; }

// The counter is saved, so it goes on counting across launches until ResetOpenShopCounter sets it
// to 0.
void GameDataManager::OpenShop() {
    ++openShopCounter;
    SaveManager::Save<int>(SaveKeys::OpenShopCounter, openShopCounter);
}

void GameDataManager::ResetOpenShopCounter() {
    openShopCounter = 0;
    SaveManager::Save<int>(SaveKeys::OpenShopCounter, openShopCounter);
}

bool GameDataManager::CheckNotificationForShop() {
    const float money = GameCurrencyManager::CurrencyAmount();
    // A price matters only while a skin of that rarity is still locked. With 3 counted skins and
    // 350 money, a locked Common skin (300) gives true, but if only Rare ones (600) are left the
    // answer is false.
    return (!LockedCommonSkins.empty() && money >= static_cast<float>(GetPriceForCommonSkin())) ||
           (!LockedRareSkins.empty() && money >= static_cast<float>(GetPriceForRareSkin()));
}

// Not a plain query: a true answer also moves the target on and saves it. At level 5 with target 5
// the first call returns true and sets the target to 15, so a second call on that level returns
// false. The rope check works alike, starting from 7.
bool GameDataManager::CheckLevelForSpecialEnemySkin() {
    if (currentLevel != targetLevelForSpecialEnemySkin || currentSpecialEnemySkinIndex != -1) return false;
    targetLevelForSpecialEnemySkin += 10;
    SaveManager::Save<int>(SaveKeys::TargetLevelForSpecialEnemySkin, targetLevelForSpecialEnemySkin);
    return true;
}

bool GameDataManager::CheckLevelForSpecialRopeSkin() {
    if (currentLevel != targetLevelForSpecialRopeSkin || currentSpecialRopeSkinIndex != -1) return false;
    targetLevelForSpecialRopeSkin += 10;
    SaveManager::Save<int>(SaveKeys::TargetLevelForSpecialRopeSkin, targetLevelForSpecialRopeSkin);
    return true;
}

// Without any skins to choose from, the index keeps its value and no event is sent. Otherwise the
// choice is saved at once, so it survives a restart until the level is won.
void GameDataManager::ActivateSpecialEnemySkin() {
    if (SpecialEnemySkins.empty()) {
        Engine::Log::Error("GameDataManager.ActivateSpecialEnemySkin: \"Special Enemy Skins\" holds no skin");
        return;
    }
    currentSpecialEnemySkinIndex = Engine::Random::Range(0, static_cast<int>(SpecialEnemySkins.size()));
    SaveManager::Save<int>(SaveKeys::CurrentSpecialEnemySkinIndex, currentSpecialEnemySkinIndex);
    GameDataReports::SendAnalytics(SpecialSkinUnlockEvent("enemy_body", currentSpecialEnemySkinIndex));
}

void GameDataManager::ActivateSpecialRopeSkin() {
    if (SpecialRopeSkins.empty()) {
        Engine::Log::Error("GameDataManager.ActivateSpecialRopeSkin: \"Special Rope Skins\" holds no skin");
        return;
    }
    currentSpecialRopeSkinIndex = Engine::Random::Range(0, static_cast<int>(SpecialRopeSkins.size()));
    SaveManager::Save<int>(SaveKeys::CurrentSpecialRopeSkinIndex, currentSpecialRopeSkinIndex);
    GameDataReports::SendAnalytics(SpecialSkinUnlockEvent("special_rope", currentSpecialRopeSkinIndex));
}

// Goes back to -1 and not to -2, which LoadSavedValues would take for a first launch and answer by
// scheduling the offers anew.
void GameDataManager::DeactivateSpecialEnemySkin() {
    currentSpecialEnemySkinIndex = -1;
    SaveManager::Save<int>(SaveKeys::CurrentSpecialEnemySkinIndex, currentSpecialEnemySkinIndex);
}

void GameDataManager::DeactivateSpecialRopeSkin() {
    currentSpecialRopeSkinIndex = -1;
    SaveManager::Save<int>(SaveKeys::CurrentSpecialRopeSkinIndex, currentSpecialRopeSkinIndex);
}

}  // namespace Quillo::Scripts::Game::Managers
