#pragma once
// The game's analytics records: levels, skins, tutorials, daily reward and tasks, rate-us,
// and the early-days milestones of levels and play time. Each lists the services it goes
// to, in delivery order.
#include "framework/analytics/IAnalyticsEvent.h"
#include "game/FrameworkNames.h"

#include <string>

namespace Quillo::Scripts::Game::Analytics {

using Systems::Analytics::AnalyticsEventOf;
using Systems::Analytics::AnalyticsParameters;
using Systems::Analytics::IAppMetricaEvent;
using Systems::Analytics::IAppsFlyerEvent;
using Systems::Analytics::IFirebaseEvent;
using Systems::Analytics::NamedAnalyticsEvent;

// ---- levels ------------------------------------------------------------------------------

class Level_startEvent : public AnalyticsEventOf<IAppMetricaEvent, IFirebaseEvent> {
public:
    int Level_number = 0;
    std::string Level_name;  // "level_" + (location index + 1)
    int Level_count = 0;
    int Level_loop = 0;
    std::string Level_type;  // "boss" or "normal"

    std::string GetEventName() const override { return "level_start"; }
    AnalyticsParameters GetEventParameters() const override {
        return {{"level_number", Level_number},
                {"level_name", Level_name},
                {"level_count", Level_count},
                {"level_loop", Level_loop},
                {"level_type", Level_type}};
    }
};

class Level_finishEvent : public AnalyticsEventOf<IAppMetricaEvent, IFirebaseEvent> {
public:
    int Level_number = 0;
    std::string Level_name;
    int Level_count = 0;
    std::string Result;  // "win", "lose", "game_closed"
    int Time = 0;        // whole seconds since the level started
    int Progress = 0;    // percent of the level's enemies destroyed
    int Continue = 0;    // revives in this attempt
    int Level_loop = 0;
    std::string Level_type;

    std::string GetEventName() const override { return "level_finish"; }
    AnalyticsParameters GetEventParameters() const override {
        return {{"level_number", Level_number}, {"level_name", Level_name}, {"level_count", Level_count},
                {"result", Result},             {"time", Time},             {"progress", Progress},
                {"continue", Continue},         {"level_loop", Level_loop}, {"level_type", Level_type}};
    }
};

// Levels reached within the first day (d0) or the first week (d7) after the first launch.
class LevelD030 : public NamedAnalyticsEvent<"level_d0_30", IAppsFlyerEvent, IFirebaseEvent> {};
class LevelD035 : public NamedAnalyticsEvent<"level_d0_35", IAppsFlyerEvent, IFirebaseEvent> {};
class LevelD040 : public NamedAnalyticsEvent<"level_d0_40", IAppsFlyerEvent, IFirebaseEvent> {};
class LevelD750 : public NamedAnalyticsEvent<"level_d7_50", IAppsFlyerEvent, IFirebaseEvent> {};
class LevelD760 : public NamedAnalyticsEvent<"level_d7_60", IAppsFlyerEvent, IFirebaseEvent> {};
class LevelD770 : public NamedAnalyticsEvent<"level_d7_70", IAppsFlyerEvent, IFirebaseEvent> {};

// Total play time of the installation, in seconds.
class Playtime500 : public NamedAnalyticsEvent<"playtime_500", IAppsFlyerEvent, IFirebaseEvent> {};
class Playtime800 : public NamedAnalyticsEvent<"playtime_800", IAppsFlyerEvent, IFirebaseEvent> {};
class Playtime1100 : public NamedAnalyticsEvent<"playtime_1100", IAppsFlyerEvent, IFirebaseEvent> {};

// ---- meta-game ---------------------------------------------------------------------------

class Skin_unlockEvent : public AnalyticsEventOf<IAppMetricaEvent, IFirebaseEvent> {
public:
    std::string Skin_type;    // "gloves", "enemy_body", "special_rope"
    std::string Skin_rarity;  // "common", "rare", "epic"
    std::string Unlock_type;  // "specific_ads", "random_currency", "random_ads", "daily_reward"
    std::string Skin_name;    // "skin_" + (index + 1)

    std::string GetEventName() const override { return "skin_unlock"; }
    AnalyticsParameters GetEventParameters() const override {
        return {{"skin_type", Skin_type},
                {"skin_rarity", Skin_rarity},
                {"unlock_type", Unlock_type},
                {"skin_name", Skin_name}};
    }
};

class TutorialEvent : public AnalyticsEventOf<IAppMetricaEvent, IFirebaseEvent> {
public:
    std::string Step_name;  // "propane_tutorial", "box_tutorial"

    std::string GetEventName() const override { return "tutorial"; }
    AnalyticsParameters GetEventParameters() const override { return {{"step_name", Step_name}}; }
};

class Daily_rewardEvent : public AnalyticsEventOf<IAppMetricaEvent, IFirebaseEvent> {
public:
    std::string Reward_type;  // "money" or "skin"
    int Day_count = 0;

    std::string GetEventName() const override { return "daily_reward"; }
    AnalyticsParameters GetEventParameters() const override {
        return {{"reward_type", Reward_type}, {"day_count", Day_count}};
    }
};

class Daily_taskEvent : public AnalyticsEventOf<IAppMetricaEvent, IFirebaseEvent> {
public:
    std::string Type;    // the task type's name in lower case
    std::string Result;  // "completed" or "overdue"

    std::string GetEventName() const override { return "daily_task"; }
    AnalyticsParameters GetEventParameters() const override { return {{"type", Type}, {"result", Result}}; }
};

class Rate_usEvent : public AnalyticsEventOf<IAppMetricaEvent, IFirebaseEvent> {
public:
    int Rate_result = 0;      // the stars given, 0 for "later"
    std::string Show_reason;  // "new_player" or "daily_retry"

    std::string GetEventName() const override { return "rate_us"; }
    AnalyticsParameters GetEventParameters() const override {
        return {{"rate_result", Rate_result}, {"show_reason", Show_reason}};
    }
};

}  // namespace Quillo::Scripts::Game::Analytics
