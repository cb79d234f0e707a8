#pragma once
// The catalogue of daily task kinds. A kind's enumerator name is also its text in save
// keys and analytics, so the names below must not change.
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Quillo::Scripts::Game::Tasks {

enum class DailyTaskType : int {
    CompleteLevel = 0,
    EarnMoney = 1,
    InteractWithBarrel = 2,
    InteractWithBox = 3,
    InteractWithEnemy = 4,
    KillBoss = 5,
    KillEnemyWithBalloon = 6,
    KillEnemyWithBox = 7,
    KillEnemyWithMinigun = 8,
    KillEnemyWithRope = 9,
    KillEnemyWithSaw = 10,
    KillEnemyWithTesla = 11,
    KillEnemy = 12,
    CompleteLocation = 13,
    UnlockSkin = 14,
};

inline constexpr int DailyTaskTypeCount = 15;

inline constexpr std::array<std::string_view, DailyTaskTypeCount> DailyTaskTypeNames = {
    "CompleteLevel",        "EarnMoney",          "InteractWithBarrel",   "InteractWithBox",
    "InteractWithEnemy",    "KillBoss",           "KillEnemyWithBalloon", "KillEnemyWithBox",
    "KillEnemyWithMinigun", "KillEnemyWithRope",  "KillEnemyWithSaw",     "KillEnemyWithTesla",
    "KillEnemy",            "CompleteLocation",   "UnlockSkin",
};

inline std::string_view ToString(DailyTaskType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < DailyTaskTypeCount ? DailyTaskTypeNames[static_cast<std::size_t>(i)] : std::string_view{};
}

inline std::optional<DailyTaskType> ParseDailyTaskType(std::string_view name) {
    for (int i = 0; i < DailyTaskTypeCount; ++i)
        if (DailyTaskTypeNames[static_cast<std::size_t>(i)] == name) return static_cast<DailyTaskType>(i);
    return std::nullopt;
}

// Saved by name, so a reordered catalogue cannot turn one saved kind into another
// (DailyTaskType.cpp).
void to_json(nlohmann::json& j, DailyTaskType type);

// An unknown name is an error, not a silent CompleteLevel: the reader decides the fallback.
void from_json(const nlohmann::json& j, DailyTaskType& type);

}  // namespace Quillo::Scripts::Game::Tasks
