#pragma once
// Snapshot of the level attempt in progress, saved every few seconds so an attempt ended
// by closing the app can still be reported at the next launch.
#include <nlohmann/json.hpp>

#include <string>

namespace Quillo::Scripts::Game::Analytics {

struct CurrentGamePlayProgress {
    int Level_number = 0;
    std::string Level_name;
    int Level_count = 0;
    std::string Result;
    int Time = 0;
    int Progress = 0;
    int Continue = 0;
    int Level_loop = 0;
    std::string Level_type;

    bool operator==(const CurrentGamePlayProgress&) const = default;
};

// Every field is required when reading: a record missing one is treated as unreadable.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(CurrentGamePlayProgress, Level_number, Level_name, Level_count, Result, Time,
                                   Progress, Continue, Level_loop, Level_type)

}  // namespace Quillo::Scripts::Game::Analytics
