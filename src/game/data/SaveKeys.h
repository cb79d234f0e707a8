/*
 * Holds the texts under which the game's values are saved, in one place, so that the code that
 * writes a value and the code that reads it back use the same key. Some entries are whole keys,
 * others are only the front part of one and need a name added before use.
 */
#pragma once
// Key texts of the game's saved values, each constant named like its text. Prefix keys
// ("Opened", "Unlocked", "DailyTaskActiveAmount", "DailyTaskCompleted") are followed by a
// skin's data-asset name or a daily task kind's enumerator name.

namespace Quillo::Scripts::Game::Data {

// The members are compile-time constants, so no instance is needed. The text identifies the saved
// value, not the constant's name: changing a text leaves a value stored under the old one unread,
// and two constants with the same text would share one value.
struct SaveKeys {
    static constexpr const char* CurrentLevel = "CurrentLevel";
    static constexpr const char* CurrentLocationIndex = "CurrentLocationIndex";
    static constexpr const char* TotalNumberOfGames = "TotalNumberOfGames";
    static constexpr const char* CurrentSkinIndex = "CurrentSkinIndex";
    static constexpr const char* AllSkinsOpened = "AllSkinsOpened";
    static constexpr const char* OpenShopCounter = "OpenShopCounter";
    static constexpr const char* TargetLevelForSpecialEnemySkin = "TargetLevelForSpecialEnemySkin";
    static constexpr const char* CurrentSpecialEnemySkinIndex = "CurrentSpecialEnemySkinIndex";
    static constexpr const char* TargetLevelForSpecialRopeSkin = "TargetLevelForSpecialRopeSkin";
    static constexpr const char* CurrentSpecialRopeSkinIndex = "CurrentSpecialRopeSkinIndex";
    // A prefix, not a whole key: used bare, it would give all skins one shared value.
    static constexpr const char* Opened = "Opened";
    static constexpr const char* Unlocked = "Unlocked";
    static constexpr const char* LastTimeRateUsFiveStarsDate = "LastTimeRateUsFiveStarsDate";
    static constexpr const char* CanShowRateUs = "CanShowRateUs";
    static constexpr const char* RateUsShowed = "RateUsShowed";
    static constexpr const char* PropaneTutorialActivated = "PropaneTutorialActivated";
    static constexpr const char* BoxTutorialActivated = "BoxTutorialActivated";
    static constexpr const char* FirstTimeLaunchGame = "FirstTimeLaunchGame";
    static constexpr const char* TotalPlayGameTime = "TotalPlayGameTime";
    static constexpr const char* Playtime500EventActivated = "Playtime500EventActivated";
    static constexpr const char* Playtime800EventActivated = "Playtime800EventActivated";
    static constexpr const char* Playtime1100EventActivated = "Playtime1100EventActivated";
    static constexpr const char* CurrentGamePlayProgress = "CurrentGamePlayProgress";
    static constexpr const char* DailyRewardDayCounter = "DailyRewardDayCounter";
    static constexpr const char* LastDayReward = "LastDayReward";
    static constexpr const char* LastDayTasks = "LastDayTasks";
    static constexpr const char* ActiveTasksTypes = "ActiveTasksTypes";
    static constexpr const char* DailyTasksSeed = "DailyTasksSeed";
    static constexpr const char* CanShowNotification = "CanShowNotification";
    // The task kind's enumerator name goes after this prefix, so renaming an enumerator also
    // changes the key.
    static constexpr const char* DailyTaskActiveAmount = "DailyTaskActiveAmount";
    static constexpr const char* DailyTaskCompleted = "DailyTaskCompleted";
    static constexpr const char* UserConsent = "UserConsent";
    // Defined for completeness; the revive count is never stored.
    static constexpr const char* ReviveCount = "ReviveCount";
};

}  // namespace Quillo::Scripts::Game::Data
